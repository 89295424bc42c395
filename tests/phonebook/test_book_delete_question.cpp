// The delete question of the phone book is open when another desk changes the book and the
// window fills its list again: OK deletes the entry the user was asked about, or, when that
// entry changed or went, nothing, and says so.

#include "BookTestKit.h"
#include "core/common/StoreMessages.h"
#include "tests/support/MsgResponder.h"

using namespace bookkit;

class TestBookDeleteQuestion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void otherDeskChangesTheBookWhileAsked_data();
    void otherDeskChangesTheBookWhileAsked();
};

void TestBookDeleteQuestion::otherDeskChangesTheBookWhileAsked_data()
{
    QTest::addColumn<QString>("otherSql");
    QTest::addColumn<bool>("deleted"); // the asked entry "Gad" was deleted
    QTest::addColumn<QStringList>("namesAfter");
    QTest::newRow("an earlier entry deleted")
        << "DELETE FROM my_phone WHERE name = 'Avi'" << true << QStringList{"Boaz", "Dov"};
    QTest::newRow("the entry changed") << "UPDATE my_phone SET phone1 = '999' WHERE name = 'Gad'" << false
                                       << QStringList{"Avi", "Boaz", "Gad", "Dov"};
    QTest::newRow("the entry deleted")
        << "DELETE FROM my_phone WHERE name = 'Gad'" << false << QStringList{"Avi", "Boaz", "Dov"};
}

void TestBookDeleteQuestion::otherDeskChangesTheBookWhileAsked()
{
    QFETCH(QString, otherSql);
    QFETCH(bool, deleted);
    QFETCH(QStringList, namesAfter);
    Book b({{"Avi", "1"}, {"Boaz", "2"}, {"Gad", "3"}, {"Dov", "4"}});
    clickRow(b.w(), rowOf(b.w(), QStringLiteral("Gad")));
    QCOMPARE(details(b.w()).at(0), QStringLiteral("3"));

    MsgResponder msg;
    // While the question is open: another desk's change, and the list filled again (as the
    // window does when it hears of the change).
    msg.whileShown([&] {
        b.store.execOther(otherSql);
        b.w().fillList();
    });
    msg.queue(MsgResponder::PressOK);
    button(b.w(), "cmdDelData")->click();
    QCOMPARE(msg.texts().value(0), QStringLiteral("נתון זה ימחק. האם להמשיך?\nGad"));
    QCOMPARE(msg.texts().mid(1), deleted ? QStringList{} : QStringList{storemessages::listChanged()});
    QStringList names;
    for (const QStringList& r : b.stored())
        names << r.at(0);
    QCOMPARE(names, namesAfter);
}

QTEST_MAIN(TestBookDeleteQuestion)
#include "test_book_delete_question.moc"
