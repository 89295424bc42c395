// The print preview and the PDF file offered by the printer choice: the preview shows as many
// pages as the printer gets and prints from there or goes back, the PDF file is written where
// the user names it (through the file dialog) with its title and searchable Hebrew text, and
// both work without any printer installed.

#include "printing/DirectoryReport.h"
#include "printing/PreviewPages.h"
#include "printing/PrintPreviewDialog.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/printing/GridFixture.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/OpenedUrls.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
// Looks a child up by object name and type, and ends the whole test run with qFatal when none is
// found, so callers can use the pointer without a null check.
template <class T> T* control(const QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control \"%s\" of the wanted type", name);
    return found;
}

// Both are registered as test printers in init, with the second as the default, so a report
// printed without choosing a printer is expected in twoPrinters.at(1)'s test PDF.
const QStringList twoPrinters = {QStringLiteral("Office_Laser"), QStringLiteral("Hall_Inkjet")};

// Runs act on the modal dialog of type T that comes up, again while it stays open (a file
// dialog may still be reading its folder the first time), for at most ten seconds.
template <class T> void whenShown(std::function<void(T*)> act)
{
    // Callers set this up before the click that opens the dialog, because that click returns only
    // once the modal dialog has closed; until then the ticks are served by the dialog's own event
    // loop. The timer has no parent and frees itself with deleteLater when it stops.
    auto* timer = new QTimer;
    timer->setInterval(50);
    // Shared, so the count outlives each copy of the lambda and falls across calls: 200 ticks of
    // 50 ms make the ten seconds.
    auto tries = std::make_shared<int>(200);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        // When the budget runs out the timer stops and frees itself even if no dialog came, so a
        // test that never shows the dialog leaves no timer running.
        if (--*tries < 0) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        // No modal widget, or one of another type, means waiting for the next tick.
        auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        act(dlg);
        // The timer stops only once act has closed the dialog; if act left it open, act runs again
        // on the next tick.
        if (!dlg->isVisible()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Types the whole path into the file dialog's name box, as a user may.
void typeFileName(QFileDialog* files, const QString& path)
{
    // The name box is found by the object name "fileNameEdit", so a missing box fails the test
    // here instead of typing nowhere.
    auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    // Set whole: typed key by key, the name box's completion would pop up a list of the other
    // temporary folders that share the name's beginning and take the keys that follow.
    nameBox->setText(path);
}

// Returns the output of the pdfinfo tool run on the file; tests search it for the title and the
// page size.
QString pdfInfo(const QString& pdf)
{
    return pdftools::run(QStringLiteral("pdfinfo"), {pdf});
}
} // namespace

class TestPreviewAndPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void previewHasThePrintedPages_data();
    void previewHasThePrintedPages();
    void previewNavigatesAndZooms();
    void printFromPreview_data();
    void printFromPreview();
    void saveThroughFileDialog();
    void cancelledSaveWritesNothing();
    void unwritableFileIsNamed();
    void withoutPrinter();
    void paperFollowsPrinter_data();
    void paperFollowsPrinter();

private:
    // Builds a grid with the given number of records and turns it into the report table that the
    // dialogs print.
    ReportTable table(int records)
    {
        FlexGrid grid;
        gridfixture::setUp(grid, QStringLiteral("שלוחה מס"), records);
        return reportTableOf(grid);
    }
    // Created once for the test object; the test printers write their PDFs into it and the saved
    // files go there too.
    QTemporaryDir m_dir;
};

void TestPreviewAndPdf::init()
{
    // Removing each printer's old output makes the QFile::exists checks see only what the current
    // test printed.
    printers::setTestPrinters(twoPrinters, twoPrinters.at(1), m_dir.path());
    for (const QString& p : twoPrinters)
        QFile::remove(printers::testPdfPath(p));
}

void TestPreviewAndPdf::cleanup()
{
    // Also undoes the printer lists set inside withoutPrinter and paperFollowsPrinter.
    printers::clearTestPrinters();
}

void TestPreviewAndPdf::previewHasThePrintedPages_data()
{
    // At 29 records a page: 0 still gives one page for the frame, 30 spills one record to page 2,
    // and 88 = 3 × 29 + 1 needs a fourth.
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty list") << 0 << 1;
    QTest::newRow("29 records") << 29 << 1;
    QTest::newRow("30 records") << 30 << 2;
    QTest::newRow("88 records") << 88 << 4;
}

void TestPreviewAndPdf::previewHasThePrintedPages()
{
    QFETCH(int, records);
    QFETCH(int, pages);
    PrintPreviewDialog preview(table(records), twoPrinters.at(1));
    QCOMPARE(preview.pageCount(), pages);
    PrinterChoiceDialog dlg(table(records));
    // Printing without showing the dialog goes to the default printer, whose test output is the
    // PDF counted next.
    QVERIFY(dlg.printReport());
    QCOMPARE(pdftools::pageCount(printers::testPdfPath(twoPrinters.at(1))), preview.pageCount());
}

void TestPreviewAndPdf::previewNavigatesAndZooms()
{
    // 88 records make four pages, so three Next clicks reach the last one.
    PrintPreviewDialog preview(table(88), twoPrinters.at(1));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* pages = control<PreviewPages>(preview, "PreviewPages");
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(!control<QPushButton>(preview, "cmdPrevPage")->isEnabled());
    QTest::mouseClick(control<QPushButton>(preview, "cmdNextPage"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(preview, "cmdNextPage"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 3);
    QTest::mouseClick(control<QPushButton>(preview, "cmdNextPage"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 4);
    // Polled, as the button may be disabled only after the page change has been handled.
    QTRY_VERIFY(!control<QPushButton>(preview, "cmdNextPage")->isEnabled());
    QCOMPARE(control<QLabel>(preview, "lblPage")->text(), QStringLiteral("4 / 4"));
    QTest::mouseClick(control<QPushButton>(preview, "cmdPrevPage"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 3);
    // One step in and two steps out must leave the factor below where it began.
    const qreal before = pages->zoomFactor();
    QTest::mouseClick(control<QPushButton>(preview, "cmdZoomIn"), Qt::LeftButton);
    QVERIFY(pages->zoomFactor() > before);
    QTest::mouseClick(control<QPushButton>(preview, "cmdZoomOut"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(preview, "cmdZoomOut"), Qt::LeftButton);
    QVERIFY(pages->zoomFactor() < before);
}

void TestPreviewAndPdf::printFromPreview_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("printedAfter");
    QTest::newRow("print") << QStringLiteral("cmdPrint") << true;
    QTest::newRow("back") << QStringLiteral("cmdBack") << false;
}

void TestPreviewAndPdf::printFromPreview()
{
    QFETCH(QString, button);
    QFETCH(bool, printedAfter);
    // 40 records make two pages.
    PrinterChoiceDialog dlg(table(40));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Row 0 is Office_Laser, not the default, so a print must land in its PDF and make it current,
    // while Back must leave the default current.
    control<QListWidget>(dlg, "lstPrinter")->setCurrentRow(0);
    int previewPages = 0;
    whenShown<PrintPreviewDialog>([&](PrintPreviewDialog* preview) {
        previewPages = preview->pageCount();
        QTest::mouseClick(preview->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(dlg, "cmdPreview"), Qt::LeftButton);
    QCOMPARE(previewPages, 2);
    QCOMPARE(QFile::exists(printers::testPdfPath(twoPrinters.at(0))), printedAfter);
    QVERIFY(!QFile::exists(printers::testPdfPath(twoPrinters.at(1))));
    // Printing closes the printer choice; Back leaves it open.
    QCOMPARE(dlg.isVisible(), !printedAfter); // back returns to the printer choice
    if (printedAfter) {
        QCOMPARE(pdftools::pageCount(printers::testPdfPath(twoPrinters.at(0))), previewPages);
        QCOMPARE(printers::current(), twoPrinters.at(0));
    } else {
        QCOMPARE(printers::current(), twoPrinters.at(1));
    }
}

void TestPreviewAndPdf::saveThroughFileDialog()
{
    FlexGrid grid;
    gridfixture::setUp(grid, QStringLiteral("שלוחה מס"), 45);
    // The order expected below is read from the grid after this sort, so the PDF must follow the
    // list as sorted, not as the records were added.
    grid.sortOn(1, true);
    const QStringList order = gridfixture::numbersInOrder(grid);
    const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
    PrinterChoiceDialog dlg(reportTableOf(grid));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Types the full path and accepts by the slot's name, as Enter would.
    whenShown<QFileDialog>([path](QFileDialog* files) {
        typeFileName(files, path);
        QMetaObject::invokeMethod(files, "accept");
    });
    // The user is told where the file went, and opens its folder from there.
    MsgResponder answers;
    // The message about the saved file is answered with its open-folder choice.
    answers.queue(MsgResponder::PressOpenFolder);
    OpenedUrls opened;
    QTest::mouseClick(control<QPushButton>(dlg, "cmdSavePdf"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(path));
    QCOMPARE(answers.texts(),
             QStringList{QStringLiteral("הקובץ נשמר:\n") + QChar(0x2066) + path + QChar(0x2069)});
    // The folder holding the file is opened, not the file.
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
    for (const QString& p : twoPrinters)
        QVERIFY(!QFile::exists(printers::testPdfPath(p))); // no printer got a job
    // 45 records give 29 on the first page and 16 on the second.
    QCOMPARE(pdftools::pageCount(path), 2);
    // pdfinfo pads the label to a fixed column, so the spaces belong to the match.
    QVERIFY2(pdfInfo(path).contains(QStringLiteral("Title:           רשימת שלוחות/קווים")),
             qPrintable(pdfInfo(path)));
    // The Hebrew is text in logical order, and the records come in the list's order.
    const QString text = pdftools::text(path);
    QVERIFY(text.contains(QStringLiteral("רשימת שלוחות/קווים נכון לתאריך")));
    QVERIFY(text.contains(QStringLiteral("מכירות")));
    QStringList printedOrder;
    // Four-digit tokens that begin with 5; the word boundaries keep it from matching inside longer
    // runs of digits.
    const QRegularExpression numberToken(QStringLiteral("\\b5\\d\\d\\d\\b"));
    for (auto it = numberToken.globalMatch(text); it.hasNext();)
        printedOrder.append(it.next().captured());
    QCOMPARE(printedOrder, order);
}

void TestPreviewAndPdf::cancelledSaveWritesNothing()
{
    PrinterChoiceDialog dlg(table(10));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A folder of its own, so the listing below can show that no file of any name was written.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cancelled.pdf"));
    whenShown<QFileDialog>([path](QFileDialog* files) {
        typeFileName(files, path);
        files->reject();
    });
    QTest::mouseClick(control<QPushButton>(dlg, "cmdSavePdf"), Qt::LeftButton);
    QVERIFY(dlg.isVisible()); // back at the printer choice
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{});
}

void TestPreviewAndPdf::unwritableFileIsNamed()
{
    // The subfolders do not exist, so the save must fail.
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/list.pdf"));
    MsgResponder answers;
    PrinterChoiceDialog dlg(table(10));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(!dlg.saveAsPdf(path));
    // The failure message names the path it could not write.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("ההדפסה נכשלה\n") + path});
    QVERIFY(!QFile::exists(path));
    // After the failure the dialog still works, and a save to a writable path then succeeds.
    QVERIFY(control<QPushButton>(dlg, "cmdSavePdf")->isEnabled()); // the program goes on
    QVERIFY(dlg.saveAsPdf(m_dir.filePath(QStringLiteral("then.pdf"))));
}

void TestPreviewAndPdf::withoutPrinter()
{
    // No printers and no default.
    printers::setTestPrinters({}, QString(), m_dir.path());
    PrinterChoiceDialog dlg(table(30));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // With no printer, printing is off but preview and PDF saving stay on.
    QVERIFY(!control<QPushButton>(dlg, "cmdOK")->isEnabled());
    QVERIFY(control<QPushButton>(dlg, "cmdPreview")->isEnabled());
    QVERIFY(control<QPushButton>(dlg, "cmdSavePdf")->isEnabled());
    // Starts true and previewPages starts at 0, so the checks fail if the preview never came up.
    bool printOffered = true;
    int previewPages = 0;
    whenShown<PrintPreviewDialog>([&](PrintPreviewDialog* preview) {
        printOffered = preview->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isEnabled();
        previewPages = preview->pageCount();
        preview->reject();
    });
    QTest::mouseClick(control<QPushButton>(dlg, "cmdPreview"), Qt::LeftButton);
    QVERIFY(!printOffered);
    // 30 records make two pages.
    QCOMPARE(previewPages, 2);
    const QString path = m_dir.filePath(QStringLiteral("alone.pdf"));
    QVERIFY(dlg.saveAsPdf(path));
    QCOMPARE(pdftools::pageCount(path), previewPages);
}

void TestPreviewAndPdf::paperFollowsPrinter_data()
{
    // The paper is passed as an int; pdfinfo writes the size's name in brackets after the page
    // dimensions, which is what is searched for.
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("A4") << int(QPageSize::A4) << QStringLiteral("(A4)");
    QTest::newRow("Letter") << int(QPageSize::Letter) << QStringLiteral("(letter)");
}

void TestPreviewAndPdf::paperFollowsPrinter()
{
    QFETCH(int, paper);
    QFETCH(QString, pageSize);
    // The default printer now reports this paper, and the PDF is expected to take it.
    printers::setTestPrinters(twoPrinters, twoPrinters.at(1), m_dir.path(), QPageSize::PageSizeId(paper));
    const QString path = m_dir.filePath(QStringLiteral("paper.pdf"));
    PrinterChoiceDialog dlg(table(5));
    QVERIFY(dlg.saveAsPdf(path));
    const QString info = pdfInfo(path);
    QVERIFY2(info.contains(pageSize), qPrintable(info));
    // The footer stays on the sheet.
    QVERIFY(pdftools::text(path).contains(QStringLiteral("PAGE NUMBER : 1")));
}

QTEST_MAIN(TestPreviewAndPdf)
#include "test_preview_and_pdf.moc"
