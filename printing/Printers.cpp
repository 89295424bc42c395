/*
 * Answers printer questions either from the system through QPrinterInfo or, once setTestPrinters
 * has been called, from a stored test record. The program's current printer is a second stored
 * optional, which current() fills lazily from systemDefault and which setTestPrinters and
 * clearTestPrinters reset. Job devices, PDF writers and preview printers all come from here. A
 * test printer's job becomes a PDF file through openPdf, and PDF writers and PDF-style previews
 * share one margin-less portrait layout of paper().
 */
#include "printing/Printers.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace
{

struct TestPrinters {
    QStringList names;
    QString defaultName;
    QString folder;
    // A4 unless setTestPrinters is given another paper.
    QPageSize::PageSizeId paper = QPageSize::A4;
};

std::optional<TestPrinters>& testPrinters()
{
    // While this holds a value, installed, systemDefault, paper and openDevice answer from it
    // instead of from the system. Only setTestPrinters and clearTestPrinters change it.
    static std::optional<TestPrinters> t;
    return t;
}

// Empty until the program's current printer is first asked for or chosen.
std::optional<QString>& currentPrinter()
{
    static std::optional<QString> c;
    return c;
}

} // namespace

namespace printers
{

bool anyInstalled()
{
    return !installed().isEmpty();
}

QStringList installed()
{
    if (testPrinters())
        return testPrinters()->names;
    return QPrinterInfo::availablePrinterNames();
}

QString systemDefault()
{
    if (testPrinters())
        return testPrinters()->defaultName;
    return QPrinterInfo::defaultPrinterName();
}

QString current()
{
    // Filled once from systemDefault and then kept, even when empty. A later change of the system
    // default is not seen until setTestPrinters or clearTestPrinters resets it.
    if (!currentPrinter())
        currentPrinter() = systemDefault();
    return *currentPrinter();
}

void setCurrent(const QString& deviceName)
{
    currentPrinter() = deviceName;
}

std::unique_ptr<QPagedPaintDevice> openDevice(const QString& deviceName, const QString& documentName)
{
    // A job on a test printer is written to a PDF file named after that printer.
    if (testPrinters())
        return openPdf(testPdfPath(deviceName), documentName);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(deviceName);
    printer->setCreator(QStringLiteral("kvrdesk"));
    // An empty document name falls back to the program's name in the queue.
    printer->setDocName(documentName.isEmpty() ? QStringLiteral("kvrdesk") : documentName);
    return printer;
}

QPageSize::PageSizeId paper()
{
    if (testPrinters())
        return testPrinters()->paper;
    const QString name = current();
    if (name.isEmpty())
        return QPageSize::A4;
    // Only Letter or A4 is returned: any other default paper, and having no current printer, both
    // give A4.
    return QPrinterInfo::printerInfo(name).defaultPageSize().id() == QPageSize::Letter ? QPageSize::Letter
                                                                                       : QPageSize::A4;
}

namespace
{
std::unique_ptr<QPagedPaintDevice> setUpPdf(std::unique_ptr<QPdfWriter> pdf, const QString& title)
{
    pdf->setCreator(QStringLiteral("kvrdesk"));
    pdf->setTitle(title);
    // Portrait with no margins, so positions are measured from the sheet's corner.
    pdf->setPageLayout(QPageLayout(QPageSize(paper()), QPageLayout::Portrait, QMarginsF()));
    return pdf;
}
} // namespace

std::unique_ptr<QPagedPaintDevice> openPdf(const QString& path, const QString& title)
{
    return setUpPdf(std::make_unique<QPdfWriter>(path), title);
}

std::unique_ptr<QPagedPaintDevice> openPdf(QIODevice* out, const QString& title)
{
    return setUpPdf(std::make_unique<QPdfWriter>(out), title);
}

std::unique_ptr<QPrinter> openPreviewPrinter(const QString& deviceName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Gives the same layout as setUpPdf, so a preview of a PDF or test job matches its pages; a
    // real printer keeps its own paper and margins.
    if (testPrinters() || deviceName.isEmpty()) {
        // The pages of a PDF file: the sheet without margins.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setFullPage(true);
        printer->setPageLayout(QPageLayout(QPageSize(paper()), QPageLayout::Portrait, QMarginsF()));
    } else {
        printer->setPrinterName(deviceName);
    }
    return printer;
}

void setTestPrinters(const QStringList& names, const QString& defaultName, const QString& pdfFolder,
                     QPageSize::PageSizeId defaultPaper)
{
    testPrinters() = TestPrinters{names, defaultName, pdfFolder, defaultPaper};
    currentPrinter().reset();
}

void clearTestPrinters()
{
    testPrinters().reset();
    currentPrinter().reset();
}

QString testPdfPath(const QString& deviceName)
{
    const QString folder = testPrinters() ? testPrinters()->folder : QDir::tempPath();
    // For example, printer "Office" with folder F gives F/Office.pdf; without test printers the
    // system's temporary folder is used.
    return QDir(folder).filePath(deviceName + QStringLiteral(".pdf"));
}

} // namespace printers
