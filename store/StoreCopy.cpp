#include "store/StoreCopy.h"

#include <QStringDecoder>

namespace storecopy
{

namespace
{
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// The bytes of the value at index, as the source stores them.
QByteArray storedBytes(const TableRows& rows, qsizetype index)
{
    const auto raw = rows.storedBytes.constFind(index);
    return raw != rows.storedBytes.cend() ? *raw : rows.values.at(index).toUtf8();
}

// What a text field that holds only UTF-8 without NUL keeps of the bytes: bytes that are not
// UTF-8 become U+FFFD, NUL characters are left out, a leading byte-order mark stays.
QByteArray heldForm(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decode(bytes);
    text.remove(QChar(0));
    return text.toUtf8();
}

// The key a record is named by in the list of changes.
QString keyOf(const TableRows& rows, qsizetype record)
{
    const int keyField = schema::directory::Number; // the phone book's name has the same index
    static_assert(int(schema::directory::Number) == int(schema::phonebook::Name));
    return rows.values.at(record * rows.fieldCount + keyField);
}

// Rows as the target will hold them: each value's exact bytes, or its held form (listed).
TableRows forTarget(const TableRows& source, schema::Table table, const Store& target,
                    QList<ValueChange>& changes)
{
    TableRows rows = source;
    for (qsizetype i = 0; i < rows.values.size(); ++i) {
        const QByteArray bytes = storedBytes(source, i);
        if (target.keepsExactly(bytes))
            continue;
        ValueChange change;
        change.table = table;
        change.record = i / rows.fieldCount + 1;
        change.key = keyOf(source, i / rows.fieldCount);
        change.field = int(i % rows.fieldCount);
        change.nulLeftOut = bytes.contains('\0');
        change.bytesReplaced = !QUtf8StringView(bytes).isValidUtf8();
        changes.append(change);
        const QByteArray held = heldForm(bytes);
        rows.values.set(i, QString::fromUtf8(held));
        if (held.startsWith(byteOrderMark))
            rows.storedBytes.insert(i, held);
        else
            rows.storedBytes.remove(i);
    }
    return rows;
}
} // namespace

QString describe(const ValueChange& change)
{
    QStringList what;
    if (change.nulLeftOut)
        what << QStringLiteral("its NUL characters would be left out");
    if (change.bytesReplaced)
        what << QStringLiteral("its bytes that are not UTF-8 would become U+FFFD");
    return QStringLiteral("%1, record %2 (%3), %4: %5")
        .arg(schema::tableName(change.table))
        .arg(change.record)
        .arg(change.key, schema::fieldNames(change.table)[std::size_t(change.field)],
             what.join(QStringLiteral(", ")));
}

Counts recordsIn(Store& store)
{
    Counts counts{};
    for (std::size_t i = 0; i < std::size(schema::allTables); ++i)
        counts[i] = store.readTable(schema::allTables[i], {}).rowids.size();
    return counts;
}

Outcome copy(Store& source, Store& target, const Options& options)
{
    if (target.isReadOnly())
        throw StoreError(StoreError::Kind::ReadOnly,
                         QStringLiteral("%1 can only be read").arg(target.location()));
    auto tx = target.beginTransaction();
    // Another copy (or desk) writing to the target waits until this one ends, so a target found
    // empty here is still empty when the records go in.
    for (schema::Table table : schema::allTables)
        target.excludeOtherWriters(table);
    if (!options.replace) {
        for (qsizetype n : recordsIn(target)) {
            if (n > 0)
                throw StoreError(QStringLiteral("%1 already holds records; nothing was copied (replace them "
                                                "with --replace)")
                                     .arg(target.location()));
        }
    }
    Outcome outcome;
    for (std::size_t i = 0; i < std::size(schema::allTables); ++i) {
        const schema::Table table = schema::allTables[i];
        const TableRows rows = forTarget(source.readTable(table, {}), table, target, outcome.changes);
        if (!outcome.changes.isEmpty() && !options.allowChanges)
            continue; // every change is listed; nothing is written
        if (options.replace)
            target.removeAll(table);
        target.insertRecords(table, rows);
        outcome.counts[i] = rows.rowids.size();
    }
    if (!outcome.changes.isEmpty() && !options.allowChanges)
        return outcome; // the transaction rolls back
    tx->commit();
    outcome.copied = true;
    return outcome;
}

} // namespace storecopy
