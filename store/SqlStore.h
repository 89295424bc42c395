#pragma once
// What the two SQL backends share: nested transactions, the check that every table and field
// of the schema is there, and the shape of each write (insert, insert-unique, change, delete)
// around the backend's own statements. A backend supplies the statements; the rules about
// joining the caller's transaction and about records that changed since they were read live
// here once.

#include "store/Store.h"

class SqlStore : public Store
{
public:
    bool containsText(schema::Table table, int field, const QString& text) override;
    void insert(schema::Table table, const QStringList& values) override;
    bool insertUnique(schema::Table table, const QStringList& values, int keyField) override;
    void update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                const QStringList& values) override;
    void remove(schema::Table table, const RecordIdentity& record) override;
    void removeAll(schema::Table table) override;
    std::unique_ptr<StoreTransaction> beginTransaction() override;

protected:
    SqlStore() = default;

    // True while a transaction of the caller (or of a write) is open.
    bool inTransaction() const { return m_openTransactions > 0; }

    // The fields of a table as the store holds them, in stored order; empty when the table is
    // missing.
    virtual QStringList storedFieldNames(const QString& table) = 0;
    // Throws StoreError naming the first table or field of the schema the store lacks, or the
    // first of extraFields (the backend's own columns) a table lacks.
    void requireTables(const QStringList& extraFields = {});

    // The backend's statements. Each runs inside a transaction opened here.
    virtual void beginWork() = 0;
    virtual void commitWork() = 0;
    // Never throws: called while a failure is on its way out.
    virtual void rollbackWork() noexcept = 0;
    virtual void insertRecord(schema::Table table, const QStringList& values) = 0;
    virtual bool holdsText(schema::Table table, int field, const QString& text) = 0;
    // Makes a second writer adding the same key wait until this transaction ends, where the
    // backend's transactions do not already exclude each other.
    virtual void lockKey(schema::Table table, int keyField, const QString& key);
    // The number of records the statement changed: 1 while the record is as read.
    virtual qint64 updateRecord(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                                const QStringList& values) = 0;
    virtual qint64 removeRecord(schema::Table table, const RecordIdentity& record) = 0;
    virtual void removeRecords(schema::Table table) = 0;

    // A write transaction; the first one opened begins the backend's transaction, the others
    // join it, and only the outermost commit ends it.
    class Transaction : public StoreTransaction
    {
    public:
        explicit Transaction(SqlStore& db);
        ~Transaction() override;
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit() override;

    private:
        SqlStore& m_db;
        bool m_done = false;
    };

private:
    int m_openTransactions = 0;
};
