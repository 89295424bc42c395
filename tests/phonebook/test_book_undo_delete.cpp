// Bringing back an entry deleted from the phone book: "בטל מחיקה" or Ctrl+Z puts it back with
// every field as stored, in its alphabetical place, chosen with its details shown; the offer
// ends with the window's next change.

#include "tests/phonebook/BookTestKit.h"
#include "tests/support/MsgResponder.h"

#include <QtTest>

using namespace bookkit;

namespace
{
// Three entries already in name order, with every field used somewhere, including a two-line note,
// so a restored record can be compared field by field.
const QList<QStringList> sample{{"אבי", "03-1", "", "רחוב א", "a@b.c", "שורה\nשנייה"},
                                {"בני", "04-2", "050-3", "רחוב ב", "", "הערה"},
                                {"גיל", "08-4", "", "", "", ""}};

void deleteChosen(Book& b, const QString& name)
{
    // Chooses the entry through the list's current index and queues OK for the delete question
    // before clicking.
    nameList(b.w())->setCurrentIndex(entry(b.w(), rowOf(b.w(), name)));
    MsgResponder msg;
    msg.queue(MsgResponder::PressOK);
    button(b.w(), "cmdDelData")->click();
}
} // namespace

class TestBookUndoDelete : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deletedEntryComesBackWholeChosen_data();
    void deletedEntryComesBackWholeChosen();
    void offerEndsWithTheNextChange();
};

void TestBookUndoDelete::deletedEntryComesBackWholeChosen_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("the button") << false;
    QTest::newRow("Ctrl+Z") << true;
}

void TestBookUndoDelete::deletedEntryComesBackWholeChosen()
{
    QFETCH(bool, byKeys);
    Book b(sample);
    // The window must be active so that the later Ctrl+Z reaches it.
    b.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.host));
    auto* bar = child<QWidget>(b.w(), QStringLiteral("barUndoDelete"));
    // The undo bar stays hidden until something has been deleted.
    QVERIFY(!bar->isVisible());
    deleteChosen(b, QStringLiteral("בני"));
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "גיל"}));
    QVERIFY(bar->isVisible());

    MsgResponder msg;
    if (byKeys) {
        // The window has the keyboard again once the question has closed.
        b.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b.host));
        nameList(b.w())->setFocus();
        QTest::keyClick(nameList(b.w()), Qt::Key_Z, Qt::ControlModifier);
    } else {
        bar->findChild<QPushButton*>(QStringLiteral("cmdUndoDelete"))->click();
    }
    // Undoing asks nothing, unlike the delete.
    QVERIFY(msg.texts().isEmpty());
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "בני", "גיל"}));
    QCOMPARE(chosenName(b.w()), QStringLiteral("בני"));
    QCOMPARE(details(b.w()), (QStringList{"04-2", "050-3", "רחוב ב", "", "הערה"}));
    // The restored record may sit elsewhere in the store, so the records are sorted before being
    // compared with the sample, whose names are already in order.
    QList<QStringList> stored = b.stored();
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, sample);
    QVERIFY(!bar->isVisible());
}

void TestBookUndoDelete::offerEndsWithTheNextChange()
{
    Book b(sample);
    b.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.host));
    auto* bar = child<QWidget>(b.w(), QStringLiteral("barUndoDelete"));
    deleteChosen(b, QStringLiteral("אבי"));
    QVERIFY(bar->isVisible());
    // Adding an entry is the next change. After it the undo bar is gone and Ctrl+Z brings nothing
    // back, so the list holds the two remaining entries and the new one.
    const DialogRun add = runDialog(button(b.w(), "cmdAddData"), [](BookEntryDialog& d) {
        typeText(lineBox(d, 0), QStringLiteral("דנה"));
        okButton(d)->click();
    });
    QVERIFY(add.shown);
    QVERIFY(!bar->isVisible());
    b.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.host));
    nameList(b.w())->setFocus();
    QTest::keyClick(nameList(b.w()), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listNames(b.w()), (QStringList{"בני", "גיל", "דנה"}));
}

QTEST_MAIN(TestBookUndoDelete)
#include "test_book_undo_delete.moc"
