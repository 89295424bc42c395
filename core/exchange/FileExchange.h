#pragma once
// A list to or from a file chosen by name, the format taken from its ending: what the windows
// and the command line both call.

#include "core/exchange/Export.h"
#include "core/exchange/ImportPlan.h"

#include <memory>
#include <optional>

namespace exchange
{

class CsvPlanner;

// Can this table be written to / read from this format?
bool canExport(schema::Table table, FileFormat format);
bool canImport(schema::Table table, FileFormat format);

// Writes the rows (in the order given) to path; empty on success, else a Hebrew message
// naming the file.
QString exportRows(schema::Table table, const QString& path, const QList<QStringList>& rows);

// Reads the file and plans its import (CSV, workbook or vCard by its name); a file that cannot be read
// or is of another format comes back as the plan's problem. The plan remembers a digest of
// the bytes read. Progress is told while the file is read and checked; ImportCancelled when
// it answers false.
// A workbook's sheet is the one named, or the first.
ImportPlan planImportFile(Store& store, schema::Table table, const QString& path,
                          const ColumnMapping* mapping = nullptr, const ImportProgress& progress = {},
                          const QString& sheet = {});
// Plans a file's import as planImportFile does, a piece at a time for a CSV file (other
// formats in one step), so that the rows planned so far can be shown while the rest is read.
class FilePlanner
{
public:
    FilePlanner(Store& store, schema::Table table, const QString& path,
                const ColumnMapping* mapping = nullptr, const QString& sheet = {});
    ~FilePlanner();
    FilePlanner(const FilePlanner&) = delete;
    FilePlanner& operator=(const FilePlanner&) = delete;

    // Plans more of the file into plan (the first step reads the file); false once the plan is
    // whole. Throws as planImportFile does.
    bool step(ImportPlan& plan, const ImportProgress& progress = {});
    // Steps until the plan has rows to show or is whole (a file refused as a whole is read to
    // its end); false once it is whole.
    bool stepToFirstRows(ImportPlan& plan, const ImportProgress& progress = {});
    bool finished() const { return m_finished; }

private:
    Store& m_store;
    schema::Table m_table;
    QString m_path;
    std::optional<ColumnMapping> m_mapping;
    QString m_sheet;
    std::unique_ptr<CsvPlanner> m_csv;
    bool m_finished = false;
};

// Empty when the file still holds the bytes the plan was made from; else the message to show.
QString checkSourceUnchanged(const ImportPlan& plan);

// The plan's file problem as a message naming the file (and its line).
QString problemText(const ImportPlan& plan);

} // namespace exchange
