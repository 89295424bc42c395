#pragma once
// The store on a PostgreSQL server, shared by every desk of the office. Connection settings
// follow the client library's own conventions (a connection URI or key=value string, service
// files, ~/.pgpass, PG* variables); a password is never kept by this program.
//
// Each table has the schema's text fields and a serial record number, the counterpart of the
// file's rowid. A trigger announces every change on a notification channel; the store listens
// once its change feed is asked for and passes on the changes made by other connections.
//
// When the server goes away, the operation that finds out fails with StoreError; the next
// operation connects again, so work goes on once the server is back.

#include "store/PgConnection.h"
#include "store/PgSchema.h"
#include "store/SqlStore.h"

class PgStore : public SqlStore
{
public:
    // The schema version this program writes; a database of a newer one is refused.
    static constexpr int schemaVersion = pgschema::version;

    // Connects and makes sure the database holds this program's tables, creating them on an
    // empty database. Throws StoreError naming the server (never the password).
    static std::unique_ptr<PgStore> connect(const QString& connectionString);

    QString location() const override { return m_conn.location(); }
    bool isReadOnly() const override { return m_readOnly; }
    bool deniesWrites() const override { return m_readOnly; }
    TableRows readTable(schema::Table table, const ReadProgress& progress) override;
    bool stillMatches(schema::Table table, const RecordIdentity& record) override;
    void insertAll(schema::Table table, const QList<QStringList>& records) override;
    void insertRecords(schema::Table table, const TableRows& rows) override;
    bool keepsExactly(QByteArrayView bytes) const override;
    void excludeOtherWriters(schema::Table table) override;
    ChangeFeed* changeFeed() override;

    // Runs statements that take no parameters; the rows they return are dropped.
    void exec(const QString& sql);

protected:
    QStringList storedFieldNames(const QString& table) override;
    void beginWork() override;
    void commitWork() override;
    void rollbackWork() noexcept override;
    void insertRecord(schema::Table table, const QStringList& values) override;
    bool holdsText(schema::Table table, int field, const QString& text) override;
    void lockKey(schema::Table table, int keyField, const QString& key) override;
    qint64 updateRecord(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                        const QStringList& values) override;
    qint64 removeRecord(schema::Table table, const RecordIdentity& record) override;
    void removeRecords(schema::Table table) override;

private:
    explicit PgStore(const QString& connectionString) : m_conn(connectionString) {}
    // Connects again when the connection was lost and no transaction of ours is open.
    void ensureConnected();
    // Runs a statement that only reads; it is tried once more on a new connection when the old
    // one turns out to be gone.
    PgResult read(const QString& sql, const QStringList& params = {});
    PgResult read(const QString& sql, const QList<QByteArray>& params);

    PgConnection m_conn;
    bool m_readOnly = false;
};
