#pragma once
// Something the printer choice can print, preview and save as a PDF file: a list report or
// the guide booklet. Printing, the preview and the PDF file share one drawing code, print().

#include "core/printing/ReportPlan.h"

#include <QIODevice>
#include <QPagedPaintDevice>
#include <QString>
#include <memory>

class PrintDocument
{
public:
    virtual ~PrintDocument() = default;

    // The job's name in the printer queue and the title of a PDF file.
    virtual QString documentName() const = 0;

    // Prints the whole document on device as one job: begins a painter (starting the job),
    // draws every page and ends the painter (sending the job). False with a reason when the
    // device could not start or finish the job.
    virtual bool print(QPagedPaintDevice& device, QString* error = nullptr) = 0;

    // Writes the document as a PDF file into out (the paper of printers::openPdf). The default
    // prints on it; a document may add what the file format offers beyond the pages.
    virtual bool writePdf(QIODevice& out, QString* error = nullptr);
};

// A list report (the directory lists, the phone book) as a document.
class TableDocument : public PrintDocument
{
public:
    explicit TableDocument(ReportTable table) : m_table(std::move(table)) {}

    QString documentName() const override { return m_table.documentName; }
    bool print(QPagedPaintDevice& device, QString* error = nullptr) override;
    const ReportTable& table() const { return m_table; }

private:
    ReportTable m_table;
};

// Writes document as a PDF file at path. The file at path is replaced only once the new one is
// whole: a failure, or the program killed meanwhile, leaves it as it was (or not there).
bool savePdf(PrintDocument& document, const QString& path, QString* error = nullptr);
