#pragma once
// The store as one encrypted database file: a single SQLCipher connection keyed with the
// program's password. All SQL of the file backend lives in this folder; every value is bound
// as a parameter and every table and field name comes from the schema.

#include "store/SqlStore.h"

struct sqlite3;

class SqlCipherStore : public SqlStore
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
    bool stillMatches(schema::Table table, const RecordIdentity& record) override;
    void insertRecords(schema::Table table, const TableRows& rows) override;

    // The fields of a table as the file stores them, in stored order.
    QStringList storedFieldNames(const QString& table) override;

    // Runs statements that take no parameters and return no rows.
    void exec(const char* sql);
    QString errorText() const;
    sqlite3* handle() const { return m_db; }

protected:
    void beginWork() override;
    void commitWork() override;
    void rollbackWork() noexcept override;
    void insertRecord(schema::Table table, const QStringList& values) override;
    bool holdsText(schema::Table table, int field, const QString& text) override;
    qint64 updateRecord(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                        const QStringList& values) override;
    qint64 removeRecord(schema::Table table, const RecordIdentity& record) override;
    void removeRecords(schema::Table table) override;

private:
    SqlCipherStore(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

    sqlite3* m_db;
    QString m_path;
};
