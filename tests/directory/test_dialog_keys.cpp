// Enter and Return in the directory's dialogs act on the button that has the focus: a focused
// cancel cancels, a focused OK confirms, a text box confirms through OK. Real key events reach
// the focused control after real Tab presses, and the store (or the printed file) is checked.

#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "directory/EditRecordDialog.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"

#include <QFile>
#include <QListWidget>
#include <QtTest>

namespace
{
// Moves the focus with the Tab key, from the dialog's first control, until the control named
// target has it. False when Tab never reaches it.
bool tabTo(QDialog* d, const QString& target)
{
    // Eight presses bound the walk, so a control outside the tab chain ends the loop with false
    // instead of looping forever. Both the name and hasFocus must match, because focusWidget names
    // the widget that would have the focus even while the window is not active.
    for (int presses = 0; presses < 8; ++presses) {
        QWidget* focused = d->focusWidget();
        if (focused && focused->objectName() == target && focused->hasFocus())
            return true;
        // The key goes to the focused control so that its own Tab handling moves the focus on.
        // With no focused widget, the dialog itself gets the key.
        QTest::keyClick(focused ? focused : d, Qt::Key_Tab);
        // Flushing events lets the focus change land before the next check reads focusWidget.
        QCoreApplication::processEvents();
    }
    return false;
}
} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enterActsOnTheFocusedControl_data();
    void enterActsOnTheFocusedControl();
};

void TestDialogKeys::enterActsOnTheFocusedControl_data()
{
    QTest::addColumn<QString>("dialog"); // add, edit, printer
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");  // objectName of the control Tab reaches
    QTest::addColumn<QString>("effect"); // confirmed, cancelled, nothing (the dialog stays open)

    const QList<QPair<const char*, int>> keys{{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    struct Row {
        const char* dialog;
        const char* focus;
        const char* effect;
    };
    const Row rows[] = {
        {"add", "txtName", "confirmed"},
        {"add", "txtGroup", "confirmed"},
        {"add", "cmdOK", "confirmed"},
        {"add", "cmdQuit", "cancelled"},
        {"edit", "txtName", "confirmed"},
        {"edit", "txtGroup", "confirmed"},
        {"edit", "cmdOK", "confirmed"},
        {"edit", "cmdQuit", "cancelled"},
        {"printer", "cmdOK", "confirmed"},
        {"printer", "cmdCancel", "cancelled"},
        // In the printer list the space bar prints; Enter leaves the choice open as before.
        {"printer", "lstPrinter", "nothing"},
    };
    // Each of the eleven dialog and control rows is crossed with Return and Enter, giving
    // twenty-two test rows named like "add, focus on cmdOK, Return".
    for (const Row& r : rows) {
        for (const auto& k : keys)
            QTest::newRow(
                qPrintable(QStringLiteral("%1, focus on %2, %3")
                               .arg(QLatin1String(r.dialog), QLatin1String(r.focus), QLatin1String(k.first))))
                << QString::fromLatin1(r.dialog) << k.second << QString::fromLatin1(r.focus)
                << QString::fromLatin1(r.effect);
    }
}

void TestDialogKeys::enterActsOnTheFocusedControl()
{
    QFETCH(QString, dialog);
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(QString, effect);

    TempStore ts;
    const QStringList printerNames{QStringLiteral("Office"), QStringLiteral("Hall")};
    // The test printers write into the TempStore folder, so the file printed for "Office" can be
    // looked for at the end.
    printers::setTestPrinters(printerNames, printerNames.at(0), ts.folder());
    // The guard clears the test printers on every exit, including a failed QVERIFY that returns
    // early.
    const auto restore = qScopeGuard([] { printers::clearTestPrinters(); });
    // One stored record gives the edit dialog a row to change and the final comparison a baseline.
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Message texts are collected so that a key which raised any message box fails the row.
    MsgResponder msg;

    bool reached = false;
    bool openAfterKey = false;
    int result = -1;
    // pressOn runs while the dialog is shown and only records into captured locals, because a
    // QVERIFY inside a lambda returns from the lambda alone. The real checks run after the dialog
    // has gone.
    const auto pressOn = [&](QDialog* d) {
        d->activateWindow();
        // The dialog must be the active window so that the Tab presses and the key act on a window
        // that holds the focus.
        QVERIFY(QTest::qWaitForWindowActive(d));
        reached = tabTo(d, focus);
        if (!reached)
            return;
        QTest::keyClick(d->focusWidget(), Qt::Key(key));
        QCoreApplication::processEvents();
        // Visibility after the key tells whether the key closed the dialog; result then says
        // whether it closed as accepted or rejected.
        openAfterKey = d->isVisible();
        result = d->result();
    };

    if (dialog == QLatin1String("add")) {
        auto seen = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
            // Number and name are filled first so that a confirm has a whole record to store. The
            // focus returns to txtInput so that tabTo starts from the first control.
            kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("40"));
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Forty"));
            kit::lineEdit(d, QStringLiteral("txtInput"))->setFocus();
            pressOn(d);
        });
        kit::button(w, QStringLiteral("cmdAddData"))->click();
        QVERIFY(*seen);
    } else if (dialog == QLatin1String("edit")) {
        kit::chooseRow(w, 1);
        auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
            // Selecting all before typing replaces the old name, so a confirm stores exactly
            // "Changed".
            kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Changed"));
            kit::lineEdit(d, QStringLiteral("txtName"))->setFocus();
            pressOn(d);
        });
        kit::button(w, QStringLiteral("cmdEditData"))->click();
        QVERIFY(*seen);
    } else {
        auto seen = kit::whenShown<PrinterChoiceDialog>([&](PrinterChoiceDialog* d) { pressOn(d); });
        kit::button(w, QStringLiteral("cmdPrint"))->click();
        QVERIFY(*seen);
    }
    QVERIFY2(reached, "Tab never reached the control");
    QVERIFY(msg.texts().isEmpty());

    // "nothing" rows require the dialog still open; every other row requires it closed with the
    // matching result.
    if (effect == QLatin1String("nothing")) {
        QVERIFY(openAfterKey);
    } else {
        QVERIFY(!openAfterKey);
        QCOMPARE(result,
                 effect == QLatin1String("confirmed") ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
    const bool confirmed = effect == QLatin1String("confirmed");
    QList<QStringList> stored{{"1", "Avi", "A"}};
    // No group was typed, so the added record carries the department text given here as its third
    // field.
    if (confirmed && dialog == QLatin1String("add"))
        stored << QStringList{"40", "Forty", QStringLiteral("כללי")};
    if (confirmed && dialog == QLatin1String("edit"))
        stored[0][1] = QStringLiteral("Changed");
    QCOMPARE(ts.rows(QStringLiteral("stations")), stored);
    // The PDF for the default printer "Office" exists only when the printer dialog was confirmed;
    // cancelled or open dialogs must leave no file.
    QCOMPARE(QFile::exists(printers::testPdfPath(printerNames.at(0))),
             confirmed && dialog == QLatin1String("printer"));
}

QTEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
