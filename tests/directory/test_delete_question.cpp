// The delete question is open when another desk changes the list and the window fills it again:
// OK deletes the record the user was asked about, or, when that record changed or went,
// nothing, and says so. Never the record that now sits at the asked row's old position. A
// role that may only read is not offered to delete (or add, edit, import) at all.

#include "core/common/StoreMessages.h"
#include "directory/DirectoryWindow.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"

#include <QtTest>

namespace
{
const QString stations = QStringLiteral("stations");
} // namespace

class TestDeleteQuestion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void otherDeskChangesTheListWhileAsked_data();
    void otherDeskChangesTheListWhileAsked();
    void readerSeesTheListButCannotChangeIt();
};

void TestDeleteQuestion::otherDeskChangesTheListWhileAsked_data()
{
    QTest::addColumn<QString>("otherSql");
    QTest::addColumn<bool>("deleted"); // the asked record "3 Gad" was deleted
    QTest::addColumn<QList<QStringList>>("after");
    QTest::newRow("an earlier record deleted") << "DELETE FROM stations WHERE data_number = '1'" << true
                                               << QList<QStringList>{{"2", "Boaz", "B"}, {"4", "Dov", "D"}};
    QTest::newRow("the record renamed")
        << "UPDATE stations SET data_name = 'Gadi' WHERE data_number = '3'" << false
        << QList<QStringList>{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gadi", "C"}, {"4", "Dov", "D"}};
    QTest::newRow("the record deleted")
        << "DELETE FROM stations WHERE data_number = '3'" << false
        << QList<QStringList>{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"4", "Dov", "D"}};
}

void TestDeleteQuestion::otherDeskChangesTheListWhileAsked()
{
    QFETCH(QString, otherSql);
    QFETCH(bool, deleted);
    QFETCH(QList<QStringList>, after);
    TempStore ts;
    ts.insert(stations, {{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gad", "C"}, {"4", "Dov", "D"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 3);
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("Gad"));

    MsgResponder msg;
    // While the question is open: another desk's change, and the list filled again (as the
    // window does when it hears of the change).
    msg.whileShown([&] {
        ts.execOther(otherSql);
        w.fillList();
    });
    msg.queue(MsgResponder::PressOK);
    kit::button(w, QStringLiteral("cmdDelData"))->click();
    QCOMPARE(msg.texts().value(0), QStringLiteral("נתון זה ימחק. האם להמשיך?\n3 Gad"));
    QCOMPARE(msg.texts().mid(1), deleted ? QStringList{} : QStringList{storemessages::listChanged()});
    QCOMPARE(ts.rows(stations), after);
}

void TestDeleteQuestion::readerSeesTheListButCannotChangeIt()
{
    if (!TempStore::serverRun())
        QSKIP("a role that may only read is the server's");
    TempStore ts;
    ts.insert(stations, {{"1", "Avi", "A"}, {"2", "Boaz", "B"}});
    const std::unique_ptr<Store> reader = ts.openAsReader();
    DirectoryWindow w(*reader, nullptr);
    w.show();
    QCOMPARE(kit::grid(w)->rows(), 3);
    kit::chooseRow(w, 2);
    QCOMPARE(w.chosenRow(), 2);
    // Nothing that the server would refuse is offered, and each says why.
    for (const char* name : {"cmdAddData", "cmdEditData", "cmdDelData"}) {
        QPushButton* b = kit::button(w, QString::fromLatin1(name));
        QVERIFY2(!b->isEnabled(), name);
        QCOMPARE(b->toolTip(), storemessages::readOnlyNotice());
    }
    QVERIFY(!kit::find<QAction>(w, QStringLiteral("mnuImport"))->isEnabled());
    QVERIFY(kit::find<QAction>(w, QStringLiteral("mnuExport"))->isEnabled());
    QVERIFY(kit::button(w, QStringLiteral("cmdPrint"))->isEnabled());
}

QTEST_MAIN(TestDeleteQuestion)
#include "test_delete_question.moc"
