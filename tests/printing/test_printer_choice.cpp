// The printer choice dialog on a list of printers given through the seam: its texts, which
// printer it preselects, the three ways of printing and cancel. Jobs land in PDF files named
// after the printer, so the printer actually used can be seen.

#include "printing/DirectoryReport.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/printing/GridFixture.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/MsgResponder.h"
#include "widgets/PictureButton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The dialog's control of that objectName; a missing one ends the run, naming the control.
template <class T> T* control(const QDialog& dlg, const char* name)
{
    // findChild searches the whole widget tree by objectName and type. qFatal aborts the entire
    // test binary, not just the current slot, so a renamed or retyped control stops every
    // remaining test.
    T* found = dlg.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("the printer choice has no control \"%s\" of the wanted type", name);
    return found;
}
QListWidget* printerList(const QDialog& dlg)
{
    return control<QListWidget>(dlg, "lstPrinter");
}

// The order matters: init makes the second name the system default. Tests that expect row 1
// preselected, and printers::current() equal to the second name, rely on it.
const QStringList threePrinters = {QStringLiteral("Office_Laser"), QStringLiteral("Hall_Inkjet"),
                                   QStringLiteral("Store_Room")};
} // namespace

class TestPrinterChoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void hasPrinter();
    void texts();
    void preselection_data();
    void preselection();
    void printingWays_data();
    void printingWays();
    void otherKeysOnlyMove();
    void cancelPrintsNothing();
    void failedJobIsReported();
    void failedChoiceLeavesPreviousPrinterCurrent();

private:
    // A job is detected only by the existence of that printer's PDF. Init deletes these files, so
    // a file found here was written by the running test.
    bool printed(const QString& printer) const { return QFile::exists(printers::testPdfPath(printer)); }
    // The directory lives as long as the test object, so every test writes into the same folder;
    // that is why init has to remove old PDFs.
    QTemporaryDir m_dir;
    FlexGrid* m_grid = nullptr;
};

void TestPrinterChoice::init()
{
    // Every test starts from three printers with the second as system default, writing into m_dir.
    // Tests that call setTestPrinters again change this only for themselves, because init runs
    // before each slot.
    printers::setTestPrinters(threePrinters, threePrinters.at(1), m_dir.path());
    for (const QString& p : threePrinters)
        QFile::remove(printers::testPdfPath(p));
    // A fresh grid of 30 records for each test; printingWays expects these 30 records to print on
    // two pages.
    m_grid = new FlexGrid;
    gridfixture::setUp(*m_grid, QStringLiteral("שלוחה מס"), 30);
}

void TestPrinterChoice::cleanup()
{
    delete m_grid;
    m_grid = nullptr;
    // Undoing the printer seam after each test keeps a later test, or the next data row, from
    // seeing this test's printer list or current printer.
    printers::clearTestPrinters();
}

void TestPrinterChoice::hasPrinter()
{
    QVERIFY(printers::anyInstalled());
    // An empty list with no default leaves the dialog nothing to preselect.
    printers::setTestPrinters({}, QString(), m_dir.path());
    QVERIFY(!printers::anyInstalled());
    PrinterChoiceDialog dlg(reportTableOf(*m_grid));
    QCOMPARE(printerList(dlg)->count(), 0);
    // With no row to print on, OK must not accept.
    QTest::mouseClick(control<QPushButton>(dlg, "cmdOK"),
                      Qt::LeftButton); // nothing to print on: nothing happens
    // result() of a dialog that was never finished is 0, which equals Rejected. So this shows that
    // the click did not accept.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestPrinterChoice::texts()
{
    PrinterChoiceDialog dlg(reportTableOf(*m_grid));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("CHOOSE PRINTER"));
    QCOMPARE(control<QLabel>(dlg, "Label1")->text(), QStringLiteral("רשימת המדפסות שלי"));
    QCOMPARE(control<QPushButton>(dlg, "cmdCancel")->toolTip(), QStringLiteral("בטל הדפסה"));
    // The buttons show no words, so the accessible names checked below are all a screen reader has
    // to announce.
    QVERIFY(control<QPushButton>(dlg, "cmdOK")->text().isEmpty());
    QVERIFY(control<QPushButton>(dlg, "cmdCancel")->text().isEmpty());
    QVERIFY(!control<QPushButton>(dlg, "cmdOK")->accessibleName().isEmpty());
    QVERIFY(!control<QPushButton>(dlg, "cmdCancel")->accessibleName().isEmpty());
    QStringList listed;
    for (int i = 0; i < printerList(dlg)->count(); ++i)
        listed.append(printerList(dlg)->item(i)->text());
    // The list keeps the order given to setTestPrinters; it is not sorted.
    QCOMPARE(listed, threePrinters); // the system's order
}

void TestPrinterChoice::preselection_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("systemDefault");
    QTest::addColumn<int>("chosen");
    QTest::newRow("default is the second") << threePrinters << threePrinters.at(1) << 1;
    QTest::newRow("no default: first") << threePrinters << QString() << 0;
    QTest::newRow("default not listed: first") << threePrinters << QStringLiteral("Gone") << 0;
    // Example: for A, B, A with default A, both row 0 and row 2 match, and row 2, the last, wins.
    QTest::newRow("same name twice: the last")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")} << QStringLiteral("A")
        << 2;
}

void TestPrinterChoice::preselection()
{
    QFETCH(QStringList, names);
    QFETCH(QString, systemDefault);
    QFETCH(int, chosen);
    printers::setTestPrinters(names, systemDefault, m_dir.path());
    PrinterChoiceDialog dlg(reportTableOf(*m_grid));
    // Preselection is checked right after construction, before the dialog is shown.
    QCOMPARE(printerList(dlg)->currentRow(), chosen);
}

void TestPrinterChoice::printingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK button") << QStringLiteral("ok");
    QTest::newRow("double click") << QStringLiteral("double click");
    QTest::newRow("space bar") << QStringLiteral("space");
}

void TestPrinterChoice::printingWays()
{
    QFETCH(QString, way);
    // Sorting first makes the report's number order follow the grid's shown order, which may
    // differ from the fill order.
    m_grid->sortOn(1, true);
    const QStringList order = gridfixture::numbersInOrder(*m_grid);
    {
        // The inner scope destroys the dialog before the files are checked and before a second
        // dialog is built.
        PrinterChoiceDialog dlg(reportTableOf(*m_grid));
        dlg.show();
        // Exposure is awaited so the mouse and key events reach a mapped window and visualItemRect
        // has a laid-out list.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(printerList(dlg)->currentRow(), 1);
        QListWidgetItem* third = printerList(dlg)->item(2);
        if (way == QLatin1String("ok")) {
            printerList(dlg)->setCurrentItem(third);
            QTest::mouseClick(control<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
        } else if (way == QLatin1String("double click")) {
            const QPoint at = printerList(dlg)->visualItemRect(third).center();
            QTest::mouseClick(printerList(dlg)->viewport(), Qt::LeftButton, {}, at);
            // The single click gives the press and release that begin a real double click;
            // mouseDClick then sends the second click.
            QTest::mouseDClick(printerList(dlg)->viewport(), Qt::LeftButton, {}, at);
        } else {
            printerList(dlg)->setFocus();
            QTest::keyClick(printerList(dlg), Qt::Key_Down);
            // Down from row 1 is checked before Space, so a failure points at navigation rather
            // than printing.
            QCOMPARE(printerList(dlg)->currentRow(), 2);
            QTest::keyClick(printerList(dlg), Qt::Key_Space);
        }
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
    }
    // One job on the third printer, none on the others.
    QVERIFY(printed(threePrinters.at(2)));
    QVERIFY(!printed(threePrinters.at(0)));
    QVERIFY(!printed(threePrinters.at(1)));
    const QString pdf = printers::testPdfPath(threePrinters.at(2));
    QCOMPARE(pdftools::pageCount(pdf), 2);
    // Only standalone four-digit tokens starting with 5 are collected, and they are compared with
    // numbersInOrder.
    const QRegularExpression numberToken(QStringLiteral("\\b5\\d\\d\\d\\b"));
    QStringList printedOrder;
    for (auto it = numberToken.globalMatch(pdftools::text(pdf)); it.hasNext();)
        printedOrder.append(it.next().captured());
    QCOMPARE(printedOrder, order);

    // The third printer stays the program's printer: the next showing chooses it.
    QCOMPARE(printers::current(), threePrinters.at(2));
    PrinterChoiceDialog again(reportTableOf(*m_grid));
    // The next dialog preselects the program's current printer rather than the system default,
    // which is row 1.
    QCOMPARE(printerList(again)->currentRow(), 2);
}

void TestPrinterChoice::otherKeysOnlyMove()
{
    PrinterChoiceDialog dlg(reportTableOf(*m_grid));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    printerList(dlg)->setFocus();
    // Up from the preselected row 1 lands on 0, and End moves to the last row, 2.
    QTest::keyClick(printerList(dlg), Qt::Key_Up);
    QCOMPARE(printerList(dlg)->currentRow(), 0);
    QTest::keyClick(printerList(dlg), Qt::Key_End);
    QCOMPARE(printerList(dlg)->currentRow(), 2);
    // Unlike Space, Return and a letter key neither print nor close the dialog.
    QTest::keyClick(printerList(dlg), Qt::Key_Return);
    QTest::keyClick(printerList(dlg), Qt::Key_A);
    QVERIFY(dlg.isVisible());
    for (const QString& p : threePrinters)
        QVERIFY(!printed(p));
    // Because nothing printed, the current printer is still the system default.
    QCOMPARE(printers::current(), threePrinters.at(1));
}

void TestPrinterChoice::cancelPrintsNothing()
{
    {
        PrinterChoiceDialog dlg(reportTableOf(*m_grid));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Choosing row 2 and then cancelling must not make that choice stick.
        printerList(dlg)->setCurrentRow(2);
        QTest::mouseClick(control<QPushButton>(dlg, "cmdCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }
    for (const QString& p : threePrinters)
        QVERIFY(!printed(p));
    QCOMPARE(printers::current(), threePrinters.at(1));
    PrinterChoiceDialog again(reportTableOf(*m_grid));
    QCOMPARE(printerList(again)->currentRow(), 1);
}

void TestPrinterChoice::failedJobIsReported()
{
    // A printer whose job cannot even start: the user is told, nothing claims success.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder"));
    // The output folder does not exist, so any job fails before a page is written.
    printers::setTestPrinters(threePrinters, threePrinters.at(1), nowhere);
    // Built before the dialog, the responder answers the failure message instead of letting it
    // block, and records its text.
    MsgResponder answers;
    PrinterChoiceDialog dlg(reportTableOf(*m_grid));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // printReport is called directly, so it prints on the preselected row 1 and must report
    // failure.
    QVERIFY(!dlg.printReport());
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("ההדפסה נכשלה")});
    QVERIFY(!QFile::exists(printers::testPdfPath(threePrinters.at(1))));
    // After a failure, OK is enabled again so the user can retry.
    QVERIFY(control<QPushButton>(dlg, "cmdOK")->isEnabled()); // the dialog is usable again
}

void TestPrinterChoice::failedChoiceLeavesPreviousPrinterCurrent()
{
    // A job on the third printer cannot be written: a folder stands where its file would go.
    QVERIFY(QDir().mkpath(printers::testPdfPath(threePrinters.at(2))));
    // The guard removes the directory even when a check returns early. Init's QFile::remove
    // deletes only files, so without the guard later tests would fail on this printer too.
    const auto removeFolder =
        qScopeGuard([] { QDir(printers::testPdfPath(threePrinters.at(2))).removeRecursively(); });
    MsgResponder answers;
    {
        PrinterChoiceDialog dlg(reportTableOf(*m_grid));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        printerList(dlg)->setCurrentRow(2);
        QTest::mouseClick(control<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    }
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("ההדפסה נכשלה")});
    // A failed job leaves the previous printer current, and the next dialog selects it again.
    QCOMPARE(printers::current(), threePrinters.at(1));
    PrinterChoiceDialog again(reportTableOf(*m_grid));
    QCOMPARE(printerList(again)->currentRow(), 1);
}

QTEST_MAIN(TestPrinterChoice)
#include "test_printer_choice.moc"
