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

    void moveFirst() { m_pos = 0; }
    void move(int n) { m_pos += n; }
    void moveNext() { ++m_pos; }
    void moveTo(int position) { m_pos = position; }
    int position() const { return m_pos; }
    bool atRecord() const { return m_pos >= 0 && m_pos < recordCount(); }

    // A field of the current record as read at the fill; throws outside the records.
    QString field(int index) const;
    QStringList record() const;
    // Fields of the record at a position, without moving.
    QString fieldAt(int position, int index) const
    {
        return m_rows.values.at(position * m_rows.fieldCount + index);
    }
    QStringList recordAt(int position) const;
    // The row number read at this position (-1 once the record was deleted through this cursor).
    qint64 rowidAt(int position) const { return m_rows.rowids.at(position); }

    // Is the record at this position still in the store with the same values?
    bool stillMatches(int position) const;
    // The identity read at this position; invalid outside the records or once the record
    // was deleted through this cursor.
    RecordIdentity identityAt(int position) const;

    // Does any record of the store now hold exactly this text in the field?
    bool fileHasText(int field, const QString& text) const;

    // Adds a record with the given field values in schema order (missing ones empty).
    void addNew(const QStringList& values);
    // Adds the record only when no record holds the same text in keyField, as one transaction.
    // Returns false, writing nothing, on a match.
    bool addNewUnique(const QStringList& values, int keyField);
    // Changes the given fields of the current record; RecordChangedError when the record is no
    // longer what this cursor read.
    void update(const QList<int>& fields, const QStringList& values);
    // Deletes the current record under the same identity rule.
    void deleteCurrent();

private:
    void requireRecord() const;
    void requireField(int index) const;

    Store& m_store;
    schema::Table m_table;
    TableRows m_rows;
    int m_pos = 0;
};
