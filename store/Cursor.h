#pragma once
// A cursor over one whole table in its natural order. Opening it reads the table at once, so
// its record count is exact and its positions stay what the list showed. For every position
// it keeps the record's identity (row number and the values read), and a change or delete
// through it reaches that record only while the store still holds it unchanged; otherwise it
// throws RecordChangedError and writes nothing.

#include "store/Store.h"

class Cursor
{
public:
    Cursor(Store& store, schema::Table table); // throws StoreError
    // As above; progress is called every few hundred records while reading, so that a long
    // table can let the user interface breathe.
    Cursor(Store& store, schema::Table table, const ReadProgress& progress);

    int fieldCount() const { return m_rows.fieldCount; }
    int recordCount() const { return int(m_rows.rowids.size()); }

    // A field of the record at a position, as read.
    QString fieldAt(int position, int index) const
    {
        return m_rows.values.at(qsizetype(position) * m_rows.fieldCount + index);
    }
    // The same field's bytes as stored, valid until the record is changed through this cursor.
    QByteArrayView fieldBytes(int position, int index) const
    {
        return m_rows.values.bytesAt(qsizetype(position) * m_rows.fieldCount + index);
    }
    // Every field of the record at a position, as read.
    QStringList recordAt(int position) const;
    // The row number read at this position (-1 once the record was deleted through this cursor).
    qint64 rowidAt(int position) const { return m_rows.rowids.at(position); }

    // Is the record at this position still in the store with the same values?
    bool stillMatches(int position) const;
    // The identity read at this position; invalid outside the records or once the record
    // was deleted through this cursor.
    RecordIdentity identityAt(int position) const;

    // Changes the given fields of the record at a position (only those whose text differs);
    // RecordChangedError when the record is no longer what this cursor read.
    void changeAt(int position, const QList<int>& fields, const QStringList& values);
    // Deletes the record at a position under the same identity rule.
    void removeAt(int position);

private:
    void requireField(int index) const;

    Store& m_store;
    schema::Table m_table;
    TableRows m_rows;
};
