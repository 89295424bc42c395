/*
 * Gives a document its default PDF output and saves it as a file. savePdf writes through a
 * FileReplacement and commits only after writePdf has succeeded. It takes the file's error text
 * only when the document left none.
 */
#include "printing/PrintDocument.h"

#include "printing/DirectoryReport.h"
#include "printing/Printers.h"

#include "core/common/FileReplacement.h"

bool PrintDocument::writePdf(QIODevice& out, QString* error)
{
    // The writer is closed (the file finished) before the answer is given.
    std::unique_ptr<QPagedPaintDevice> pdf = printers::openPdf(&out, documentName());
    return print(*pdf, error);
}

bool TableDocument::print(QPagedPaintDevice& device, QString* error)
{
    return printDirectoryReport(device, m_table, error);
}

bool savePdf(PrintDocument& document, const QString& path, QString* error)
{
    FileReplacement file(path);
    const auto fail = [error, &file] {
        if (error && error->isEmpty())
            *error = file.errorString();
        return false;
    };
    if (!file.open())
        return fail();
    // A failed write returns before commit and leaves the document's own error in place.
    if (!document.writePdf(file.device(), error))
        return false;
    if (!file.commit())
        return fail();
    return true;
}
