#pragma once
// The store as one encrypted database file: a single SQLCipher connection keyed with the
// program's password. All SQL of the file backend lives in this folder; every value is bound
// as a parameter and every table and field name comes from the schema.

#include "store/Store.h"

struct sqlite3;

class SqlCipherStore : public Store
{
public:
    // Opens an existing store for reading and writing. Never creates, changes or truncates
    // the file: a missing file, a wrong password, a file that is not a store or one that
    // lacks a table or field throws StoreError with the store's text.
    static std::unique_ptr<SqlCipherStore> open(const QString& path, const QString& password);
    // Creates a new empty store with every table of the schema; throws when the file exists.
    static void createEmpty(const QString& path, const QString& password);

    ~SqlCipherStore() override;
    SqlCipherStore(const SqlCipherStore&) = delete;
    SqlCipherStore& operator=(const SqlCipherStore&) = delete;

    QString location() const override { return m_path; }
    bool isReadOnly() const override;
    TableRows readTable(schema::Table table, const ReadProgress& progress) override;
    bool containsText(schema::Table table, int field, const QString& text) override;
    bool stillMatches(schema::Table table, const RecordIdentity& record) override;
    void insert(schema::Table table, const QStringList& values) override;
    bool insertUnique(schema::Table table, const QStringList& values, int keyField) override;
    void update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                const QStringList& values) override;
    void remove(schema::Table table, const RecordIdentity& record) override;
    void removeAll(schema::Table table) override;
    std::unique_ptr<StoreTransaction> beginTransaction() override;

    // The fields of a table as the file stores them, in stored order.
    QStringList storedFieldNames(const QString& table) const;

    // Runs statements that take no parameters and return no rows.
    void exec(const char* sql);
    QString errorText() const;
    sqlite3* handle() const { return m_db; }

private:
    class Transaction;
    friend class Transaction;

    SqlCipherStore(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}
    void insertRecord(schema::Table table, const QStringList& values);
    bool holdsText(schema::Table table, int field, const QString& text);

    sqlite3* m_db;
    QString m_path;
    int m_openTransactions = 0; // a write inside the caller's transaction does not start its own
};
