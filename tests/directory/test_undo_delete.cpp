// Bringing back a record deleted in the directory: "בטל מחיקה" or Ctrl+Z puts it back with
// every field as stored, in its place in the list, chosen; it goes through the store like any
// add, so a number another desk has taken since is told and nothing is added; the offer ends
// with the window's next change.

#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"

#include <QApplication>
#include <QtTest>

namespace
{
const QList<QStringList> three{
    {"101", "אבי לוי", "הנהלה"}, {"102", "בני כהן", "מכירות  "}, {"103", "גיל", "מחסן"}};

QWidget* undoBar(const DirectoryWindow& w)
{
    return kit::find<QWidget>(w, QStringLiteral("barUndoDelete"));
}

// Deletes the record shown in the grid's row, confirming the question.
void deleteRow(DirectoryWindow& w, int row)
{
    kit::chooseRow(w, row);
    MsgResponder msg;
    msg.queue(MsgResponder::PressOK);
    kit::button(w, QStringLiteral("cmdDelData"))->click();
}
// Presses Ctrl+Z in the list, once the window has the keyboard again (after a question has
// closed); false when it never got it back.
bool pressCtrlZ(DirectoryWindow& w)
{
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    kit::grid(w)->setFocus();
    QTest::keyClick(kit::grid(w), Qt::Key_Z, Qt::ControlModifier);
    return true;
}
} // namespace

class TestUndoDelete : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deletedRecordComesBackWholeInItsPlaceChosen_data();
    void deletedRecordComesBackWholeInItsPlaceChosen();
    void numberTakenMeanwhileIsToldAndNothingIsAdded();
    void offerEndsWithTheNextChange();
};

void TestUndoDelete::deletedRecordComesBackWholeInItsPlaceChosen_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("the button") << false;
    QTest::newRow("Ctrl+Z") << true;
}

void TestUndoDelete::deletedRecordComesBackWholeInItsPlaceChosen()
{
    QFETCH(bool, byKeys);
    TempStore ts;
    ts.insert(QStringLiteral("stations"), three);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(!undoBar(w)->isVisible());
    deleteRow(w, 2);
    QCOMPARE(kit::column(w, 0), (QStringList{"101", "103"}));
    QVERIFY(undoBar(w)->isVisible());
    QCOMPARE(kit::button(w, QStringLiteral("cmdUndoDelete"))->text(), QStringLiteral("בטל מחיקה"));
    QVERIFY(kit::label(&w, QStringLiteral("lblUndoDelete"))->text().contains(QStringLiteral("102 בני כהן")));

    MsgResponder msg;
    if (byKeys) {
        QVERIFY(pressCtrlZ(w));
    } else {
        kit::button(w, QStringLiteral("cmdUndoDelete"))->click();
    }
    QVERIFY(msg.texts().isEmpty());
    QCOMPARE(kit::column(w, 0), (QStringList{"101", "102", "103"}));
    QCOMPARE(w.chosenRow(), 2);
    QCOMPARE(kit::column(w, 2).at(1), QStringLiteral("מכירות  ")); // every field as it was stored
    QList<QStringList> stored = ts.rows(QStringLiteral("stations"));
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, three);
    QVERIFY(!undoBar(w)->isVisible());
}

void TestUndoDelete::numberTakenMeanwhileIsToldAndNothingIsAdded()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), three);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    deleteRow(w, 2);
    // Another desk gives the number to someone else meanwhile.
    ts.insert(QStringLiteral("stations"), {{"102", "מישהו אחר", "קבלה"}});
    MsgResponder msg;
    kit::button(w, QStringLiteral("cmdUndoDelete"))->click();
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY2(msg.texts().first().contains(QStringLiteral("102")) &&
                 msg.texts().first().contains(QStringLiteral("כבר קיים")),
             qPrintable(msg.texts().first()));
    QList<QStringList> stored = ts.rows(QStringLiteral("stations"));
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, (QList<QStringList>{three.at(0), {"102", "מישהו אחר", "קבלה"}, three.at(2)}));
    QCOMPARE(kit::column(w, 1), (QStringList{"אבי לוי", "מישהו אחר", "גיל"}));
    QVERIFY(!undoBar(w)->isVisible());
}

void TestUndoDelete::offerEndsWithTheNextChange()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), three);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    deleteRow(w, 1);
    QVERIFY(undoBar(w)->isVisible());
    const auto added = kit::whenShown<AddRecordDialog>([](AddRecordDialog* d) {
        kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("104"));
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("דנה"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(w, QStringLiteral("cmdAddData"))->click();
    QVERIFY(*added);
    QVERIFY(!undoBar(w)->isVisible());
    // Ctrl+Z then brings nothing back.
    QVERIFY(pressCtrlZ(w));
    QCOMPARE(kit::column(w, 0), (QStringList{"102", "103", "104"}));
    QCOMPARE(ts.rows(QStringLiteral("stations")).size(), 3);
}

QTEST_MAIN(TestUndoDelete)
#include "test_undo_delete.moc"
