// The phone book's add and edit dialog, shown modally from the window's real buttons on a
// real store file: what it shows, what it writes, what it leaves alone, and how it behaves
// when another program changed the entry or holds the file locked.

#include "BookTestKit.h"
#include "core/common/StoreMessages.h"
#include "store/SqlStatement.h"
#include "tests/support/MsgResponder.h"

using namespace bookkit;

namespace
{
const QStringList captions{"שם", "טלפון 1", "טלפון 2", "כתובת", "דוא\"ל", "הערה"};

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
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

void fillIn(BookEntryDialog& d, const QStringList& values)
{
    for (int i = 0; i < 5; ++i)
        retype(lineBox(d, i), values.value(i));
    retype(noteBox(d), values.value(5));
}
} // namespace

class TestBookDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
};

void TestBookDialog::addWritesAllSixFields_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("all six") << QStringList{"רותי",          "03-5550000",       "054-1234567",
                                            "הרצל 10, חיפה", "ruti@example.org", "שורה\nשנייה"};
    QTest::newRow("name only") << QStringList{"Zeev", "", "", "", "", ""};
    QTest::newRow("quotes and markup are data")
        << QStringList{"O'Brien \"Bob\"", "'; DROP TABLE my_phone; --", "", "<b>x</b>", "", ""};
}

void TestBookDialog::addWritesAllSixFields()
{
    QFETCH(QStringList, typed);
    MsgResponder msg;
    Book b(QList<QStringList>{{"אבי", "1"}});
    const DialogRun run = runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        QCOMPARE(d.position(), -1);
        QCOMPARE(dialogTitle(d)->text(), QStringLiteral("הוספת שם חדש"));
        QStringList shownCaptions;
        for (QLabel* l : dialogCaptions(d))
            shownCaptions << l->text();
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(fieldsOf(d), QStringList(6, QString()));
        fillIn(d, typed);
        QCOMPARE(fieldsOf(d), typed);
        okButton(d)->click();
    });
    QVERIFY(run.shown);
    QVERIFY(!run.leftOpen);
    QVERIFY(msg.seen().isEmpty());
    QCOMPARE(b.stored(), (QList<QStringList>{{"אבי", "1", "", "", "", ""}, typed}));
    // Empty boxes are stored as empty text, not as missing values.
    SqlStatement st(b.store.other(),
                    QStringLiteral("SELECT count(*) FROM my_phone WHERE phone1 IS NULL OR phone2 IS NULL "
                                   "OR address IS NULL OR email IS NULL OR note IS NULL"));
    QVERIFY(st.step());
    QCOMPARE(st.integer(0), 0);
    // The window filled its list again: the new name is there, nothing is chosen.
    QVERIFY(listNames(b.w()).contains(typed.at(0)));
    QCOMPARE(chosenName(b.w()), QString());
    QVERIFY(detailsEmpty(b.w()));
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
    QCOMPARE(listNames(b.w()), (QStringList{"דוד", "דוד"}));
    QCOMPARE(b.stored().size(), 2);
    QCOMPARE(b.stored().at(1).mid(0, 2), (QStringList{"דוד", "2"}));
}

void TestBookDialog::editShowsAndChangesTheChosenEntry()
{
    const QList<QStringList> rows{{"משה", "1", "2", "3", "4", "5"},
                                  {"אבי", "6", "7", "8", "9", "הערה\nארוכה"}};
    Book b(rows);
    clickRow(b.w(), rowOf(b.w(), "משה"));
    const DialogRun run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QCOMPARE(d.position(), 0);
        QCOMPARE(dialogTitle(d)->text(), QStringLiteral("עריכת שם קיים"));
        QCOMPARE(fieldsOf(d), rows.at(0));
        retype(lineBox(d, 2), "050-9999999");
        retype(noteBox(d), "");
        okButton(d)->click();
    });
    QVERIFY(run.shown && !run.leftOpen);
    QCOMPARE(b.stored(), (QList<QStringList>{{"משה", "1", "050-9999999", "3", "4", ""}, rows.at(1)}));
    QCOMPARE(chosenName(b.w()), QString());
    QVERIFY(detailsEmpty(b.w()));
}

void TestBookDialog::okWithEmptyName_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("adding") << false;
    QTest::newRow("editing, name cleared") << true;
}

void TestBookDialog::okWithEmptyName()
{
    QFETCH(bool, editing);
    MsgResponder msg;
    const QList<QStringList> rows{{"אבי", "1", "2", "3", "4", "5"}};
    Book b(rows);
    QCOMPARE(chosenName(b.w()), QStringLiteral("אבי"));
    const DialogRun run = runDialog(editing ? button(b.w(), "cmdEditData") : button(b.w(), "cmdAddData"),
                                    [&](BookEntryDialog& d) {
                                        retype(lineBox(d, 0), "");
                                        retype(lineBox(d, 1), "777");
                                        okButton(d)->click();
                                    });
    QVERIFY(run.shown);
    QVERIFY(!run.leftOpen); // closed by OK
    QVERIFY(msg.seen().isEmpty());
    QCOMPARE(b.stored(), rows);
    // The list was still filled again.
    QCOMPARE(chosenName(b.w()), QString());
    QVERIFY(detailsEmpty(b.w()));
}

void TestBookDialog::cancelWritesNothingAndKeepsTheChoice()
{
    const QList<QStringList> rows{{"אבי", "1", "2", "3", "4", "5"}};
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
            QCOMPARE(e->maxLength(), 40);
            e->setFocus();
            typeText(e, QString(45, QLatin1Char('x')));
            QCOMPARE(e->text().size(), 40);
        }
        // The note: several lines, 140 characters in all, line breaks included.
        NoteEdit* note = noteBox(d);
        note->setFocus();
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
    QApplication::setActiveWindow(&b.host);
    runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QApplication::setActiveWindow(&d);
        QCOMPARE(QApplication::focusWidget(), lineBox(d, 0));
        // By the keyboard, from box to box, in index order.
        QTest::keyClick(lineBox(d, 0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lineBox(d, 1));
        QTRY_COMPARE(lineBox(d, 1)->selectedText(), QStringLiteral("03-1234567"));
        for (int i = 1; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), noteBox(d));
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
    DialogRun run =
        runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) { okButton(d)->click(); });
    QVERIFY(!run.shown);
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    QCOMPARE(listNames(b.w()), QStringList{"בני"});

    // Another program changes the record the entry stands for.
    msg.clear();
    clickRow(b.w(), 0);
    b.store.execOther(QStringLiteral("UPDATE my_phone SET name = 'גיל' WHERE name = 'בני'"));
    run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) { okButton(d)->click(); });
    QVERIFY(!run.shown);
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    QCOMPARE(b.stored(), (QList<QStringList>{{"גיל", "2", "", "", "", ""}}));
    QCOMPARE(listNames(b.w()), QStringList{"גיל"});
    QCOMPARE(chosenName(b.w()), QString());
}

void TestBookDialog::editRefusedWhenTheEntryChangedWhileOpen()
{
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    const DialogRun run = runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        retype(lineBox(d, 1), "mine");
        b.store.execOther(QStringLiteral("UPDATE my_phone SET phone1 = 'theirs' WHERE name = 'בני'"));
        okButton(d)->click();
    });
    QVERIFY(run.shown && !run.leftOpen);
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    QCOMPARE(b.stored().at(1), (QStringList{"בני", "theirs", "", "", "", ""}));
    clickRow(b.w(), rowOf(b.w(), "בני"));
    QCOMPARE(details(b.w()).at(0), QStringLiteral("theirs"));
}

void TestBookDialog::editReachesTheEntryAfterAnotherWasAdded()
{
    // Records added by another program land after the existing ones, so positions hold.
    MsgResponder msg;
    Book b({{"אבי", "1"}, {"בני", "2"}});
    clickRow(b.w(), rowOf(b.w(), "בני"));
    b.store.insert(QStringLiteral("my_phone"), {{"אבי", "3"}});
    runDialog(button(b.w(), "cmdEditData"), [&](BookEntryDialog& d) {
        QCOMPARE(lineBox(d, 0)->text(), QStringLiteral("בני"));
        retype(lineBox(d, 1), "22");
        okButton(d)->click();
    });
    QVERIFY(msg.seen().isEmpty());
    QCOMPARE(b.stored(),
             (QList<QStringList>{
                 {"אבי", "1", "", "", "", ""}, {"בני", "22", "", "", "", ""}, {"אבי", "3", "", "", "", ""}}));
}

void TestBookDialog::failedWriteKeepsTheDialogAndTheTyping()
{
    MsgResponder msg;
    Book b(QList<QStringList>{{"אבי", "1"}});
    const QStringList typed{"נועה", "02-1", "", "", "noa@example.org", "הערה"};
    const DialogRun run = runDialog(button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
        fillIn(d, typed);
        {
            // Another program holds the file locked for longer than the store waits.
            auto other = SqlCipherStore::open(b.store.path(), appinfo::storePassword);
            other->exec("BEGIN EXCLUSIVE");
            okButton(d)->click();
            other->exec("ROLLBACK");
        }
        QCOMPARE(msg.texts().size(), 1);
        QVERIFY2(msg.texts().at(0).contains(QLatin1String("locked")), qPrintable(msg.texts().at(0)));
        QVERIFY(d.isVisible());
        QCOMPARE(fieldsOf(d), typed);
        QCOMPARE(b.stored().size(), 1);
        // Once the file is free, the same OK writes.
        okButton(d)->click();
        QVERIFY(!d.isVisible());
    });
    QVERIFY(run.shown && !run.leftOpen);
    QCOMPARE(msg.texts().size(), 1);
    QCOMPARE(b.stored(), (QList<QStringList>{{"אבי", "1", "", "", "", ""}, typed}));
    QCOMPARE(listNames(b.w()), (QStringList{"אבי", "נועה"}));
}

QTEST_MAIN(TestBookDialog)
#include "test_book_dialog.moc"
