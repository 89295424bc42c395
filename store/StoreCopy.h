#pragma once
// Moves a whole store onto another (a file onto a database server, or back): every table is read
// from the source and written to the target in one transaction of the target, so the target
// ends with all of it or none of it.

#include "store/Store.h"

#include <array>

namespace storecopy
{

// The records copied, one count per table in schema order.
using Counts = std::array<qsizetype, std::size(schema::allTables)>;

// Records the target holds now, per table.
Counts recordsIn(Store& store);

// Copies every table of source onto target. A target that holds records is refused (StoreError,
// nothing written) unless replace is set; then its records are removed in the same transaction.
Counts copy(Store& source, Store& target, bool replace);

} // namespace storecopy
