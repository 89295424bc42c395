#include "store/StoreCopy.h"

namespace storecopy
{

Counts recordsIn(Store& store)
{
    Counts counts{};
    for (std::size_t i = 0; i < std::size(schema::allTables); ++i)
        counts[i] = store.readTable(schema::allTables[i], {}).rowids.size();
    return counts;
}

Counts copy(Store& source, Store& target, bool replace)
{
    if (target.isReadOnly())
        throw StoreError(QStringLiteral("%1 can only be read").arg(target.location()));
    auto tx = target.beginTransaction();
    // Another copy (or desk) writing to the target waits until this one ends, so a target found
    // empty here is still empty when the records go in.
    for (schema::Table table : schema::allTables)
        target.excludeOtherWriters(table);
    if (!replace) {
        for (qsizetype n : recordsIn(target)) {
            if (n > 0)
                throw StoreError(QStringLiteral("%1 already holds records; nothing was copied (replace them "
                                                "with --replace)")
                                     .arg(target.location()));
        }
    }
    Counts counts{};
    for (std::size_t i = 0; i < std::size(schema::allTables); ++i) {
        const schema::Table table = schema::allTables[i];
        const TableRows rows = source.readTable(table, {});
        if (replace)
            target.removeAll(table);
        QList<QStringList> records;
        records.reserve(rows.rowids.size());
        for (qsizetype r = 0; r < rows.rowids.size(); ++r)
            records.append(rows.values.mid(r * rows.fieldCount, rows.fieldCount));
        target.insertAll(table, records);
        counts[i] = rows.rowids.size();
    }
    tx->commit();
    return counts;
}

} // namespace storecopy
