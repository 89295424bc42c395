#pragma once
// The reports read straight from the store, without a window: the directory lists as the
// directory window shows them on opening (in number order) and the phone book in its
// alphabetical order. The command line and the phone book window print these.

#include "core/printing/ReportPlan.h"

class Store;

namespace storereports
{

enum class Kind { Extensions, Lines, PhoneBook };

// The directory list of listKind (0 extensions, 1 outside lines) in number order, with the
// directory window's headings, widths and alignments. Throws StoreError.
ReportTable directoryTable(Store& store, int listKind);

// The phone book in its Hebrew alphabetical order: name, telephone 1, telephone 2, e-mail,
// and a second line with the address and note of the entries that have them.
// Throws StoreError.
ReportTable phoneBookTable(Store& store);
// The same report of the given records (the phone book's fields, in their stored order), in
// the order given.
ReportTable phoneBookTable(const QList<QStringList>& records);

ReportTable tableFor(Store& store, Kind kind);

} // namespace storereports
