#include "printing/PrintDocument.h"

#include "printing/DirectoryReport.h"
#include "printing/Printers.h"

#include <QFile>

bool PrintDocument::writePdf(const QString& path, QString* error)
{
    // The writer is closed (the file finished) before the answer is given.
    std::unique_ptr<QPagedPaintDevice> pdf = printers::openPdf(path, documentName());
    return print(*pdf, error);
}

bool TableDocument::print(QPagedPaintDevice& device, QString* error)
{
    return printDirectoryReport(device, m_table, error);
}

bool savePdf(PrintDocument& document, const QString& path, QString* error)
{
    const bool existed = QFile::exists(path);
    const bool ok = document.writePdf(path, error);
    if (!ok && !existed)
        QFile::remove(path);
    return ok;
}
