#pragma once
// The system's printers as the program sees them: their device names in the system's order,
// the system default, and the program's current printer, which starts as the system default
// and then stays the printer last chosen for a report until the program ends.
//
// Tests can replace the installed printers by a list of their own; a job on such a printer is
// written as a PDF file named after the printer, so that the test can see which one was used.

#include <QIODevice>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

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
// documentName names the job in the printer's queue.
std::unique_ptr<QPagedPaintDevice> openDevice(const QString& deviceName, const QString& documentName = {});

// The paper of PDF files and of previews without a printer: Letter when the default paper of
// the program's current printer is Letter, A4 otherwise.
QPageSize::PageSizeId paper();

// A PDF file as a paged device: paper() without margins, positions measured from the sheet's
// corner; title is the document's title that PDF readers show.
std::unique_ptr<QPagedPaintDevice> openPdf(const QString& path, const QString& title = {});
// The same written into out, which must stay open until the device is gone.
std::unique_ptr<QPagedPaintDevice> openPdf(QIODevice* out, const QString& title = {});

// A printer for a print preview of a job on the named printer: the same paper and printable
// area as openDevice gives for it, or those of openPdf when the printer is a test printer or
// deviceName is empty (no printer installed).
std::unique_ptr<QPrinter> openPreviewPrinter(const QString& deviceName);

// Test seam: a list of printers in place of the installed ones, the default among them, and
// the folder in which a job on printer "NAME" is written as "NAME.pdf". Resets the current
// printer so that it starts again as the default.
void setTestPrinters(const QStringList& names, const QString& defaultName, const QString& pdfFolder,
                     QPageSize::PageSizeId defaultPaper = QPageSize::A4);
// Back to the system's printers; the current printer starts again as the default.
void clearTestPrinters();
// The file a job on the named test printer is written to.
QString testPdfPath(const QString& deviceName);

} // namespace printers
