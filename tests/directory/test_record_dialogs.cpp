// The add and edit dialogs driven through their real controls over a real store file: the
// checks in their order, what is stored, the captions by list kind, the typing limits.

#include "core/directory/RecordChecks.h"
#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "directory/EditRecordDialog.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"
#include "widgets/GridView.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace
{
// Marks a data row whose department box is left exactly as the add dialog filled it; any other
// value, including an empty one, is typed in after clearing the box, so "<default>" itself can
// never be tested as a department.
const QString keepDefault = QStringLiteral("<default>");

// Kind 1 maps to the lines table and every other kind to stations; callers pass 1 - kind to get
// the table that must stay untouched.
QString tableOf(int kind)
{
    return kind == 1 ? QStringLiteral("lines") : QStringLiteral("stations");
}
} // namespace

// Each slot that has a _data twin runs once per row added there, with the row's columns read back
// by QFETCH.
class TestRecordDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One row per input case; a row with an empty message expects the record to be added with
    // exactly the texts in its stored column.
    void addChecksInOrder_data();
    void addChecksInOrder();
    void addCaptionsAndProposedDepartment_data();
    void addCaptionsAndProposedDepartment();
    void proposedDepartmentSelectedOnFocus();
    void editShowsRecordAndSavesNameAndDepartment_data();
    void editShowsRecordAndSavesNameAndDepartment();
    void editChecks_data();
    void editChecks();
    void editKeepsLongStoredNameWhole();
    void editWritesUntouchedStoredTextBackWhole_data();
    void editWritesUntouchedStoredTextBackWhole();
    void numberShownAsPlainText_data();
    void numberShownAsPlainText();
    void editCancelWritesNothing();
    void okAndCancelArePictureButtonsWithNames();
};

// The rows pin the order of the checks as well as each check alone: an empty name is reported
// before a number holding a letter.
void TestRecordDialogs::addChecksInOrder_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("message");  // empty: the record is added
    QTest::addColumn<QString>("focusBox"); // box with the focus after the message
    QTest::addColumn<bool>("selected");    // its whole text selected
    QTest::addColumn<QStringList>("stored");

    // This is the department the add dialog proposes for the extension list; it matches the
    // department column of the extension row in addCaptionsAndProposedDepartment_data.
    const QString general = QStringLiteral("כללי");
    QTest::newRow("empty number") << ""
                                  << "Dana" << keepDefault << recordtexts::noNumber << "txtInput" << false
                                  << QStringList{};
    QTest::newRow("empty name") << "5"
                                << "" << keepDefault << recordtexts::noName << "txtName" << false
                                << QStringList{};
    QTest::newRow("empty department") << "5"
                                      << "Dana"
                                      << "" << recordtexts::noGroup << "txtGroup" << false << QStringList{};
    // On a number error the number box gets the focus with its whole text selected, while an empty
    // box only gets the focus.
    QTest::newRow("letter in number")
        << "12a"
        << "Dana" << keepDefault << recordtexts::digitsOnly << "txtInput" << true << QStringList{};
    QTest::newRow("empty name comes before a bad number")
        << "12a"
        << "" << keepDefault << recordtexts::noName << "txtName" << false << QStringList{};
    // 12 is already stored as an extension by addChecksInOrder; the line numbered 1 lives in
    // another table.
    QTest::newRow("number taken") << "12"
                                  << "Dana" << keepDefault << recordtexts::numberTaken << "txtInput" << true
                                  << QStringList{};
    // A leading space is refused as a non-digit, while spaces around a name are kept (see below),
    // so the number is never trimmed before checking.
    QTest::newRow("space in number") << " 7"
                                     << "Dana" << keepDefault << recordtexts::digitsOnly << "txtInput" << true
                                     << QStringList{};
    // Only ASCII 0-9 count as digits; QChar::isDigit would accept these Unicode digits, so the
    // check has to be narrower than that.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢") << "Dana" << keepDefault
                                         << recordtexts::digitsOnly << "txtInput" << true << QStringList{};
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << "Dana" << keepDefault
                                       << recordtexts::digitsOnly << "txtInput" << true << QStringList{};
    // The number is kept as text: 012 is not 12, so it is not taken, and the zero survives into
    // the store.
    QTest::newRow("leading zero is another number") << "012"
                                                    << "Dana" << keepDefault << ""
                                                    << "" << false << QStringList{"012", "Dana", general};
    // Eight characters is the number box's typing limit (checked as 8 in
    // addCaptionsAndProposedDepartment), so eight zeros fit exactly.
    QTest::newRow("eight zeros") << "00000000"
                                 << "Zero" << keepDefault << ""
                                 << "" << false << QStringList{"00000000", "Zero", general};
    // The ninth key press is dropped by the box's maxLength, so 123456789 is stored as 12345678;
    // the department Sales replaces the proposed one.
    QTest::newRow("ninth digit not taken") << "123456789"
                                           << "Nine"
                                           << "Sales"
                                           << ""
                                           << "" << false << QStringList{"12345678", "Nine", "Sales"};
    // A name or department of spaces only is refused like an empty one.
    QTest::newRow("name of spaces only")
        << "7"
        << "   " << keepDefault << recordtexts::noName << "txtName" << false << QStringList{};
    // A single space is enough to count as empty.
    QTest::newRow("department of spaces only")
        << "7"
        << "Dana"
        << " " << recordtexts::noGroup << "txtGroup" << false << QStringList{};
    // The emptiness test ignores spaces, yet the stored name is the typed text unchanged, spaces
    // included.
    QTest::newRow("spaces around a name stored as typed")
        << "7"
        << " Dana " << keepDefault << ""
        << "" << false << QStringList{"7", " Dana ", general};
    // The texts must reach the store character for character, so quotes, semicolons and comment
    // marks come back exactly as typed.
    QTest::newRow("quotes and semicolon stored literally")
        << "8"
        << "O'Hara \"x\"; DROP TABLE s;--"
        << "a'; --"
        << ""
        << "" << false << QStringList{"8", "O'Hara \"x\"; DROP TABLE s;--", "a'; --"};
    // A name in non-Latin script, stored and read back unchanged.
    QTest::newRow("Hebrew name") << "31" << QStringLiteral("שרה לוי") << keepDefault << ""
                                 << "" << false << QStringList{"31", QStringLiteral("שרה לוי"), general};
}

// Drives the whole add path: the main window's add button opens the dialog, the callback types and
// presses OK, and the outcome is judged from messages, focus and store rows.
void TestRecordDialogs::addChecksInOrder()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, message);
    QFETCH(QString, focusBox);
    QFETCH(bool, selected);
    QFETCH(QStringList, stored);

    // One extension and one line are stored first, so a taken number can be hit and the lines
    // table can be shown untouched at the end.
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"12", "Existing", "X"}});
    ts.insert(QStringLiteral("lines"), {{"1", "Line", "Y"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Created before any click, so it answers and records every message box shown while the dialog
    // runs.
    MsgResponder msg;
    bool stillOpen = false;
    QString focused, selectedText, focusedText;
    QStringList textsAfter;
    // The dialog only exists inside this callback, so everything about it after OK, such as
    // visibility, focus and texts, has to be captured here into the outer variables.
    auto seen = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
        kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), number);
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), name);
        // The department box starts filled with the proposal, so it is cleared first; typing alone
        // would append to the proposal.
        if (group != keepDefault) {
            kit::lineEdit(d, QStringLiteral("txtGroup"))->clear();
            kit::type(kit::lineEdit(d, QStringLiteral("txtGroup")), group);
        }
        // Reads back what the boxes really hold after the typing limits, not what was sent, so the
        // later comparison is not fooled by dropped keys.
        const QStringList typed{kit::lineEdit(d, QStringLiteral("txtInput"))->text(),
                                kit::lineEdit(d, QStringLiteral("txtName"))->text(),
                                kit::lineEdit(d, QStringLiteral("txtGroup"))->text()};
        kit::button(d, QStringLiteral("cmdOK"))->click();
        stillOpen = d->isVisible();
        // If the focus sits on a button rather than a line edit, focused stays empty and only a
        // failure row would notice.
        if (auto* box = qobject_cast<QLineEdit*>(d->focusWidget())) {
            focused = box->objectName();
            selectedText = box->selectedText();
            focusedText = box->text();
        }
        textsAfter = QStringList{kit::lineEdit(d, QStringLiteral("txtInput"))->text(),
                                 kit::lineEdit(d, QStringLiteral("txtName"))->text(),
                                 kit::lineEdit(d, QStringLiteral("txtGroup"))->text()};
        // A failed check keeps the user's texts as they were.
        if (stillOpen)
            QCOMPARE(textsAfter, typed);
    });
    // The callback is registered before this click, which is what opens the dialog.
    kit::button(w, QStringLiteral("cmdAddData"))->click();
    // Fails the test if the callback never ran, that is, if no add dialog was shown.
    QVERIFY(*seen);

    // On success the new record is expected after the existing one, as the last of two rows.
    const QList<QStringList> rows = ts.rows(QStringLiteral("stations"));
    if (message.isEmpty()) {
        QVERIFY(msg.texts().isEmpty());
        QVERIFY(!stillOpen);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.last(), stored);
        // The list was filled again and shows the new record.
        QVERIFY(kit::column(w, 0).contains(stored.at(0)));
    } else {
        QCOMPARE(msg.texts(), QStringList({message}));
        // An error message offers only an OK answer, no cancel.
        QVERIFY(!msg.seen().at(0).cancelVisible);
        QVERIFY(stillOpen);
        QCOMPARE(focused, focusBox);
        // Selection is only checked on rows that expect it; an empty box has nothing to select.
        if (selected)
            QCOMPARE(selectedText, focusedText);
        // A refused record leaves the store exactly as it was seeded.
        QCOMPARE(rows, QList<QStringList>({{"12", "Existing", "X"}}));
    }
    // Adding to the extension list never writes into the lines table, whatever the outcome.
    QCOMPARE(ts.rows(QStringLiteral("lines")), QList<QStringList>({{"1", "Line", "Y"}}));
}

// Kind 0 is the extension list and kind 1 the line list; each kind has its own title, number
// caption and proposed department.
void TestRecordDialogs::addCaptionsAndProposedDepartment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("numberCaption");
    QTest::addColumn<QString>("department");
    QTest::newRow("extension") << 0 << QStringLiteral("הוספת שלוחה") << QStringLiteral("שלוחה")
                               << QStringLiteral("כללי");
    QTest::newRow("line") << 1 << QStringLiteral("הוספת קו") << QStringLiteral("מספר קו")
                          << QStringLiteral("קו בזק");
}

// Switching the list with its button before adding decides both the dialog's captions and the
// table the record lands in.
void TestRecordDialogs::addCaptionsAndProposedDepartment()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, numberCaption);
    QFETCH(QString, department);
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::listButton(w, kind)->click();
    QStringList captions;
    QList<int> limits;
    auto seen = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
        // Reads the four captions and the starting texts of the three boxes: the group box starts
        // with the proposal, the number and name boxes start empty.
        captions = QStringList{kit::label(d, QStringLiteral("lblKoteret"))->text(),
                               kit::label(d, QStringLiteral("lblNum"))->text(),
                               kit::label(d, QStringLiteral("lblName"))->text(),
                               kit::label(d, QStringLiteral("lblGroup"))->text(),
                               kit::lineEdit(d, QStringLiteral("txtGroup"))->text(),
                               kit::lineEdit(d, QStringLiteral("txtInput"))->text(),
                               kit::lineEdit(d, QStringLiteral("txtName"))->text()};
        // The add dialog limits number, name and department to 8, 30 and 30 characters.
        limits = {kit::lineEdit(d, QStringLiteral("txtInput"))->maxLength(),
                  kit::lineEdit(d, QStringLiteral("txtName"))->maxLength(),
                  kit::lineEdit(d, QStringLiteral("txtGroup"))->maxLength()};
        // The department is left alone, so the stored department proves which proposal the dialog
        // made.
        kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("40"));
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Forty"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(w, QStringLiteral("cmdAddData"))->click();
    QVERIFY(*seen);
    QCOMPARE(captions, QStringList({title, numberCaption, QStringLiteral("שם"), QStringLiteral("מחלקה"),
                                    department, QString(), QString()}));
    QCOMPARE(limits, QList<int>({8, 30, 30}));
    QCOMPARE(ts.rows(tableOf(kind)), QList<QStringList>({{"40", "Forty", department}}));
    // The other list's table stays empty.
    QVERIFY(ts.rows(tableOf(1 - kind)).isEmpty());
    // The store started empty, so the refilled list shows only the new name.
    QCOMPARE(kit::column(w, 1), QStringList({"Forty"}));
}

// The proposed department is selected whenever the box gains the focus, so that the first key
// typed replaces it.
void TestRecordDialogs::proposedDepartmentSelectedOnFocus()
{
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QString byTab, byClick, afterTyping;
    auto seen = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
        // Focus-in events only reach a widget of the active window, so the dialog is activated and
        // awaited first.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        kit::lineEdit(d, QStringLiteral("txtName"))->setFocus();
        // Tab from the name box is expected to land in the department box.
        QTest::keyClick(kit::lineEdit(d, QStringLiteral("txtName")), Qt::Key_Tab);
        QCoreApplication::processEvents();
        byTab = kit::lineEdit(d, QStringLiteral("txtGroup"))->selectedText();
        // The focus is moved away again so that the mouse click below is a fresh focus-in.
        kit::lineEdit(d, QStringLiteral("txtName"))->setFocus();
        QCoreApplication::processEvents();
        // A mouse press normally puts the cursor at the click point and drops any selection, so a
        // full selection afterwards shows that the dialog selects it on purpose.
        QTest::mouseClick(kit::lineEdit(d, QStringLiteral("txtGroup")), Qt::LeftButton, {},
                          QPoint(5, kit::lineEdit(d, QStringLiteral("txtGroup"))->height() / 2));
        QCoreApplication::processEvents();
        byClick = kit::lineEdit(d, QStringLiteral("txtGroup"))->selectedText();
        // Typing over the selection leaves only the new text, with no trace of the proposal.
        kit::type(kit::lineEdit(d, QStringLiteral("txtGroup")), QStringLiteral("Sales"));
        afterTyping = kit::lineEdit(d, QStringLiteral("txtGroup"))->text();
    });
    kit::button(w, QStringLiteral("cmdAddData"))->click();
    QVERIFY(*seen);
    QCOMPARE(byTab, QStringLiteral("כללי"));
    QCOMPARE(byClick, QStringLiteral("כללי"));
    QCOMPARE(afterTyping, QStringLiteral("Sales"));
    QVERIFY(ts.rows(QStringLiteral("stations")).isEmpty()); // closed without OK
}

// Edit captions differ from the add ones, including the number caption of the line kind.
void TestRecordDialogs::editShowsRecordAndSavesNameAndDepartment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("numberCaption");
    QTest::newRow("extension") << 0 << QStringLiteral("עריכת שלוחה") << QStringLiteral("שלוחה");
    QTest::newRow("line") << 1 << QStringLiteral("עריכת קו") << QStringLiteral("קו מספר");
}

// Opens the edit dialog on a chosen row, checks what it shows, changes name and department, and
// checks that only that row changes.
void TestRecordDialogs::editShowsRecordAndSavesNameAndDepartment()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, numberCaption);
    TempStore ts;
    // Stored out of number order: 30, 0101, 5.
    const QList<QStringList> before{{"30", "Avi", "A"}, {"0101", "Boaz", "B"}, {"5", "Gad", "C"}};
    ts.insert(tableOf(kind), before);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::listButton(w, kind)->click();
    // The list sorts by numeric value (5 < 30 < 101), not by stored order or by text.
    QCOMPARE(kit::column(w, 0), QStringList({"5", "30", "0101"}));
    // List rows count from 1; the third shown row is 0101, which is the second stored row.
    kit::chooseRow(w, 3); // 0101 Boaz, read at position 1
    QStringList shown;
    int openedPosition = -1;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        // position() is the zero-based index of the record in store order.
        openedPosition = d->position();
        // The number is shown in a label, not a box, so it cannot be edited; name and department
        // come in editable boxes.
        shown = QStringList{kit::label(d, QStringLiteral("lblKoteret"))->text(),
                            kit::label(d, QStringLiteral("lblNum"))->text(),
                            kit::label(d, QStringLiteral("LblDataFromList"))->text(),
                            kit::lineEdit(d, QStringLiteral("txtName"))->text(),
                            kit::lineEdit(d, QStringLiteral("txtGroup"))->text()};
        // Selecting all first makes the typed text replace the stored one instead of appending to
        // it.
        kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Zeev"));
        kit::lineEdit(d, QStringLiteral("txtGroup"))->selectAll();
        kit::type(kit::lineEdit(d, QStringLiteral("txtGroup")), QStringLiteral("Sales"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QCOMPARE(openedPosition, 1);
    QCOMPARE(shown, QStringList({title, numberCaption, "0101", "Boaz", "B"}));
    // Only the chosen row changes, and only its name and department; its number and place in the
    // store stay as they were.
    QCOMPARE(ts.rows(tableOf(kind)),
             QList<QStringList>({{"30", "Avi", "A"}, {"0101", "Zeev", "Sales"}, {"5", "Gad", "C"}}));
    // After the save the list is filled again, still in number order: 5, 30, 0101.
    QCOMPARE(kit::column(w, 1), QStringList({"Gad", "Avi", "Zeev"}));
}

// The spaces rows reuse the clear flags; the word spaces in their tag tells editChecks to type two
// spaces into the cleared box.
void TestRecordDialogs::editChecks_data()
{
    QTest::addColumn<bool>("clearName");
    QTest::addColumn<bool>("clearGroup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusBox");
    QTest::newRow("empty name") << true << false << recordtexts::noName << "txtName";
    QTest::newRow("empty department") << false << true << recordtexts::noGroup << "txtGroup";
    // With both boxes empty only the name message is shown, and the focus goes to the name box.
    QTest::newRow("both empty: name first") << true << true << recordtexts::noName << "txtName";
    QTest::newRow("name of spaces only") << true << false << recordtexts::noName << "txtName";
    QTest::newRow("department of spaces only") << false << true << recordtexts::noGroup << "txtGroup";
}

void TestRecordDialogs::editChecks()
{
    QFETCH(bool, clearName);
    QFETCH(bool, clearGroup);
    QFETCH(QString, message);
    QFETCH(QString, focusBox);
    // No column carries this flag, so renaming those data tags silently changes what the rows
    // test.
    const bool spaces = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("spaces"));
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 1);
    MsgResponder msg;
    bool stillOpen = false;
    QString focused;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        if (clearName)
            kit::lineEdit(d, QStringLiteral("txtName"))->clear();
        if (clearGroup)
            kit::lineEdit(d, QStringLiteral("txtGroup"))->clear();
        if (spaces) {
            // The spaces go into the name box when it was cleared, otherwise into the department
            // box.
            kit::type(kit::lineEdit(d, clearName ? QStringLiteral("txtName") : QStringLiteral("txtGroup")),
                      QStringLiteral("  "));
        }
        kit::button(d, QStringLiteral("cmdOK"))->click();
        stillOpen = d->isVisible();
        // A null focus widget is recorded as an empty name and fails the comparison.
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QCOMPARE(msg.texts(), QStringList({message}));
    QVERIFY(stillOpen);
    QCOMPARE(focused, focusBox);
    // A refused edit writes nothing.
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"1", "Avi", "A"}}));
}

// Stored texts longer than the edit dialog's typing limits, a name of 25 and a department of 34,
// must be shown and saved whole.
void TestRecordDialogs::editKeepsLongStoredNameWhole()
{
    TempStore ts;
    const QString longName = QStringLiteral("אברהם בן יעקב הכהן מנהריה"); // 25 characters
    // 34 characters, four past the department limit of 30.
    const QString longGroup = QString(34, QLatin1Char('g'));
    QCOMPARE(longName.size(), 25);
    ts.insert(QStringLiteral("stations"), {{"1", longName, longGroup}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 1);
    QString shownName, shownGroup, afterExtraKey;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        shownName = kit::lineEdit(d, QStringLiteral("txtName"))->text();
        shownGroup = kit::lineEdit(d, QStringLiteral("txtGroup"))->text();
        // A longer stored text may not grow by typing.
        kit::lineEdit(d, QStringLiteral("txtName"))->deselect();
        kit::lineEdit(d, QStringLiteral("txtName"))->end(false);
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("x"));
        afterExtraKey = kit::lineEdit(d, QStringLiteral("txtName"))->text();
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QCOMPARE(shownName, longName);
    QCOMPARE(shownGroup, longGroup);
    // The key was refused, and the stored name was neither cut nor grown.
    QCOMPARE(afterExtraKey, longName);
    // Pressing OK with nothing changed writes back the long texts unchanged.
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"1", longName, longGroup}}));

    // Once shortened, typing stops at twenty characters.
    kit::chooseRow(w, 1);
    QString typedName;
    seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        kit::lineEdit(d, QStringLiteral("txtName"))->clear();
        // Twenty-five keys are typed into the cleared box; only the first twenty are kept.
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QString(25, QLatin1Char('n')));
        typedName = kit::lineEdit(d, QStringLiteral("txtName"))->text();
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QCOMPARE(typedName, QString(20, QLatin1Char('n')));
    // Column 1 of the single stored row is the name.
    QCOMPARE(ts.rows(QStringLiteral("stations")).at(0).at(1), QString(20, QLatin1Char('n')));
}

// Each field is tested just under, at, just over and far over its edit limit: name at 19, 20, 21
// and 45, department at 29, 30, 31 and 55.
void TestRecordDialogs::editWritesUntouchedStoredTextBackWhole_data()
{
    QTest::addColumn<QString>("field"); // the stored field the user leaves alone
    QTest::addColumn<int>("length");
    // Typing limits: name 20, department 30.
    for (const auto& [field, limit] : {std::pair{"name", 20}, std::pair{"department", 30}}) {
        for (int length : {limit - 1, limit, limit + 1, limit + 25})
            QTest::newRow(qPrintable(QStringLiteral("%1 of %2").arg(QLatin1String(field)).arg(length)))
                << QString::fromLatin1(field) << length;
    }
}

// The field left alone must be shown and written back whole even past its limit, while the other
// field is really changed so that OK does save.
void TestRecordDialogs::editWritesUntouchedStoredTextBackWhole()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    const bool keepName = field == QLatin1String("name");
    // Hebrew letters and a trailing space, so that no character may be lost unseen.
    QString stored;
    // Builds the text one character at a time, with a space at every seventh place; for length 8
    // places 6 and 7 are spaces, the last one because of the overwrite below.
    for (int i = 0; stored.size() < length; ++i)
        stored += i % 7 == 6 ? QChar(u' ') : QChar(char16_t(u'א' + i % 22));
    // Forces a trailing space whatever the length, so a save that trims or cuts the end would
    // show.
    stored[stored.size() - 1] = QChar(u' ');
    QCOMPARE(stored.size(), length);
    TempStore ts;
    // The other field holds a short value, Avi or A, which the dialog replaces with New.
    const QStringList before{"1", keepName ? stored : QStringLiteral("Avi"),
                             keepName ? QStringLiteral("A") : stored};
    ts.insert(QStringLiteral("stations"), {before});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 1);
    QString shown;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        const QString kept = keepName ? QStringLiteral("txtName") : QStringLiteral("txtGroup");
        const QString changed = keepName ? QStringLiteral("txtGroup") : QStringLiteral("txtName");
        shown = kit::lineEdit(d, kept)->text();
        // Changing the other field makes the save real, so the untouched field goes through the
        // write path.
        kit::lineEdit(d, changed)->selectAll();
        kit::type(kit::lineEdit(d, changed), QStringLiteral("New"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    // The untouched text is shown complete, even beyond the typing limit.
    QCOMPARE(shown, stored);
    const QStringList after{"1", keepName ? stored : QStringLiteral("New"),
                            keepName ? QStringLiteral("New") : stored};
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({after}));
}

// Numbers holding markup are written straight into the store, past the add dialog's digit check,
// to see how the edit dialog shows them.
void TestRecordDialogs::numberShownAsPlainText_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("bold markup") << QStringLiteral("<b>12</b>");
    QTest::newRow("picture markup") << QStringLiteral("<img src=x>");
    QTest::newRow("entity") << QStringLiteral("&lt;7&gt;");
}

void TestRecordDialogs::numberShownAsPlainText()
{
    QFETCH(QString, number);
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{number, "Avi", "A"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 1);
    QString shown;
    // Starts as AutoText so that a label whose format was never read fails the PlainText check.
    Qt::TextFormat format = Qt::AutoText;
    int wanted = 0, needed = 0;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        QLabel* label = kit::label(d, QStringLiteral("LblDataFromList"));
        shown = label->text();
        format = label->textFormat();
        // Drawn as characters, the label needs the room of every one of them.
        wanted = label->sizeHint().width();
        needed = label->fontMetrics().horizontalAdvance(number);
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    // Shown character for character: never read as markup.
    QCOMPARE(shown, number);
    QCOMPARE(format, Qt::PlainText);
    // On failure the message gives both widths.
    QVERIFY2(wanted >= needed, qPrintable(QStringLiteral("%1 < %2").arg(wanted).arg(needed)));
}

// Cancel after typing a new name must leave the store, the list and the chosen row as they were.
void TestRecordDialogs::editCancelWritesNothing()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 1);
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Changed"));
        // cmdQuit is the cancel button.
        kit::button(d, QStringLiteral("cmdQuit"))->click();
    });
    // The fill count is read before the dialog opens, so any refill during editing would raise it.
    const int fills = w.fillCount();
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"1", "Avi", "A"}}));
    // Cancelled: the list is not read again and the row stays chosen.
    QCOMPARE(w.fillCount(), fills);
    QCOMPARE(w.chosenRow(), 1);
}

// Both dialogs must show OK and Cancel as pictures with no text, each with an accessible name
// standing for the missing text.
void TestRecordDialogs::okAndCancelArePictureButtonsWithNames()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QStringList found;
    // A failing QVERIFY here leaves only the lambda, but the test is still marked failed.
    const auto collect = [&](QPushButton* ok, QPushButton* quit) {
        for (QPushButton* b : {ok, quit}) {
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->icon().isNull());
            found << b->accessibleName();
        }
    };
    auto seenAdd = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
        collect(kit::button(d, QStringLiteral("cmdOK")), kit::button(d, QStringLiteral("cmdQuit")));
    });
    kit::button(w, QStringLiteral("cmdAddData"))->click();
    // The only row is chosen so that the edit button has a record to open.
    kit::chooseRow(w, 1);
    auto seenEdit = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        collect(kit::button(d, QStringLiteral("cmdOK")), kit::button(d, QStringLiteral("cmdQuit")));
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seenAdd && *seenEdit);
    // Order is add OK, add Cancel, then edit OK, edit Cancel; both dialogs use the same two names.
    QCOMPARE(found, QStringList({"אישור", "ביטול", "אישור", "ביטול"}));
}

// QTEST_MAIN builds the application object and runs every slot; the moc include is needed because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestRecordDialogs)
#include "test_record_dialogs.moc"
