#pragma once
// A cursor over one whole table in its natural (rowid) order. Opening it reads the table at
// once, so its record count is exact and its positions stay what the list showed. For every
// position it keeps the record's identity (rowid and the values read), and a change or delete
// through it reaches that record only while the file still holds it unchanged; otherwise it
// throws RecordChangedError and writes nothing. Every write is one committed transaction.

#include "directory/store/Database.h"

#include <QList>
#include <QStringList>
#include <functional>

// What makes a record this record: its rowid and the field values read at the fill.
struct RecordIdentity {
    qint64 rowid = -1;
    QStringList values;
    bool isValid() const { return rowid >= 0; }
    bool operator==(const RecordIdentity&) const = default;
};

class Cursor
{
public:
    // The tables of the store and their fields in stored order.
    static const QStringList& tableNames();
    static QStringList fieldsOf(const QString& table);

    Cursor(Database& db, const QString& table); // throws StoreError
    // As above; calls progress every few hundred records while reading, so that a long table
    // can let the user interface breathe. When progress returns false the read stops and
    // StoreError is thrown.
    Cursor(Database& db, const QString& table, const std::function<bool()>& progress);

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
    // The identity read at this position; invalid (rowid -1) outside the records or once the
    // record was deleted through this cursor.
    RecordIdentity identityAt(int position) const;

    // Does any record in the file now hold exactly this text in the field (compared as text,
    // character for character)?
    bool fileHasText(int fieldIndex, const QString& text) const;

    // Adds a record with the given field values in table order (missing ones empty).
    void addNew(const QStringList& values);
    // Adds the record only when no record of the file holds the same text in keyField; the
    // check and the insert are one transaction. Returns false, writing nothing, on a match.
    bool addNewUnique(const QStringList& values, int keyField);
    // Changes named fields of the current record; throws RecordChangedError when the record
    // is no longer what this cursor read.
    void update(const QStringList& names, const QStringList& values);
    // Deletes the current record under the same identity rule.
    void deleteCurrent();

private:
    void requireRecord() const;
    void read(const std::function<bool()>& progress);
    QString insertSql() const;
    // Inserts one record inside the caller's transaction.
    void insertRecord(const QStringList& values);
    QString textEqualsSql(int fieldIndex) const;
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
