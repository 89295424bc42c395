#pragma once
// The store as the windows see it: whole tables read in their natural order, and records
// added, changed and deleted by identity. A backend (the encrypted file, later a database
// server) implements this interface; nothing above it knows which one is open.
//
// Every write is committed on its own unless a transaction of the caller is open, in which
// case it becomes part of that transaction. Failures throw StoreError; a change or delete
// whose record is no longer what was read throws RecordChangedError and writes nothing.

#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/TableValues.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class ChangeFeed;

// What makes a record this record: its row number in the store and the field values read.
// A value whose stored bytes are not the text it reads as (bytes that are not UTF-8, a leading
// byte-order mark) is compared by those bytes, kept by field index.
struct RecordIdentity {
    qint64 rowid = -1;
    QStringList values;
    QHash<int, QByteArray> storedBytes;
    bool isValid() const { return rowid >= 0; }
    bool operator==(const RecordIdentity&) const = default;
};

// A whole table as read: for every record its row number and its fields in schema order.
struct TableRows {
    int fieldCount = 0;
    QList<qint64> rowids;
    TableValues values; // row-major, fieldCount values per record
    // The stored bytes of the few values that do not read back as the same bytes, by their
    // index into values.
    QHash<qsizetype, QByteArray> storedBytes;
};

// Called every few hundred records while a table is read; returning false stops the read,
// which then throws StoreError.
using ReadProgress = std::function<bool()>;

// A write transaction of the caller: rolled back unless committed before it goes away.
class StoreTransaction
{
public:
    virtual ~StoreTransaction() = default;
    virtual void commit() = 0;
};

// What a store kept in one file can do besides: name its file and copy itself, while open, to
// the day's backup beside it.
class StoreFile
{
public:
    virtual ~StoreFile() = default;
    virtual QString filePath() const = 0;
    // The day's backup when it is due: a consistent copy, then the oldest backups pruned.
    // Returns the new backup's path, or empty when none was due or betweenSteps (asked after
    // every few pages) returned false. Throws StoreError. May run on another thread while the
    // store is used; the store must stay open until it returns.
    virtual QString backUpIfDue(QDate today, int pagesPerStep, const std::function<bool()>& betweenSteps) = 0;
    // Copies the open store into targetPath (replacing a file there only once the copy is
    // whole), pagesPerStep pages at a time; false when betweenSteps returned false. Throws
    // StoreError.
    virtual bool copyTo(const QString& targetPath, int pagesPerStep,
                        const std::function<bool()>& betweenSteps) = 0;
    // A quick check of the file's integrity: false when it finds damage.
    virtual bool passesQuickCheck() = 0;
};

class Store
{
public:
    virtual ~Store() = default;

    // Where the store lives, to show: a file path or a server address without password.
    virtual QString location() const = 0;
    // The store's file, for backups; null for a store that is not one file (a database server
    // is backed up by its own administration).
    virtual StoreFile* file() { return nullptr; }
    // True when the store could be opened for reading only: every write will fail.
    virtual bool isReadOnly() const = 0;
    // True when the user's rights allow no write at all (a role that may only read the
    // server's tables): the windows then offer no change. A file that cannot be written says
    // so at the write instead, since that may change while the program runs.
    virtual bool deniesWrites() const { return false; }

    // Reads every record of the table in its natural order.
    virtual TableRows readTable(schema::Table table, const ReadProgress& progress) = 0;

    // Does any record now hold exactly this text in the field (compared as text)?
    virtual bool containsText(schema::Table table, int field, const QString& text) = 0;
    // Does an extension or an outside line with exactly this number exist now? Numbers are
    // compared as text: "012" is not "12".
    bool containsNumber(schema::Table table, const QString& number)
    {
        return containsText(table, schema::directory::Number, number);
    }
    // Is the record still there with the same values? Reads that one record only.
    virtual bool stillMatches(schema::Table table, const RecordIdentity& record) = 0;

    // Adds a record (values in schema order, missing ones empty).
    virtual void insert(schema::Table table, const QStringList& values) = 0;
    // Adds many records (values in schema order) as one write, all or none. A server backend
    // sends them in large batches rather than one round trip each.
    virtual void insertAll(schema::Table table, const QList<QStringList>& records)
    {
        auto tx = beginTransaction();
        for (const QStringList& r : records)
            insert(table, r);
        tx->commit();
    }
    // Adds every record of rows (read from another store) as one write, all or none; a value
    // with stored bytes of its own (TableRows::storedBytes) is written with exactly those bytes.
    virtual void insertRecords(schema::Table table, const TableRows& rows) = 0;
    // Would a text field keep exactly these bytes? The file keeps any bytes; a server's text
    // keeps neither a NUL character nor bytes that are not UTF-8.
    virtual bool keepsExactly(QByteArrayView bytes) const
    {
        (void)bytes;
        return true;
    }
    // Adds the record only when no record holds the same text in keyField; the check and the
    // insert are one transaction. Returns false, writing nothing, on a match.
    virtual bool insertUnique(schema::Table table, const QStringList& values, int keyField) = 0;
    // Sets the given fields of the record; RecordChangedError when it is no longer as read.
    // Fields not named are left exactly as stored.
    virtual void update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                        const QStringList& values) = 0;
    // Sets the given fields of the record as a dialog does: only the fields whose text differs
    // from the identity's are written, so a field left as it was keeps its stored bytes.
    // RecordChangedError when the record is no longer as read, even when nothing differs.
    void change(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                const QStringList& values);
    // Deletes the record under the same rule.
    virtual void remove(schema::Table table, const RecordIdentity& record) = 0;
    // Deletes every record of the table (moving a whole store over another).
    virtual void removeAll(schema::Table table) = 0;

    // Opens a transaction that the following writes join until it is committed or dropped.
    virtual std::unique_ptr<StoreTransaction> beginTransaction() = 0;
    // Inside the caller's open transaction: every other connection's write to the table waits
    // until the transaction ends (writers already at work are waited for first), so what is
    // read of the table meanwhile (the numbers it holds, whether it is empty) stays true up to
    // the commit. The file's write transaction already holds the whole file.
    virtual void excludeOtherWriters(schema::Table table) { (void)table; }

    // Reports changes that other programs make to the tables, where the backend learns of
    // them; null when it cannot. Asked on the user-interface thread, which then gets the news.
    virtual ChangeFeed* changeFeed() { return nullptr; }
};
