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

#include "store/Store.h"

#include <QStringList>

struct pg_conn;
class QSocketNotifier;

class PgStore : public Store
{
public:
    // The schema version this program writes; a database of a newer one is refused.
    static constexpr int schemaVersion = 1;

    // Connects and makes sure the database holds this program's tables, creating them on an
    // empty database. Throws StoreError naming the server (never the password).
    static std::unique_ptr<PgStore> connect(const QString& connectionString);
    // True for "postgresql://..." and "postgres://..." locations.
    static bool isServerLocation(const QString& location);
    // True when the connection string carries a password.
    static bool carriesPassword(const QString& connectionString);

    ~PgStore() override;
    PgStore(const PgStore&) = delete;
    PgStore& operator=(const PgStore&) = delete;

    QString location() const override { return m_location; }
    bool isReadOnly() const override { return m_readOnly; }
    TableRows readTable(schema::Table table, const ReadProgress& progress) override;
    bool containsText(schema::Table table, int field, const QString& text) override;
    bool stillMatches(schema::Table table, const RecordIdentity& record) override;
    void insert(schema::Table table, const QStringList& values) override;
    void insertAll(schema::Table table, const QList<QStringList>& records) override;
    bool insertUnique(schema::Table table, const QStringList& values, int keyField) override;
    void update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                const QStringList& values) override;
    void remove(schema::Table table, const RecordIdentity& record) override;
    void removeAll(schema::Table table) override;
    std::unique_ptr<StoreTransaction> beginTransaction() override;
    void excludeOtherWriters(schema::Table table) override;
    ChangeFeed* changeFeed() override;

    // Runs statements that take no parameters; the rows they return are dropped.
    void exec(const QString& sql);

private:
    class Result;
    class Transaction;
    friend class Transaction;

    explicit PgStore(pg_conn* conn);
    // Connects again when the connection was lost and no transaction of ours is open.
    void ensureConnected();
    // Runs one statement with text parameters; throws StoreError when it fails.
    Result run(const QString& sql, const QStringList& params = {});
    // As run(), but a statement that only reads is tried once more on a new connection when the
    // old one turns out to be gone.
    Result read(const QString& sql, const QStringList& params = {});
    void setUpSchema();
    void checkWriteAccess();
    void listen();
    void takeNotifications();
    [[noreturn]] void fail(const QString& text);
    void insertRecord(schema::Table table, const QStringList& values);
    bool holdsText(schema::Table table, int field, const QString& text);

    pg_conn* m_conn;
    QString m_location;
    bool m_readOnly = false;
    int m_openTransactions = 0;
    ChangeFeed* m_feed = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    bool m_announceAll = false; // after connecting again: changes may have been missed
};
