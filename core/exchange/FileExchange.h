#pragma once
// A list to or from a file chosen by name, the format taken from its ending: what the windows
// and the command line both call.

#include "core/exchange/Export.h"
#include "core/exchange/ImportPlan.h"

namespace exchange
{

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
// Empty when the file still holds the bytes the plan was made from; else the message to show.
QString checkSourceUnchanged(const ImportPlan& plan);

// The plan's file problem as a message naming the file (and its line).
QString problemText(const ImportPlan& plan);

} // namespace exchange
