#pragma once
// A fresh store for one test, open for the test's lifetime, and a second connection to it that
// plays another program (or another desk) working on it. The backend comes from the test run:
// an encrypted file in a temporary folder, or, when KVR_TEST_BACKEND is "postgresql", a new
// database on the test server whose socket folder KVR_TEST_PG_HOST names (dropped at the end).

#include "store/SqlCipherStore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class PgStore;

class TempStore
{
public:
    TempStore();  // creates the store and opens it
    ~TempStore(); // closes it (and drops a server database)

    // True when this run's stores live on the database server.
    static bool serverRun();

    bool onServer() const { return !m_database.isEmpty(); }
    QString folder() const { return m_dir.path(); }
    // The store file; only for a file store.
    QString path() const;
    // What opens this store again: the file's path or the server's connection string.
    QString location() const;
    Store& db() { return *m_db; }
    // The store of a file store, for what only a file does (backups, locking).
    SqlCipherStore& fileDb() { return dynamic_cast<SqlCipherStore&>(*m_db); }
    // What kvrdesk's --store takes for this store: the file, or a postgresql:// URI.
    QString storeOption() const;
    // A connection to the server database as a member of the staff's readers' group (made with
    // the administrator's script); only on the server.
    std::unique_ptr<Store> openAsReader();
    // Another connection of its own to the same store.
    std::unique_ptr<Store> openAnother() const;

    // Adds rows through the second connection (another program on the same store).
    void insert(const QString& table, const QList<QStringList>& rows);
    // Runs SQL through the second connection.
    void execOther(const QString& sql);
    // The same, where the file and the server need different SQL for the same change.
    void execOther(const QString& fileSql, const QString& serverSql);
    // All rows of a table, in record order, read through the second connection.
    QList<QStringList> rows(const QString& table);
    // The second connection, opened once on first use.
    Store& other();
    // The second connection of a file store, for what only a file does (locking it).
    SqlCipherStore& fileOther();

private:
    QTemporaryDir m_dir;
    QString m_database; // the server database, empty for a file store
    std::unique_ptr<Store> m_db;
    std::unique_ptr<Store> m_other;
};

// The schema table of the given stored name ("stations", "lines", "my_phone").
schema::Table tableNamed(const QString& name);

// Every record of a table as the store reads it, in its natural order.
QList<QStringList> recordsOf(Store& store, schema::Table table);

// Skips the rest of a test that is about the store file itself when the run is on the server.
#define SKIP_ON_SERVER(why)                                                                                  \
    do {                                                                                                     \
        if (TempStore::serverRun())                                                                          \
            QSKIP("only a store file: " why);                                                                \
    } while (false)
