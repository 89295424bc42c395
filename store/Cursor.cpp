/*
 * Reads a whole table into TableRows on construction and answers by position, values laid out
 * record after record so field f of position p sits at p * fieldCount + f. Writes go to the store
 * under the identity read at a position; a change then updates the cached text, and a delete marks
 * the row number -1.
 */
#include "store/Cursor.h"

Cursor::Cursor(Store& store, schema::Table table) : Cursor(store, table, {}) {}

Cursor::Cursor(Store& store, schema::Table table, const ReadProgress& progress)
    : m_store(store), m_table(table), m_rows(store.readTable(table, progress))
{
}

void Cursor::requireField(int index) const
{
    if (index < 0 || index >= m_rows.fieldCount)
        throw StoreError(QStringLiteral("Item not found in this collection."));
}

QStringList Cursor::recordAt(int position) const
{
    const int n = m_rows.fieldCount;
    // With 5 fields, position 2 takes values 10 to 14.
    return m_rows.values.mid(qsizetype(position) * n, n);
}

RecordIdentity Cursor::identityAt(int position) const
{
    // A row number of -1 marks a record deleted through this cursor and gives an invalid identity.
    if (position < 0 || position >= recordCount() || m_rows.rowids.at(position) < 0)
        return {};
    RecordIdentity id;
    id.rowid = m_rows.rowids.at(position);
    id.values = recordAt(position);
    if (!m_rows.storedBytes.isEmpty()) {
        const qsizetype first = qsizetype(position) * m_rows.fieldCount;
        for (int f = 0; f < m_rows.fieldCount; ++f) {
            const auto raw = m_rows.storedBytes.constFind(first + f);
            if (raw != m_rows.storedBytes.cend())
                id.storedBytes.insert(f, *raw);
        }
    }
    return id;
}

bool Cursor::stillMatches(int position) const
{
    const RecordIdentity id = identityAt(position);
    return id.isValid() && m_store.stillMatches(m_table, id);
}

void Cursor::changeAt(int position, const QList<int>& fields, const QStringList& values)
{
    // Every index is checked before the store is touched, so a bad one writes nothing.
    for (int f : fields)
        requireField(f);
    const RecordIdentity id = identityAt(position);
    m_store.change(m_table, id, fields, values);
    // The cursor now holds what the store holds, so that a further change goes through.
    const qsizetype first = qsizetype(position) * m_rows.fieldCount;
    for (int i = 0; i < fields.size(); ++i) {
        const qsizetype at = first + fields.at(i);
        const QString value = values.value(i);
        if (m_rows.values.at(at) != value) {
            m_rows.values.set(at, value);
            // The stored bytes no longer describe the new text, so they are dropped.
            m_rows.storedBytes.remove(at);
        }
    }
}

void Cursor::removeAt(int position)
{
    const RecordIdentity id = identityAt(position);
    if (!id.isValid())
        throw RecordChangedError();
    m_store.remove(m_table, id);
    // The record is gone: no later write through this position can reach another one.
    m_rows.rowids[position] = -1;
}
