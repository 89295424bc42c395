#include "store/Cursor.h"

Cursor::Cursor(Store& store, schema::Table table) : Cursor(store, table, {}) {}

Cursor::Cursor(Store& store, schema::Table table, const ReadProgress& progress)
    : m_store(store), m_table(table), m_rows(store.readTable(table, progress))
{
}

void Cursor::requireRecord() const
{
    if (!atRecord())
        throw StoreError(QStringLiteral("No current record."));
}

void Cursor::requireField(int index) const
{
    if (index < 0 || index >= m_rows.fieldCount)
        throw StoreError(QStringLiteral("Item not found in this collection."));
}

QString Cursor::field(int index) const
{
    requireRecord();
    requireField(index);
    return fieldAt(m_pos, index);
}

QStringList Cursor::recordAt(int position) const
{
    const int n = m_rows.fieldCount;
    return QStringList(m_rows.values.begin() + position * n, m_rows.values.begin() + (position + 1) * n);
}

QStringList Cursor::record() const
{
    requireRecord();
    return recordAt(m_pos);
}

RecordIdentity Cursor::identityAt(int position) const
{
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

bool Cursor::fileHasText(int field, const QString& text) const
{
    requireField(field);
    return m_store.containsText(m_table, field, text);
}

void Cursor::addNew(const QStringList& values)
{
    m_store.insert(m_table, values);
}

bool Cursor::addNewUnique(const QStringList& values, int keyField)
{
    requireField(keyField);
    return m_store.insertUnique(m_table, values, keyField);
}

void Cursor::update(const QList<int>& fields, const QStringList& values)
{
    requireRecord();
    for (int f : fields)
        requireField(f);
    const RecordIdentity id = identityAt(m_pos);
    if (!id.isValid())
        throw RecordChangedError();
    // Only fields whose text changed are written: an untouched field keeps its stored bytes.
    QList<int> changedFields;
    QStringList changedValues;
    for (int i = 0; i < fields.size(); ++i) {
        const QString value = i < values.size() ? values.at(i) : QString();
        if (value != id.values.at(fields.at(i))) {
            changedFields << fields.at(i);
            changedValues << value;
        }
    }
    if (changedFields.isEmpty()) {
        // Nothing to write, but the record must still be the one the list showed.
        if (!m_store.stillMatches(m_table, id))
            throw RecordChangedError();
        return;
    }
    m_store.update(m_table, id, changedFields, changedValues);
    // The cursor now holds what the store holds, so that a further change goes through.
    const qsizetype first = qsizetype(m_pos) * m_rows.fieldCount;
    for (int i = 0; i < changedFields.size(); ++i) {
        m_rows.values[first + changedFields.at(i)] = changedValues.at(i);
        m_rows.storedBytes.remove(first + changedFields.at(i));
    }
}

void Cursor::deleteCurrent()
{
    requireRecord();
    const RecordIdentity id = identityAt(m_pos);
    if (!id.isValid())
        throw RecordChangedError();
    m_store.remove(m_table, id);
    // The record is gone: no later write through this position can reach another one.
    m_rows.rowids[m_pos] = -1;
}
