/*
 * Gives each test its own empty store, either an encrypted file in a temporary folder or a new
 * PostgreSQL database, chosen once per run by KVR_TEST_BACKEND. The constructor fills m_database
 * only on the server, and every later method branches on that through onServer(). m_db is the
 * test's own connection, and other() lazily opens a second one that insert(), execOther() and
 * rows() all share. The destructor closes both connections before it drops a server database.
 */
#include "tests/support/TempStore.h"

#include "shell/AppInfo.h"
#include "store/PgRoles.h"
#include "store/PgStore.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace
{
// Empty when KVR_TEST_PG_HOST is unset; the constructor refuses a server run in that case.
QString serverFolder()
{
    return qEnvironmentVariable("KVR_TEST_PG_HOST");
}

QString serverDatabase(const QString& name)
{
    return QStringLiteral("host=%1 user=postgres dbname=%2").arg(serverFolder(), name);
}

// Runs one statement on the server's maintenance database.
void onMaintenance(const QString& sql)
{
    // CREATE and DROP DATABASE cannot run against the database they name, so these go through
    // "postgres". The connection lasts for this one statement only.
    PgStore::connect(serverDatabase(QStringLiteral("postgres")))->exec(sql);
}
} // namespace

// A linear search over schema::allTables; an unknown name throws StoreError rather than returning
// a default table.
schema::Table tableNamed(const QString& name)
{
    for (schema::Table t : schema::allTables) {
        if (schema::tableName(t) == name)
            return t;
    }
    throw StoreError(QStringLiteral("no such table: %1").arg(name));
}

bool TempStore::serverRun()
{
    // Only the exact value "postgresql" selects the server; unset or any other value means a file
    // store.
    return qEnvironmentVariable("KVR_TEST_BACKEND") == QLatin1String("postgresql");
}

TempStore::TempStore()
{
    if (serverRun()) {
        if (serverFolder().isEmpty())
            throw StoreError(QStringLiteral("KVR_TEST_PG_HOST names no server folder"));
        // One counter shared by every TempStore in the process. fetchAndAdd returns the old value,
        // so a process with pid 4242 makes kvr_test_4242_0, then kvr_test_4242_1. The pid keeps
        // test processes sharing one server apart.
        static QAtomicInt made;
        m_database = QStringLiteral("kvr_test_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(made.fetchAndAddRelaxed(1));
        onMaintenance(QStringLiteral("CREATE DATABASE %1").arg(m_database));
        m_db = PgStore::connect(location());
        // Returns early so the file branch is skipped; m_dir still exists but stays unused.
        return;
    }
    SqlCipherStore::createEmpty(path(), appinfo::storePassword);
    m_db = SqlCipherStore::open(path(), appinfo::storePassword);
}

TempStore::~TempStore()
{
    // Closes the second connection first, then the main one, both before the drop.
    m_other.reset();
    m_db.reset();
    if (onServer()) {
        try {
            // FORCE ends sessions still open on the database, such as connections from
            // openAnother() or openAsReader() that a test kept. Errors are only logged because a
            // destructor must not throw.
            onMaintenance(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        } catch (const StoreError& e) {
            qWarning("could not drop the test database: %s", qPrintable(e.text()));
        }
    }
}

QString TempStore::path() const
{
    return QDir(m_dir.path()).filePath(appinfo::storeFileName);
}

QString TempStore::location() const
{
    return onServer() ? serverDatabase(m_database) : path();
}

QString TempStore::storeOption() const
{
    if (!onServer())
        return path();
    // The socket folder is a path full of slashes, so it is percent-encoded for the URI query:
    // "/tmp/pg" becomes "%2Ftmp%2Fpg".
    return QStringLiteral("postgresql:///%1?host=%2&user=postgres")
        .arg(m_database, QString::fromLatin1(QUrl::toPercentEncoding(serverFolder())));
}

std::unique_ptr<Store> TempStore::openAnother() const
{
    // Each call opens a new connection that the caller owns, separate from both m_db and other().
    if (onServer())
        return PgStore::connect(location());
    return SqlCipherStore::open(path(), appinfo::storePassword);
}

std::unique_ptr<Store> TempStore::openAsReader()
{
    // The grant script runs first so that the readers role exists before the login role joins it.
    execOther(pgroles::grantScript());
    const QString reader = QStringLiteral("reader_%1").arg(m_database);
    // CREATE ROLE has no IF NOT EXISTS, so the DO block checks pg_roles first. Roles are shared
    // across the whole server, which is why the name carries the database's name.
    execOther(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN "
                             "CREATE ROLE %1 LOGIN IN ROLE %2; END IF; END $$")
                  .arg(reader, QLatin1String(pgroles::readers)));
    return PgStore::connect(
        QStringLiteral("host=%1 user=%2 dbname=%3").arg(serverFolder(), reader, m_database));
}

Store& TempStore::other()
{
    if (!m_other)
        m_other = openAnother();
    return *m_other;
}

SqlCipherStore& TempStore::fileOther()
{
    // A reference dynamic_cast throws std::bad_cast when the store is on the server.
    return dynamic_cast<SqlCipherStore&>(other());
}

void TempStore::insert(const QString& table, const QList<QStringList>& rows)
{
    const schema::Table t = tableNamed(table);
    // All rows go in under a single transaction that commits only after the last insert.
    auto tx = other().beginTransaction();
    for (const QStringList& r : rows)
        other().insert(t, r);
    tx->commit();
}

void TempStore::execOther(const QString& sql)
{
    if (onServer())
        dynamic_cast<PgStore&>(other()).exec(sql);
    else
        fileOther().exec(sql.toUtf8().constData());
}

void TempStore::execOther(const QString& fileSql, const QString& serverSql)
{
    execOther(onServer() ? serverSql : fileSql);
}

QList<QStringList> TempStore::rows(const QString& table)
{
    return recordsOf(other(), tableNamed(table));
}

QList<QStringList> recordsOf(Store& store, schema::Table table)
{
    // values is flat with fieldCount entries per record. With 3 records of 3 fields it holds 9
    // values, and record i is mid(i * 3, 3).
    const TableRows rows = store.readTable(table, {});
    QList<QStringList> out;
    out.reserve(rows.rowids.size());
    for (qsizetype i = 0; i < rows.rowids.size(); ++i)
        out.append(rows.values.mid(i * rows.fieldCount, rows.fieldCount));
    return out;
}
