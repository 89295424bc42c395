#pragma once
// Moves a whole store onto another (a file onto a database server, or back): every table is read
// from the source and written to the target in one transaction of the target, so the target
// ends with all of it or none of it. Every value arrives with exactly the bytes it has in the
// source, where the target can hold them.

#include "store/Store.h"

#include <array>

namespace storecopy
{

// The records copied, one count per table in schema order.
using Counts = std::array<qsizetype, std::size(schema::allTables)>;

// Records the target holds now, per table.
Counts recordsIn(Store& store);

// A value that the target cannot hold as the source stores it (a server's text keeps neither a
// NUL character nor bytes that are not UTF-8), and so would arrive changed.
struct ValueChange {
    schema::Table table = schema::Table::Extensions;
    qsizetype record = 0; // 1 for the first record, in the source's natural order
    QString key;          // the record's number (directory) or name (phone book), as read
    int field = 0;
    bool nulLeftOut = false;    // NUL characters are left out
    bool bytesReplaced = false; // bytes that are not UTF-8 become U+FFFD
};
// "extensions, record 3 (102), data_name: NUL left out" and the like.
QString describe(const ValueChange& change);

struct Options {
    bool replace = false;      // a target holding records has them removed; else it is refused
    bool allowChanges = false; // values the target cannot hold go in changed; else nothing is copied
};

struct Outcome {
    bool copied = false; // false: refused for the changes below, nothing written
    Counts counts{};
    QList<ValueChange> changes;
};

// Copies every table of source onto target. A target that holds records is refused (StoreError,
// nothing written) unless options.replace is set; then its records are removed in the same
// transaction. Values the target cannot hold exactly are listed in the outcome; unless
// options.allowChanges, nothing is then written.
Outcome copy(Store& source, Store& target, const Options& options);

} // namespace storecopy
