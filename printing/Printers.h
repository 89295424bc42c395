#pragma once
// The system's printers as the program sees them: their device names in the system's order,
// the system default, and the program's current printer, which starts as the system default
// and then stays the printer last chosen for a report until the program ends.
//
// Tests can replace the installed printers by a list of their own; a job on such a printer is
// written as a PDF file named after the printer, so that the test can see which one was used.

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <memory>

namespace printers
{

// True when the system offers at least one printer.
bool anyInstalled();

// Device names of the installed printers, in the order in which the system lists them.
QStringList installed();
// Device name of the system's default printer, empty when there is none.
QString systemDefault();

// The program's current printer (the system default until a report has been printed).
QString current();
void setCurrent(const QString& deviceName);

// A paint device that prints on the named printer: each painter begun on it is one print
// job, ended (sent to the printer) when the painter ends.
std::unique_ptr<QPagedPaintDevice> openDevice(const QString& deviceName);

// A PDF file as a paged device: A4, positions measured from the sheet's corner.
std::unique_ptr<QPagedPaintDevice> openPdf(const QString& path);

// Test seam: a list of printers in place of the installed ones, the default among them, and
// the folder in which a job on printer "NAME" is written as "NAME.pdf". Resets the current
// printer so that it starts again as the default.
void setTestPrinters(const QStringList& names, const QString& defaultName, const QString& pdfFolder);
// Back to the system's printers; the current printer starts again as the default.
void clearTestPrinters();
// The file a job on the named test printer is written to.
QString testPdfPath(const QString& deviceName);

} // namespace printers
