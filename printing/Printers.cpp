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
};

std::optional<TestPrinters>& testPrinters()
{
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
    if (!currentPrinter())
        currentPrinter() = systemDefault();
    return *currentPrinter();
}

void setCurrent(const QString& deviceName)
{
    currentPrinter() = deviceName;
}

std::unique_ptr<QPagedPaintDevice> openDevice(const QString& deviceName)
{
    if (testPrinters())
        return openPdf(testPdfPath(deviceName));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(deviceName);
    printer->setCreator(QStringLiteral("kvrdesk"));
    printer->setDocName(QStringLiteral("kvrdesk"));
    return printer;
}

std::unique_ptr<QPagedPaintDevice> openPdf(const QString& path)
{
    auto pdf = std::make_unique<QPdfWriter>(path);
    pdf->setCreator(QStringLiteral("kvrdesk"));
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return pdf;
}

void setTestPrinters(const QStringList& names, const QString& defaultName, const QString& pdfFolder)
{
    testPrinters() = TestPrinters{names, defaultName, pdfFolder};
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
    return QDir(folder).filePath(deviceName + QStringLiteral(".pdf"));
}

} // namespace printers
