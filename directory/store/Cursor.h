#pragma once
// A cursor over one whole table in its natural (rowid) order. Opening it reads the table at
// once, so its record count is exact and its positions stay what the list showed. For every
// position it keeps the record's identity (rowid and the values read), and a change or delete
// through it reaches that record only while the file still holds it unchanged; otherwise it
// throws RecordChangedError and writes nothing. Every write is one committed transaction.

#include "directory/store/Database.h"

#include <QList>
#include <QStringList>

class Cursor {
public:
    // The tables of the store and their fields in stored order.
    static const QStringList& tableNames();
    static QStringList fieldsOf(const QString& table);

    Cursor(Database& db, const QString& table); // throws StoreError

    const QString& table() const { return m_table; }
    const QStringList& fieldNames() const { return m_fields; }
    int recordCount() const { return int(m_rowids.size()); }

    void moveFirst() { m_pos = 0; }
    void move(int n) { m_pos += n; }
    void moveNext() { ++m_pos; }
    void moveTo(int position) { m_pos = position; }
    int position() const { return m_pos; }
    bool atRecord() const { return m_pos >= 0 && m_pos < recordCount(); }

    // Fields of the current record as read at the fill; a move beyond the records throws.
    QString field(int index) const;
    QString field(const QString& name) const;
    QStringList record() const;
    // Fields of the record at a position, without moving.
    QString fieldAt(int position, int index) const { return m_values.at(position * m_fields.size() + index); }
    qint64 rowidAt(int position) const { return m_rowids.at(position); }
    QStringList recordAt(int position) const;

    // Is the record at this position still in the file with the same rowid and values?
    bool stillMatches(int position) const;

    // Adds a record with the given field values in table order (missing ones empty).
    void addNew(const QStringList& values);
    // Changes named fields of the current record; throws RecordChangedError when the record
    // is no longer what this cursor read.
    void update(const QStringList& names, const QStringList& values);
    // Deletes the current record under the same identity rule.
    void deleteCurrent();

private:
    void requireRecord() const;
    QString identityClause() const;

    Database& m_db;
    QString m_table;
    QStringList m_fields;
    QList<qint64> m_rowids;
    QList<QString> m_values; // row-major, m_fields.size() values per record
    int m_pos = 0;
};

// Text that the store layer uses when a record vanished or changed under a list.
QString recordChangedText();
