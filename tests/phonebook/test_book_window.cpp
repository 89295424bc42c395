// The phone book window on a real store file: the sorted list tied to record positions,
// the details of the chosen entry, the search box, and deleting, also when another program
// changed the table after the fill or holds the file locked.

#include "BookTestKit.h"
#include "core/common/StoreMessages.h"
#include "tests/support/MsgResponder.h"

using namespace bookkit;

namespace
{
// The fixed first line of every delete question; question() puts the name on the line below it.
const QString deleteQuestion = QStringLiteral("נתון זה ימחק. האם להמשיך?");
// The delete question names the entry on a second line.
QString question(const QString& name)
{
    return deleteQuestion + QLatin1Char('\n') + name;
}

// Inserted in this order, so the store positions are 0 to 3 as listed. The names mix Hebrew,
// lower-case and capital Latin, and one note spans two lines.
const QList<QStringList> sample{
    {"משה", "03-111", "050-111", "הרצל 1", "moshe@example.com", "ערב בלבד"},
    {"Banana", "1", "2", "3", "4", "5"},
    {"אבי", "02-222", "", "יפו 7", "", "שורה ראשונה\nשורה שנייה"},
    {"apple", "9", "", "", "", ""},
};
} // namespace

class TestBookWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sharedBookFollowsAnotherDesk();
    void init() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }

    void opensWithFirstNameChosen();
    void emptyBookShowsNothingAndIgnoresButtons();
    void everyEntryShowsItsOwnRecord();
    void nameOnlyEntryShowsFiveEmptyLabels();
    void storedTextIsShownAsPlainText();
    void fillKeepsTheChoice();
    void searchAsTheUserTypes();
    void search_data();
    void search();
    void deleteAsksAndFollowsTheAnswer_data();
    void deleteAsksAndFollowsTheAnswer();
    void deleteOfADuplicateReachesTheChosenOne();
    void deleteReachesTheChosenRecordAfterOthersChanged();
    void deleteRefusedWhenTheRecordWasChanged();
    void failedDeleteIsReportedAndTheWindowGoesOn();
    void layoutFitsTheMainArea();
    void editAndDeleteNeedAChosenEntry();
    void listKeepsItsPlace_data();
    void listKeepsItsPlace();
    void failedFillKeepsTheLastEntries();
};

void TestBookWindow::opensWithFirstNameChosen()
{
    Book b(sample);
    // Hebrew sorts first and Latin ignores case, so apple comes before Banana.
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "משה", "apple", "Banana"}));
    QCOMPARE(chosenName(b.w()), QStringLiteral("אבי"));
    QCOMPARE(details(b.w()), (QStringList{"02-222", "", "יפו 7", "", "שורה ראשונה\nשורה שנייה"}));
    // Each entry carries its record's position from the fill.
    QList<int> tags;
    for (int i = 0; i < rowCount(b.w()); ++i)
        tags << positionAt(b.w(), i);
    // The list order אבי, משה, apple, Banana maps to the insert positions 2, 0, 3, 1.
    QCOMPARE(tags, (QList<int>{2, 0, 3, 1}));
}

void TestBookWindow::emptyBookShowsNothingAndIgnoresButtons()
{
    MsgResponder msg;
    // With an empty store, searching, editing and deleting must do nothing and raise no message.
    Book b;
    QCOMPARE(rowCount(b.w()), 0);
    QVERIFY(detailsEmpty(b.w()));
    typeText(searchBox(b.w()), "A");
    QCOMPARE(rowCount(b.w()), 0);
    QVERIFY(detailsEmpty(b.w()));

    const DialogRun edit = runDialog(button(b.w(), "cmdEditData"), [](BookEntryDialog&) {});
    // With nothing chosen, the edit dialog never opens.
    QVERIFY(!edit.shown);
    button(b.w(), "cmdDelData")->click();
    QVERIFY(msg.seen().isEmpty());
}

void TestBookWindow::everyEntryShowsItsOwnRecord()
{
    Book b(sample);
    // Clicking each entry in turn must show that record's own five fields, whatever its row.
    for (const QStringList& rec : sample) {
        const int row = rowOf(b.w(), rec.at(0));
        QVERIFY(row >= 0);
        clickRow(b.w(), row);
        QCOMPARE(chosenName(b.w()), rec.at(0));
        QCOMPARE(details(b.w()), rec.mid(1));
    }
}

void TestBookWindow::nameOnlyEntryShowsFiveEmptyLabels()
{
    // The second record gives only a name, and its missing fields read as empty.
    Book b({{"אבי", "1", "2", "3", "4", "5"}, {"בני"}});
    QCOMPARE(details(b.w()), (QStringList{"1", "2", "3", "4", "5"}));
    clickRow(b.w(), rowOf(b.w(), "בני"));
    QCOMPARE(chosenName(b.w()), QStringLiteral("בני"));
    QVERIFY(detailsEmpty(b.w()));
}

void TestBookWindow::storedTextIsShownAsPlainText()
{
    // Markup and an ampersand, which would look different if the labels rendered rich text.
    const QString note = QStringLiteral("<b>bold</b> & <img src=x>");
    Book b({{"אבי", "<i>1</i>", "", "", "", note}});
    QCOMPARE(detailValue(b.w(), 4)->text(), note);
    // Every value label is set to plain text, so no stored value is read as markup.
    for (QLabel* l : detailValues(b.w()))
        QCOMPARE(l->textFormat(), Qt::PlainText);
}

void TestBookWindow::fillKeepsTheChoice()
{
    Book b(sample);
    clickRow(b.w(), rowOf(b.w(), "apple"));
    // Another program removes an earlier record and adds one that sorts first.
    b.store.execOther(QStringLiteral("DELETE FROM my_phone WHERE name = 'משה'"));
    b.store.insert(QStringLiteral("my_phone"), {{"א", "0"}});
    b.w().fillList();
    QCOMPARE(listNames(b.w()), (QStringList{"א", "אבי", "apple", "Banana"}));
    QCOMPARE(chosenName(b.w()), QStringLiteral("apple"));
    // One name was removed before apple and one added before it, so apple is still in row 2 and is
    // found again after the refill.
    QCOMPARE(currentRow(b.w()), 2);
    QCOMPARE(details(b.w()), sample.at(3).mid(1));

    // With nothing chosen, a fill chooses nothing.
    typeText(searchBox(b.w()), "X");
    QCOMPARE(chosenName(b.w()), QString());
    b.w().fillList();
    // The store now holds four records and all of them are read, though the search shows none.
    QCOMPARE(entriesRead(b.w()), 4);
    QCOMPARE(chosenName(b.w()), QString());
    QVERIFY(detailsEmpty(b.w()));
    // Giving the list the focus chooses nothing either.
    nameList(b.w())->setFocus();
    // Lets the focus change be handled before the check.
    QCoreApplication::processEvents();
    QCOMPARE(chosenName(b.w()), QString());
}

void TestBookWindow::searchAsTheUserTypes()
{
    // Inserted unsorted; the list shows AB, CD, CDE.
    Book b({{"CDE", "5"}, {"AB", "1"}, {"CD", "3"}});
    b.w().fillList();
    // The search box accepts at most 20 characters.
    QCOMPARE(searchBox(b.w())->maxLength(), 20);
    // Each typeText adds to the box, so the search grows through C, CD and CDE. CD and CDE both
    // match "C", and the first in the list, CD with phone 3, is chosen.
    typeText(searchBox(b.w()), "C");
    QCOMPARE(chosenName(b.w()), QStringLiteral("CD"));
    QCOMPARE(details(b.w()).at(0), QStringLiteral("3"));
    typeText(searchBox(b.w()), "D");
    QCOMPARE(chosenName(b.w()), QStringLiteral("CD"));
    // Only CDE matches "CDE", so its phone 5 is shown.
    typeText(searchBox(b.w()), "E");
    QCOMPARE(chosenName(b.w()), QStringLiteral("CDE"));
    QCOMPARE(details(b.w()).at(0), QStringLiteral("5"));
    QVERIFY(button(b.w(), "cmdEditData")->isEnabled());
    QVERIFY(button(b.w(), "cmdDelData")->isEnabled());
    // No match chooses nothing: no details, nothing to edit or delete.
    typeText(searchBox(b.w()), "X");
    QCOMPARE(chosenName(b.w()), QString());
    QVERIFY(detailsEmpty(b.w()));
    QVERIFY(!button(b.w(), "cmdEditData")->isEnabled());
    QVERIFY(!button(b.w(), "cmdDelData")->isEnabled());
    // An emptied box shows every entry again and chooses the first.
    searchBox(b.w())->clear();
    QCOMPARE(chosenName(b.w()), QStringLiteral("AB"));
    // A match again chooses the entry the list scrolls to.
    typeText(searchBox(b.w()), "A");
    QCOMPARE(chosenName(b.w()), QStringLiteral("AB"));
    QVERIFY(button(b.w(), "cmdEditData")->isEnabled());
}

void TestBookWindow::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // A match can be any part of the name and ignores case. The first match in list order is
    // chosen, and nothing is chosen when none matches.
    QTest::newRow("C") << "C"
                       << "CD";
    QTest::newRow("CDE") << "CDE"
                         << "CDE";
    QTest::newRow("lower-case c finds the capital") << "c"
                                                    << "CD";
    QTest::newRow("middle of a name") << "DE"
                                      << "CDE";
    QTest::newRow("no match chooses nothing") << "Q"
                                              << "";
    QTest::newRow("A") << "A"
                       << "AB";
    QTest::newRow("hebrew prefix") << "מי"
                                   << "מיכל";
}

void TestBookWindow::search()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    Book b({{"CDE"}, {"AB"}, {"CD"}, {"מיכל"}});
    b.w().fillList();
    typeText(searchBox(b.w()), typed);
    QCOMPARE(chosenName(b.w()), chosen);
}

void TestBookWindow::deleteAsksAndFollowsTheAnswer_data()
{
    // The MsgResponder action used to answer the delete question, kept as an int in the test
    // column.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("OK") << int(MsgResponder::PressOK) << true;
    QTest::newRow("cancel") << int(MsgResponder::PressCancel) << false;
    QTest::newRow("closed") << int(MsgResponder::CloseWindow) << false;
}

void TestBookWindow::deleteAsksAndFollowsTheAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    MsgResponder msg;
    // Queued before the book opens, so the single answer is waiting for the delete question.
    msg.queue(MsgResponder::Action(answer));
    Book b(sample);
    clickRow(b.w(), rowOf(b.w(), "Banana"));
    button(b.w(), "cmdDelData")->click();
    QCOMPARE(msg.texts(), QStringList{question("Banana")});
    // The question offers Cancel as well as OK.
    QVERIFY(msg.seen().at(0).cancelVisible);
    QList<QStringList> expected = sample;
    if (deleted) {
        // Banana is row 1 of the sample. Deleting it leaves the others in store order, with
        // nothing chosen.
        expected.removeAt(1);
        QCOMPARE(listNames(b.w()), (QStringList{"אבי", "משה", "apple"}));
        QCOMPARE(chosenName(b.w()), QString());
        QVERIFY(detailsEmpty(b.w()));
    } else {
        QCOMPARE(chosenName(b.w()), QStringLiteral("Banana"));
        QCOMPARE(details(b.w()), sample.at(1).mid(1));
    }
    QCOMPARE(b.stored(), expected);
}

void TestBookWindow::deleteOfADuplicateReachesTheChosenOne()
{
    MsgResponder msg;
    // Two records named דוד differ only by their phone.
    Book b({{"דוד", "1"}, {"אבי"}, {"דוד", "2"}});
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "דוד", "דוד"}));
    // rowOf with 1 finds the second row holding that name, and its phone 2 confirms which record
    // is chosen.
    const int second = rowOf(b.w(), "דוד", 1);
    clickRow(b.w(), second);
    QCOMPARE(details(b.w()).at(0), QStringLiteral("2"));
    button(b.w(), "cmdDelData")->click();
    // Only the record with phone 2 is gone, and the other דוד keeps its place before אבי in the
    // store.
    const auto rows = b.stored();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).mid(0, 2), (QStringList{"דוד", "1"}));
    QCOMPARE(rows.at(1).at(0), QStringLiteral("אבי"));
}

void TestBookWindow::deleteReachesTheChosenRecordAfterOthersChanged()
{
    MsgResponder msg;
    Book b({{"א1", "1"}, {"ב2", "2"}, {"ג3", "3"}, {"ד4", "4"}});
    clickRow(b.w(), rowOf(b.w(), "ג3"));
    // Another program removes an earlier record and adds one: positions have moved.
    b.store.execOther(QStringLiteral("DELETE FROM my_phone WHERE name = 'א1'"));
    b.store.insert(QStringLiteral("my_phone"), {{"ה5", "5"}});
    // The delete must still reach ג3 by its content, though its fill position no longer matches
    // the store.
    button(b.w(), "cmdDelData")->click();
    QCOMPARE(msg.texts(), QStringList{question("ג3")});
    QStringList left;
    for (const QStringList& r : b.stored())
        left << r.at(0);
    // This is the store order after the changes, which is also the sorted order of these names.
    QCOMPARE(left, (QStringList{"ב2", "ד4", "ה5"}));
    QCOMPARE(listNames(b.w()), left);
}

void TestBookWindow::deleteRefusedWhenTheRecordWasChanged()
{
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    // Changing the chosen record's phone after the fill makes the delete find it changed.
    b.store.execOther(QStringLiteral("UPDATE my_phone SET phone1 = '22' WHERE name = 'בני'"));
    button(b.w(), "cmdDelData")->click();
    // After OK, a second message says the list changed, and no record is deleted.
    QCOMPARE(msg.texts(), (QStringList{question("בני"), storemessages::listChanged()}));
    QCOMPARE(b.stored(), (QList<QStringList>{{"אבי", "1", "", "", "", ""}, {"בני", "22", "", "", "", ""}}));
    // The list was filled again and shows what the file holds now; the record stays chosen.
    QCOMPARE(chosenName(b.w()), QStringLiteral("בני"));
    QCOMPARE(details(b.w()).at(0), QStringLiteral("22"));
}

void TestBookWindow::failedDeleteIsReportedAndTheWindowGoesOn()
{
    SKIP_ON_SERVER("another program locks the file");
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    {
        // Another program holds the file locked for longer than the store waits.
        auto other = SqlCipherStore::open(b.store.path(), appinfo::storePassword);
        // A second connection takes an exclusive lock. The delete runs while the lock is held, and
        // the lock is released before the block ends.
        other->exec("BEGIN EXCLUSIVE");
        button(b.w(), "cmdDelData")->click();
        other->exec("ROLLBACK");
    }
    QCOMPARE(msg.texts().size(), 2);
    QCOMPARE(msg.texts().at(0), question("בני"));
    QVERIFY2(msg.texts().at(1).contains(QLatin1String("locked")), qPrintable(msg.texts().at(1)));
    // Said in Hebrew above the store's own text.
    QVERIFY2(msg.texts().at(1).startsWith(storemessages::writeFailed(StoreError(QString()))),
             qPrintable(msg.texts().at(1)));
    // The error offers only OK.
    QVERIFY(!msg.seen().at(1).cancelVisible);
    QCOMPARE(b.stored().size(), 2);
    QCOMPARE(chosenName(b.w()), QStringLiteral("בני"));
    // Once the file is free again the same delete goes through.
    button(b.w(), "cmdDelData")->click();
    QCOMPARE(b.stored(), (QList<QStringList>{{"אבי", "1", "", "", "", ""}}));
    QCOMPARE(listNames(b.w()), QStringList{"אבי"});
}

void TestBookWindow::layoutFitsTheMainArea()
{
    Book b(sample);
    // At 15 twips per pixel, the standard ratio at 96 dots per inch.
    const QRect area(0, 0, 1007, 525); // 15105 x 7875 twips
    QCOMPARE(b.w().geometry(), area);
    QCOMPARE(b.w().layoutDirection(), Qt::RightToLeft);
    // Every direct child must lie inside the window.
    for (QWidget* c : b.w().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(area.contains(c->geometry()), qPrintable(c->objectName()));
    // The list stands on the right, the details to its left; the note is about three
    // times as tall as the other values and wraps.
    QVERIFY(nameList(b.w())->geometry().left() > detailValue(b.w(), 0)->geometry().right());
    const double ratio = double(detailValue(b.w(), 4)->height()) / detailValue(b.w(), 0)->height();
    // The range 2.5 to 3.5 allows for rounding of the heights.
    QVERIFY(ratio > 2.5 && ratio < 3.5);
    QVERIFY(detailValue(b.w(), 4)->wordWrap());
    // Each caption sits above its value.
    for (int i = 0; i < 5; ++i)
        QVERIFY(detailCaption(b.w(), i)->geometry().bottom() < detailValue(b.w(), i)->geometry().top());
    QCOMPARE(detailCaption(b.w(), 3)->text(), QStringLiteral("דואר אלקטרוני"));
    QCOMPARE(child<QLabel>(b.w(), QStringLiteral("Label1"))->text(), QStringLiteral("חיפוש שם"));
    QCOMPARE(child<QLabel>(b.w(), QStringLiteral("Label2"))->text(), QStringLiteral("רשימת השמות"));
    QCOMPARE(button(b.w(), "cmdAddData")->text(), QStringLiteral("הוספה"));
    QCOMPARE(button(b.w(), "cmdEditData")->text(), QStringLiteral("עריכה"));
    QCOMPARE(button(b.w(), "cmdDelData")->text(), QStringLiteral("מחיקה"));
}

void TestBookWindow::editAndDeleteNeedAChosenEntry()
{
    MsgResponder msg;
    const auto enabled = [](PhoneBookWindow& w) {
        // Gives the enabled state of add, edit and delete, in that order.
        return QList<bool>{button(w, "cmdAddData")->isEnabled(), button(w, "cmdEditData")->isEnabled(),
                           button(w, "cmdDelData")->isEnabled()};
    };
    {
        Book empty;
        // Add stays available in an empty book.
        QCOMPARE(enabled(empty.w()), (QList<bool>{true, false, false}));
    }
    Book b({{"אבי", "1"}, {"בני", "2"}});
    QCOMPARE(enabled(b.w()), (QList<bool>{true, true, true}));
    // "ת" matches neither name, so nothing is chosen.
    typeText(searchBox(b.w()), "ת");
    QCOMPARE(enabled(b.w()), (QList<bool>{true, false, false}));
    searchBox(b.w())->clear(); // every entry shown again
    clickRow(b.w(), rowOf(b.w(), "בני"));
    QCOMPARE(enabled(b.w()), (QList<bool>{true, true, true}));
    // Once the chosen entry is deleted nothing is chosen.
    button(b.w(), "cmdDelData")->click();
    QCOMPARE(msg.texts(), QStringList{question("בני")});
    QCOMPARE(listNames(b.w()), QStringList{"אבי"});
    QCOMPARE(chosenName(b.w()), QString());
    QCOMPARE(enabled(b.w()), (QList<bool>{true, false, false}));
}

void TestBookWindow::listKeepsItsPlace_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosenAfter"); // empty: nothing chosen
    QTest::newRow("add") << "add"
                         << "שם 0995";
    QTest::newRow("add cancelled") << "add cancelled"
                                   << "שם 075";
    QTest::newRow("edit") << "edit"
                          << "שם 075 ב";
    QTest::newRow("edit cancelled") << "edit cancelled"
                                    << "שם 075";
    QTest::newRow("delete") << "delete"
                            << "";
    QTest::newRow("delete cancelled") << "delete cancelled"
                                      << "שם 075";
    QTest::newRow("search") << "search"
                            << "שם 090";
    QTest::newRow("fill again") << "fill"
                                << "שם 075";
    QTest::newRow("fill after another program's changes") << "fill after changes"
                                                          << "שם 075";
}

void TestBookWindow::listKeepsItsPlace()
{
    QFETCH(QString, action);
    QFETCH(QString, chosenAfter);
    MsgResponder msg;
    QList<QStringList> rows;
    // 100 names from "שם 000" to "שם 099", zero-padded so that text order equals number order,
    // each with its number as the phone.
    for (int i = 0; i < 100; ++i)
        rows << QStringList{QStringLiteral("שם %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i)};
    Book b(rows);
    QListView* list = nameList(b.w());
    const int chosenRow = rowOf(b.w(), "שם 075");
    // Scrolls the row into view first so that the click lands on it.
    list->scrollTo(entry(b.w(), chosenRow));
    clickRow(b.w(), chosenRow);
    QCOMPARE(chosenName(b.w()), QStringLiteral("שם 075"));
    list->scrollToTop();
    // Proves that row 75 leaves the view when the list is at the top, so the list is long enough
    // to test scrolling; the next line scrolls back to it.
    QVERIFY(!list->viewport()->rect().intersects(list->visualRect(entry(b.w(), chosenRow))));
    list->scrollTo(entry(b.w(), chosenRow));

    if (action.startsWith(QLatin1String("add"))) {
        runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
            // "שם 0995" sorts just after "שם 099" and becomes the chosen entry when saved.
            lineBox(d, 0)->setText(QStringLiteral("שם 0995"));
            (action == QLatin1String("add") ? okButton(d) : cancelButton(d))->click();
        });
    } else if (action.startsWith(QLatin1String("edit"))) {
        runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
            lineBox(d, 0)->setText(QStringLiteral("שם 075 ב"));
            (action == QLatin1String("edit") ? okButton(d) : cancelButton(d))->click();
        });
    } else if (action.startsWith(QLatin1String("delete"))) {
        msg.queue(action == QLatin1String("delete") ? MsgResponder::PressOK : MsgResponder::PressCancel);
        button(b.w(), "cmdDelData")->click();
    } else if (action == QLatin1String("search")) {
        // The list starts at the top and must scroll to the first match, שם 090.
        list->scrollToTop();
        typeText(searchBox(b.w()), QStringLiteral("שם 09"));
    } else {
        if (action == QLatin1String("fill after changes")) {
            // Removes שם 000 to שם 009 and adds a name-only record among them, so שם 075 moves in
            // both row and position.
            b.store.execOther(QStringLiteral("DELETE FROM my_phone WHERE name < 'שם 010'"));
            b.store.insert(QStringLiteral("my_phone"), {{"שם 001 ב"}});
        }
        b.w().fillList();
    }
    QCOMPARE(chosenName(b.w()), chosenAfter);
    if (!chosenAfter.isEmpty()) {
        const int row = rowOf(b.w(), chosenAfter);
        QCOMPARE(list->currentIndex().row(), row);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(entry(b.w(), row))));
        // The phone shown must belong to the stored record at the entry's fill position, which
        // ties the positions to the store after every action.
        QCOMPARE(details(b.w()).at(0), b.stored().at(positionAt(b.w(), row)).at(1));
    } else {
        QVERIFY(detailsEmpty(b.w()));
    }
}

void TestBookWindow::failedFillKeepsTheLastEntries()
{
    SKIP_ON_SERVER("another program locks the file");
    MsgResponder msg;
    Book b(sample);
    clickRow(b.w(), rowOf(b.w(), "Banana"));
    // Another program holds the file locked with a write of its own, longer than the store waits.
    b.store.fileOther().exec("BEGIN EXCLUSIVE");
    // The pending insert of x holds the write lock, so the fill cannot read.
    b.store.fileOther().exec("INSERT INTO my_phone (name) VALUES ('x')");
    // The fill fails with one message that starts with the read-failure text and contains the
    // store's own "locked".
    b.w().fillList();
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY2(msg.texts().at(0).startsWith(storemessages::readFailed(StoreError(QString()))),
             qPrintable(msg.texts().at(0)));
    QVERIFY2(msg.texts().at(0).contains(QLatin1String("locked")), qPrintable(msg.texts().at(0)));
    // The last good entries stay on screen with the choice.
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "משה", "apple", "Banana"}));
    QCOMPARE(chosenName(b.w()), QStringLiteral("Banana"));
    QCOMPARE(details(b.w()), sample.at(1).mid(1));
    // Rolling back frees the file and drops x.
    b.store.fileOther().exec("ROLLBACK");
    // Another program adds a record; the next action fills the list again first.
    b.store.insert(QStringLiteral("my_phone"), {{"בני", "7"}});
    msg.clear();
    msg.queue(MsgResponder::PressCancel);
    // The delete refills the list first, so the new בני appears and Banana stays chosen. The
    // cancel then keeps all five records.
    button(b.w(), "cmdDelData")->click();
    QCOMPARE(msg.texts(), QStringList{question("Banana")});
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "בני", "משה", "apple", "Banana"}));
    QCOMPARE(chosenName(b.w()), QStringLiteral("Banana"));
    QCOMPARE(b.stored().size(), 5);
}

QTEST_MAIN(TestBookWindow)
#include "test_book_window.moc"

void TestBookWindow::sharedBookFollowsAnotherDesk()
{
    if (!TempStore::serverRun())
        QSKIP("only the database server tells of another desk's changes");
    Book b({{"אבי", "1"}, {"גיל", "3"}});
    clickRow(b.w(), rowOf(b.w(), "גיל"));
    b.store.execOther(QStringLiteral("INSERT INTO my_phone (name, phone1) VALUES ('בני', '2')"));
    // Retries for up to a second while the window refreshes by itself; the choice stays on גיל.
    QTRY_COMPARE_WITH_TIMEOUT(listNames(b.w()), (QStringList{"אבי", "בני", "גיל"}), 1000);
    QCOMPARE(chosenName(b.w()), QStringLiteral("גיל"));
    b.store.execOther(QStringLiteral("UPDATE my_phone SET phone1 = '33' WHERE name = 'גיל'"));
    QTRY_COMPARE_WITH_TIMEOUT(details(b.w()).at(0), QStringLiteral("33"), 1000);
}
