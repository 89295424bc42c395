// The phone book's add and edit dialog, shown modally from the window's real buttons on a
// real store file: what it shows, what it writes, what it leaves alone, and how it behaves
// when another program changed the entry or holds the file locked.

#include "BookTestKit.h"
#include "core/common/StoreMessages.h"
#include "store/SqlStatement.h"
#include "tests/support/MsgResponder.h"
#include "widgets/FieldBoxes.h"

#include <QClipboard>

using namespace bookkit;

namespace
{
// Expected caption texts of the six fields, in the order dialogCaptions returns them. They are
// compared as one list, so a reordered or changed label fails addWritesAllSixFields.
const QStringList captions{"שם", "טלפון 1", "טלפון 2", "כתובת", "דוא\"ל", "הערה"};

// Reads the dialog's values in stored-row order: the line boxes in the order lineBoxes returns
// them, then the note last. Index 5 is therefore the note, and the result can be compared directly
// with a row from b.stored().
QStringList fieldsOf(const BookEntryDialog& d)
{
    QStringList t;
    for (QLineEdit* e : lineBoxes(d))
        t << e->text();
    t << noteBox(d)->text();
    return t;
}

// Replaces a box's text the way a user does: select everything, then type.
void retype(QWidget* box, const QString& text)
{
    // Focus comes first so the key presses reach this box. Clearing goes through select-all and
    // Delete rather than setText, so the box's own key handling runs, as it does for a user. On an
    // empty box Delete changes nothing, so the helper also serves boxes that start blank.
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

// A text holds no half of a character outside the basic plane.
bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// Fills the five line boxes by index, then the note. values.value(i) gives an empty string past
// the end of the list, so a short list such as {"דוד", "2"} clears boxes 2 to 5.
void fillIn(BookEntryDialog& d, const QStringList& values)
{
    for (int i = 0; i < 5; ++i)
        retype(lineBox(d, i), values.value(i));
    retype(noteBox(d), values.value(5));
}
} // namespace

// Each slot opens the dialog through the window's own buttons on a Book fixture, then checks both
// the dialog and what the store holds afterwards.
class TestBookDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, so every test runs under right-to-left layout.
    void init() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }

    void addWritesAllSixFields_data();
    void addWritesAllSixFields();
    void addingAnExistingNameAddsASecondEntry();
    void editShowsAndChangesTheChosenEntry();
    void okWithEmptyName_data();
    void okWithEmptyName();
    void cancelWritesNothingAndKeepsTheChoice();
    void boxesLimitWhatCanBeTyped();
    void focusSelectsTheWholeText();
    void editRefusedWhenTheEntryChangedBeforeOpening();
    void editRefusedWhenTheEntryChangedWhileOpen();
    void editReachesTheEntryAfterAnotherWasAdded();
    void failedWriteKeepsTheDialogAndTheTyping();
    void enterActsOnTheFocusedButton_data();
    void enterActsOnTheFocusedButton();
    void untouchedStoredTextIsKeptWhole_data();
    void untouchedStoredTextIsKeptWhole();
    void pasteIsNeverCutInsideACharacter_data();
    void pasteIsNeverCutInsideACharacter();
};

void TestBookDialog::addWritesAllSixFields_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("all six") << QStringList{"רותי",          "03-5550000",       "054-1234567",
                                            "הרצל 10, חיפה", "ruti@example.org", "שורה\nשנייה"};
    QTest::newRow("name only") << QStringList{"Zeev", "", "", "", "", ""};
    // SQL and markup text go into the fields, and the test expects them stored character for
    // character.
    QTest::newRow("quotes and markup are data")
        << QStringList{"O'Brien \"Bob\"", "'; DROP TABLE my_phone; --", "", "<b>x</b>", "", ""};
}

void TestBookDialog::addWritesAllSixFields()
{
    QFETCH(QStringList, typed);
    MsgResponder msg;
    // One existing entry, so the check after OK also shows that the new entry is appended after it
    // and does not replace it.
    Book b(QList<QStringList>{{"אבי", "1"}});
    const DialogRun run = runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        // Position -1 marks an add. Editing the first entry gives 0 in
        // editShowsAndChangesTheChosenEntry.
        QCOMPARE(d.position(), -1);
        QCOMPARE(dialogTitle(d)->text(), QStringLiteral("הוספת שם חדש"));
        QStringList shownCaptions;
        for (QLabel* l : dialogCaptions(d))
            shownCaptions << l->text();
        QCOMPARE(shownCaptions, captions);
        // A new entry starts with all six boxes empty.
        QCOMPARE(fieldsOf(d), QStringList(6, QString()));
        fillIn(d, typed);
        QCOMPARE(fieldsOf(d), typed);
        okButton(d)->click();
    });
    // shown and not leftOpen: the dialog appeared and OK closed it. No message box was raised
    // either.
    QVERIFY(run.shown);
    QVERIFY(!run.leftOpen);
    QVERIFY(msg.seen().isEmpty());
    // The existing row was given only two values, and it reads back with four empty fields after
    // them.
    QCOMPARE(b.stored(), (QList<QStringList>{{"אבי", "1", "", "", "", ""}, typed}));
    // Empty boxes are stored as empty text, not as missing values.
    if (!b.store.onServer()) {
        // Counts the rows in which any optional column is NULL, the existing row included. A
        // result of 0 means that the empty boxes, as in the "name only" row, were written as empty
        // strings.
        SqlStatement st(b.store.fileOther(),
                        QStringLiteral("SELECT count(*) FROM my_phone WHERE phone1 IS NULL OR phone2 IS NULL "
                                       "OR address IS NULL OR email IS NULL OR note IS NULL"));
        QVERIFY(st.step());
        QCOMPARE(st.integer(0), 0);
    }
    // The window filled its list again: the new name is there, chosen, in view.
    QVERIFY(listNames(b.w()).contains(typed.at(0)));
    // After the refill the new name is both chosen and the current row. Clicking the row again
    // must give the same details as the choice made automatically after OK.
    QCOMPARE(chosenName(b.w()), typed.at(0));
    QCOMPARE(currentRow(b.w()), rowOf(b.w(), typed.at(0)));
    QCOMPARE(details(b.w()), typed.mid(1));
    clickRow(b.w(), rowOf(b.w(), typed.at(0)));
    QCOMPARE(details(b.w()), typed.mid(1));
}

void TestBookDialog::addingAnExistingNameAddsASecondEntry()
{
    Book b(QList<QStringList>{{"דוד", "1"}});
    runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        fillIn(d, {"דוד", "2"});
        okButton(d)->click();
    });
    // Names are not unique: OK with an existing name appends a second row, and the list shows
    // both.
    QCOMPARE(listNames(b.w()), (QStringList{"דוד", "דוד"}));
    QCOMPARE(b.stored().size(), 2);
    QCOMPARE(b.stored().at(1).mid(0, 2), (QStringList{"דוד", "2"}));
}

void TestBookDialog::editShowsAndChangesTheChosenEntry()
{
    // The second entry's note holds a line break. It must come through unchanged, because the
    // whole stored list is compared after the first entry is edited.
    const QList<QStringList> rows{{"משה", "1", "2", "3", "4", "5"},
                                  {"אבי", "6", "7", "8", "9", "הערה\nארוכה"}};
    Book b(rows);
    // The chosen row decides which entry the edit button opens. Position 0 below is the first
    // stored entry.
    clickRow(b.w(), rowOf(b.w(), "משה"));
    const DialogRun run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QCOMPARE(d.position(), 0);
        QCOMPARE(dialogTitle(d)->text(), QStringLiteral("עריכת שם קיים"));
        QCOMPARE(fieldsOf(d), rows.at(0));
        retype(lineBox(d, 2), "050-9999999");
        // Clearing the note stores an empty string, seen as the last field of the expected row.
        retype(noteBox(d), "");
        okButton(d)->click();
    });
    QVERIFY(run.shown && !run.leftOpen);
    QCOMPARE(b.stored(), (QList<QStringList>{{"משה", "1", "050-9999999", "3", "4", ""}, rows.at(1)}));
    // The edited entry stays chosen and shows what was written.
    QCOMPARE(chosenName(b.w()), QStringLiteral("משה"));
    QCOMPARE(details(b.w()), (QStringList{"1", "050-9999999", "3", "4", ""}));
}

void TestBookDialog::okWithEmptyName_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("name");
    QTest::newRow("adding") << false << "";
    // A name made only of spaces is refused in the same way as an empty one, both when adding and
    // when editing.
    QTest::newRow("adding, spaces only") << false << "   ";
    QTest::newRow("editing, name cleared") << true << "";
    QTest::newRow("editing, spaces only") << true << "  ";
}

void TestBookDialog::okWithEmptyName()
{
    QFETCH(bool, editing);
    QFETCH(QString, name);
    MsgResponder msg;
    const QList<QStringList> rows{{"אבי", "1", "2", "3", "4", "5"}};
    Book b(rows);
    // The first entry is already chosen when the window opens, so the edit button works without a
    // click.
    QCOMPARE(chosenName(b.w()), QStringLiteral("אבי"));
    QStringList shownAfterOk;
    bool openAfterOk = false;
    const DialogRun run = runDialog(editing ? button(b.w(), "cmdEditData") : button(b.w(), "cmdAddData"),
                                    [&](BookEntryDialog& d) {
                                        retype(lineBox(d, 0), name);
                                        retype(lineBox(d, 1), "777");
                                        retype(noteBox(d), "שורה\nשנייה");
                                        okButton(d)->click();
                                        // Read inside the callback, after OK, so the test can
                                        // check what the dialog still shows once the refusal
                                        // message has been answered.
                                        openAfterOk = d.isVisible();
                                        shownAfterOk = fieldsOf(d);
                                    });
    QVERIFY(run.shown);
    // OK keeps the dialog open with everything typed, and says that a name is needed.
    QVERIFY(openAfterOk);
    QVERIFY(run.leftOpen);
    QCOMPARE(shownAfterOk.at(0), name);
    QCOMPARE(shownAfterOk.at(1), QStringLiteral("777"));
    QCOMPARE(shownAfterOk.at(5), QStringLiteral("שורה\nשנייה"));
    // When editing, the untouched boxes 2 to 4 still show the stored values. When adding they are
    // empty, and they are not checked.
    if (editing)
        QCOMPARE(shownAfterOk.mid(2, 3), rows.at(0).mid(2, 3));
    // The name-required text is the only message raised.
    QCOMPARE(msg.texts(), QStringList{QStringLiteral("יש למלא שם")});
    QCOMPARE(b.stored(), rows);
    // Nothing was written: the choice stays.
    QCOMPARE(chosenName(b.w()), QStringLiteral("אבי"));
    QCOMPARE(details(b.w()), rows.at(0).mid(1));
}

void TestBookDialog::cancelWritesNothingAndKeepsTheChoice()
{
    const QList<QStringList> rows{{"אבי", "1", "2", "3", "4", "5"}};
    // Runs twice, once through the cancel button and once through Escape in a box. Each pass
    // builds a new Book, so the second pass starts from the original rows.
    for (const bool escape : {false, true}) {
        Book b(rows);
        const DialogRun run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
            retype(lineBox(d, 1), "999");
            if (escape)
                QTest::keyClick(lineBox(d, 1), Qt::Key_Escape);
            else
                cancelButton(d)->click();
        });
        QVERIFY(run.shown && !run.leftOpen);
        QCOMPARE(b.stored(), rows);
        // No new fill: the entry is still chosen with its details.
        QCOMPARE(chosenName(b.w()), QStringLiteral("אבי"));
        QCOMPARE(details(b.w()), rows.at(0).mid(1));
    }
}

void TestBookDialog::boxesLimitWhatCanBeTyped()
{
    Book b;
    runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        for (QLineEdit* e : lineBoxes(d)) {
            // A typing limit of 40, which a longer stored text does not lose.
            const auto* limit = qobject_cast<const TypingLimit*>(e->validator());
            QVERIFY(limit);
            QCOMPARE(limit->limit(), 40);
            e->setFocus();
            // Of 45 typed characters, 40 are kept; the last 5 key presses are refused.
            typeText(e, QString(45, QLatin1Char('x')));
            QCOMPARE(e->text().size(), 40);
        }
        // The note: several lines, 140 characters in all, line breaks included.
        NoteEdit* note = noteBox(d);
        note->setFocus();
        // Five lines of 30 characters, each followed by Return, would be 155 characters. The box
        // stops at 140, which falls 16 characters into the fifth line (4 × 31 = 124, plus 16). The
        // final Return is refused, so only 4 breaks are kept.
        for (int line = 0; line < 5; ++line) {
            typeText(note, QString(30, QChar(0x05D0)));
            QTest::keyClick(note, Qt::Key_Return);
        }
        QCOMPARE(note->text().size(), 140);
        QCOMPARE(note->text().count(QLatin1Char('\n')), 4);
        QCOMPARE(note->text().left(31), QString(30, QChar(0x05D0)) + QLatin1Char('\n'));
        // Pasting into a full box adds nothing; pasting into the middle keeps only what fits.
        note->insertPlainText(QStringLiteral("more"));
        QCOMPARE(note->text().size(), 140);
        // 138 units leave room for 2. Inserting "XYZ" at position 10 keeps "XY" and drops "Z", and
        // the caret ends after what was inserted, at 12.
        retype(note, QString(138, QLatin1Char('a')));
        QTextCursor c = note->textCursor();
        c.setPosition(10);
        note->setTextCursor(c);
        note->insertPlainText(QStringLiteral("XYZ"));
        QCOMPARE(note->text(), QString(10, QLatin1Char('a')) + "XY" + QString(128, QLatin1Char('a')));
        QCOMPARE(note->textCursor().position(), 12);
        cancelButton(d)->click();
    });
}

void TestBookDialog::focusSelectsTheWholeText()
{
    Book b({{"אבי", "03-1234567", "", "", "", "הערה של\nשתי שורות"}});
    // The window, and then the dialog, are made active so that focus changes take effect under the
    // test.
    QApplication::setActiveWindow(&b.host);
    runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QApplication::setActiveWindow(&d);
        // The name box holds the focus when the dialog opens.
        QCOMPARE(QApplication::focusWidget(), lineBox(d, 0));
        // By the keyboard, from box to box, in index order.
        QTest::keyClick(lineBox(d, 0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lineBox(d, 1));
        // QTRY_COMPARE polls, because selecting the text on focus may happen after the focus event
        // itself.
        QTRY_COMPARE(lineBox(d, 1)->selectedText(), QStringLiteral("03-1234567"));
        // Four more Tabs pass boxes 2, 3 and 4 and reach the note.
        for (int i = 1; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), noteBox(d));
        // QTextCursor::selectedText returns line breaks as U+2029, the paragraph separator, not as
        // \n.
        QTRY_COMPARE(noteBox(d)->textCursor().selectedText(), QStringLiteral("הערה של\u2029שתי שורות"));
        // By a mouse click, which would otherwise just place the caret.
        QTest::mouseClick(lineBox(d, 0), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), lineBox(d, 0));
        QTRY_COMPARE(lineBox(d, 0)->selectedText(), QStringLiteral("אבי"));
        cancelButton(d)->click();
    });
}

void TestBookDialog::editRefusedWhenTheEntryChangedBeforeOpening()
{
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    // Another program removes the first record: position 1 now holds nothing.
    b.store.execOther(QStringLiteral("DELETE FROM my_phone WHERE name = 'אבי'"));
    // The dialog is never shown: the edit is refused before it opens, with the list-changed
    // message, and the list is filled again with the one remaining name.
    DialogRun run =
        runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) { okButton(d)->click(); });
    QVERIFY(!run.shown);
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    QCOMPARE(listNames(b.w()), QStringList{"בני"});

    // Another program changes the record the entry stands for.
    msg.clear();
    // After the refill, the remaining entry is at row 0.
    clickRow(b.w(), 0);
    b.store.execOther(QStringLiteral("UPDATE my_phone SET name = 'גיל' WHERE name = 'בני'"));
    run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) { okButton(d)->click(); });
    QVERIFY(!run.shown);
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    // The refusal writes nothing, so the file keeps the other program's name.
    QCOMPARE(b.stored(), (QList<QStringList>{{"גיל", "2", "", "", "", ""}}));
    QCOMPARE(listNames(b.w()), QStringList{"גיל"});
    // The record itself is still there: it stays chosen, as the file holds it now.
    QCOMPARE(chosenName(b.w()), QStringLiteral("גיל"));
    QCOMPARE(details(b.w()).at(0), QStringLiteral("2"));
}

void TestBookDialog::editRefusedWhenTheEntryChangedWhileOpen()
{
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    const DialogRun run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        retype(lineBox(d, 1), "mine");
        // The other program's change lands between opening the dialog and pressing OK, so the
        // entry is checked again at OK. The dialog still closes, the typed "mine" is dropped, and
        // the file keeps "theirs".
        b.store.execOther(QStringLiteral("UPDATE my_phone SET phone1 = 'theirs' WHERE name = 'בני'"));
        okButton(d)->click();
    });
    QVERIFY(run.shown && !run.leftOpen);
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    QCOMPARE(b.stored().at(1), (QStringList{"בני", "theirs", "", "", "", ""}));
    clickRow(b.w(), rowOf(b.w(), "בני"));
    // Clicking the row again shows the value the file now holds.
    QCOMPARE(details(b.w()).at(0), QStringLiteral("theirs"));
}

void TestBookDialog::editReachesTheEntryAfterAnotherWasAdded()
{
    // Records added by another program land after the existing ones, so positions hold.
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    // Inserted directly into the store while the window still shows two rows. The chosen entry is
    // at position 1 both before and after the insert.
    b.store.insert(QStringLiteral("my_phone"), {{"אבי", "3"}});
    runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QCOMPARE(lineBox(d, 0)->text(), QStringLiteral("בני"));
        retype(lineBox(d, 1), "22");
        okButton(d)->click();
    });
    // No list-changed message: a record appended after the chosen one does not count as a change
    // to it.
    QVERIFY(msg.seen().isEmpty());
    QCOMPARE(b.stored(),
             (QList<QStringList>{
                 {"אבי", "1", "", "", "", ""}, {"בני", "22", "", "", "", ""}, {"אבי", "3", "", "", "", ""}}));
}

void TestBookDialog::failedWriteKeepsTheDialogAndTheTyping()
{
    // Skipped on a server store, because the lock below needs a second connection to the same
    // file.
    SKIP_ON_SERVER("another program locks the file");
    MsgResponder msg;
    Book b(QList<QStringList>{{"אבי", "1"}});
    const QStringList typed{"נועה", "02-1", "", "", "noa@example.org", "הערה"};
    const DialogRun run = runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        fillIn(d, typed);
        {
            // Another program holds the file locked for longer than the store waits.
            auto other = SqlCipherStore::open(b.store.path(), appinfo::storePassword);
            // BEGIN EXCLUSIVE holds the lock until ROLLBACK, so OK is clicked while the file is
            // locked.
            other->exec("BEGIN EXCLUSIVE");
            okButton(d)->click();
            other->exec("ROLLBACK");
        }
        // Exactly one message is raised, and it carries the store's text about the lock.
        QCOMPARE(msg.texts().size(), 1);
        QVERIFY2(msg.texts().at(0).contains(QLatin1String("locked")), qPrintable(msg.texts().at(0)));
        // Said in Hebrew above the store's own text.
        QVERIFY2(msg.texts().at(0).startsWith(storemessages::writeFailed(StoreError(QString()))),
                 qPrintable(msg.texts().at(0)));
        // The dialog stays open with every typed value, and the file still has its one row.
        QVERIFY(d.isVisible());
        QCOMPARE(fieldsOf(d), typed);
        QCOMPARE(b.stored().size(), 1);
        // Once the file is free, the same OK writes.
        okButton(d)->click();
        // The second OK, with the lock gone, writes the entry and closes the dialog.
        QVERIFY(!d.isVisible());
    });
    QVERIFY(run.shown && !run.leftOpen);
    // No further message after the successful write.
    QCOMPARE(msg.texts().size(), 1);
    QCOMPARE(b.stored(), (QList<QStringList>{{"אבי", "1", "", "", "", ""}, typed}));
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "נועה"}));
}

void TestBookDialog::enterActsOnTheFocusedButton_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("tabs");     // Tab presses from the name box: 0 name ... 5 note, 6 OK, 7 cancel
    QTest::addColumn<QString>("then"); // "saved", "cancelled" or "line break"
    // Telephone 1 is 1 Tab from the name box and e-mail is 4. The note is the only focus target
    // that turns the key into a line break, and cancel is the only one that closes without
    // writing.
    const struct {
        const char* focus;
        int tabs;
        const char* then;
    } focuses[] = {{"name box", 0, "saved"},   {"telephone box", 1, "saved"},
                   {"e-mail box", 4, "saved"}, {"note box", 5, "line break"},
                   {"OK", 6, "saved"},         {"cancel", 7, "cancelled"}};
    // Builds 24 rows: add or edit, Return or keypad Enter, and six focus targets.
    for (const bool editing : {false, true})
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
            for (const auto& f : focuses)
                QTest::addRow("%s, %s, focus on %s", editing ? "edit" : "add",
                              key == Qt::Key_Return ? "Return" : "Enter", f.focus)
                    << editing << key << f.tabs << QString::fromLatin1(f.then);
}

void TestBookDialog::enterActsOnTheFocusedButton()
{
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(int, tabs);
    QFETCH(QString, then);
    MsgResponder msg;
    const QList<QStringList> rows{{"אבי", "1", "2", "3", "4", "5"}};
    Book b(rows);
    QApplication::setActiveWindow(&b.host);
    QString noteAfterKey;
    const DialogRun run =
        runDialog(button(b.w(), editing ? "cmdEditData" : "cmdAddData"), [&](BookEntryDialog& d) {
            QApplication::setActiveWindow(&d);
            retype(lineBox(d, 0), "חדש");
            // Focus returns to the name box after typing, so the Tab count starts from index 0.
            lineBox(d, 0)->setFocus();
            QCOMPARE(QApplication::focusWidget(), lineBox(d, 0));
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            // These checks confirm that the tab order ends with OK and then cancel.
            if (tabs == 6)
                QCOMPARE(focused, okButton(d));
            if (tabs == 7)
                QCOMPARE(focused, cancelButton(d));
            QTest::keyClick(focused, Qt::Key(key));
            // Read only when the key left the dialog open, which is expected only in the note.
            if (d.isVisible())
                noteAfterKey = noteBox(d)->text();
        });
    QVERIFY(run.shown);
    QVERIFY(msg.seen().isEmpty());
    // "Saved" means the dialog closed with "חדש" written: as the first entry's name when editing,
    // or as a new row with empty fields when adding.
    if (then == QLatin1String("saved")) {
        QVERIFY(!run.leftOpen);
        QList<QStringList> expected = rows;
        if (editing)
            expected[0][0] = QStringLiteral("חדש");
        else
            expected << QStringList{"חדש", "", "", "", "", ""};
        QCOMPARE(b.stored(), expected);
    } else {
        // Otherwise the dialog stays open only for the note, which must now hold a line break. In
        // neither case is anything written.
        QCOMPARE(run.leftOpen, then == QLatin1String("line break"));
        if (run.leftOpen)
            QVERIFY2(noteAfterKey.contains(QLatin1Char('\n')), qPrintable(noteAfterKey));
        QCOMPARE(b.stored(), rows);
    }
}

void TestBookDialog::untouchedStoredTextIsKeptWhole_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    // Text of a given length, line breaks in the note counting as one character each.
    const auto text = [](int length, bool lines) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += lines && i % 12 == 11 ? QChar(u'\n') : QChar(0x05D0 + i % 27);
        return t;
    };
    // Telephone 2, field 2, is left out because the test edits it.
    const struct {
        const char* name;
        int field;
        int limit;
    } fields[] = {
        {"name", 0, 40}, {"telephone 1", 1, 40}, {"address", 3, 40}, {"e-mail", 4, 40}, {"note", 5, 140}};
    // Lengths of limit−1, limit, limit+1 and limit+35: 39, 40, 41 and 75 for a line box, and 139,
    // 140, 141 and 175 for the note.
    for (const auto& f : fields)
        for (const int extra : {-1, 0, 1, 35})
            QTest::addRow("%s, %d characters", f.name, f.limit + extra)
                << f.field << text(f.limit + extra, f.field == 5);
}

void TestBookDialog::untouchedStoredTextIsKeptWhole()
{
    QFETCH(int, field);
    QFETCH(QString, stored);
    MsgResponder msg;
    QStringList row{"אבי", "1", "2", "3", "4", "5"};
    // Only the field under test gets the long text; the other fields keep short values.
    row[field] = stored;
    Book b({row});
    const DialogRun run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QWidget* box = field < 5 ? static_cast<QWidget*>(lineBox(d, field)) : noteBox(d);
        QCOMPARE(fieldsOf(d).at(field), stored);
        // Typing at the end of a text at or over the limit adds nothing.
        box->setFocus();
        // Ctrl+End in the note moves to the end of the whole text, where End alone would stop at
        // the end of the line.
        QTest::keyClick(box, Qt::Key_End, field < 5 ? Qt::NoModifier : Qt::ControlModifier);
        typeText(box, QStringLiteral("x"));
        const int limit = field < 5 ? 40 : 140;
        // Below the limit the x is added. At or over the limit the box keeps showing the stored
        // text unchanged, so 41 characters stay 41 and are not cut to 40.
        const QString expectedShown = stored.size() < limit ? stored + QLatin1Char('x') : stored;
        QCOMPARE(fieldsOf(d).at(field), expectedShown);
        if (stored.size() < limit) {
            // Backspace removes the x again, so the field is back to its stored text before OK.
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(fieldsOf(d).at(field), stored);
        }
        // The user changes another field only.
        retype(lineBox(d, 2), "050-2");
        okButton(d)->click();
    });
    QVERIFY(run.shown && !run.leftOpen);
    QVERIFY(msg.seen().isEmpty());
    QStringList expected = row;
    expected[2] = QStringLiteral("050-2");
    // Only telephone 2 changed, and the over-long text goes back to the file whole.
    QCOMPARE(b.stored(), QList<QStringList>{expected});
}

void TestBookDialog::pasteIsNeverCutInsideACharacter_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("room"); // UTF-16 units left in the box before the paste
    for (const int field : {0, 3, 5})
        for (const int room : {2, 4, 6, 9})
            QTest::addRow("field %d, room for %d units", field, room) << field << room;
}

void TestBookDialog::pasteIsNeverCutInsideACharacter()
{
    QFETCH(int, field);
    QFETCH(int, room);
    MsgResponder msg;
    Book b;
    // A character outside the basic plane, which takes two UTF-16 units. pasted is "a" followed by
    // 20 of them, 41 units in all.
    const QString face = QString::fromUcs4(U"\U0001F600");
    const QString pasted = QLatin1Char('a') + face.repeated(20);
    const int limit = field < 5 ? 40 : 140;
    // before fills the box to within room units of the limit; for example, 38 "b" characters in a
    // line box when room is 2.
    const QString before(limit - room, QLatin1Char('b'));
    QStringList typed(6, QString());
    typed[0] = QStringLiteral("שם");
    QString inBox;
    QApplication::setActiveWindow(&b.host);
    const DialogRun run = runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        QApplication::setActiveWindow(&d);
        fillIn(d, typed);
        QWidget* box = field < 5 ? static_cast<QWidget*>(lineBox(d, field)) : noteBox(d);
        retype(box, before);
        QCOMPARE(fieldsOf(d).at(field), before);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(box, QKeySequence::Paste);
        inBox = fieldsOf(d).at(field);
        okButton(d)->click();
    });
    QVERIFY(run.shown && !run.leftOpen);
    QVERIFY(msg.seen().isEmpty());
    // The checks accept any prefix of the clipboard text that fits and ends on a whole character.
    // With room 4, "a" plus one face (3 units) is the longest such prefix, because a second face
    // would need units 4 and 5.
    QVERIFY(inBox.size() <= limit);
    QVERIFY(inBox.startsWith(before));
    QVERIFY(pasted.startsWith(inBox.mid(before.size())));
    // On failure, the box text is printed as hex UTF-8 so that a lone half shows up.
    QVERIFY2(!hasLoneSurrogate(inBox), qPrintable(inBox.toUtf8().toHex()));
    const QList<QStringList> rows = b.stored();
    QCOMPARE(rows.size(), 1);
    // The file holds exactly what the box showed, with no half character added while writing.
    QCOMPARE(rows.at(0).at(field), inBox);
    QVERIFY(!hasLoneSurrogate(rows.at(0).at(field)));
}

QTEST_MAIN(TestBookDialog)
#include "test_book_dialog.moc"
