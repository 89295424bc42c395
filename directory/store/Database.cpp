/*
 * Opens and creates the SQLCipher store file. openKeyed does the steps both share: it opens the
 * connection, applies the password as key and sets the busy wait, closing the handle before any
 * throw. open then proves the key with a first read and checks that each table of
 * Cursor::tableNames exists, while createEmpty makes the three tables in one transaction. Failures
 * become StoreError with SQLite's text.
 */
#include "directory/store/Database.h"

#include "directory/store/Cursor.h"
#include "directory/store/Statement.h"

#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace
{
// Another program may hold the file briefly; writes wait this long before giving up.
constexpr int busyWaitMs = 2000;

// With a handle, SQLite's last message for it is used; without one, only the generic text for the
// code is available.
QString textOf(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

sqlite3* openKeyed(const QString& path, const QString& password, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = textOf(db, rc);
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed before
        // the throw.
        sqlite3_close(db);
        throw StoreError(text);
    }
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        const QString text = textOf(db, rc);
        sqlite3_close(db);
        throw StoreError(text);
    }
    // Statements that meet a lock retry for up to busyWaitMs, 2 seconds, before failing with a
    // busy error.
    sqlite3_busy_timeout(db, busyWaitMs);
    return db;
}
} // namespace

std::unique_ptr<Database> Database::open(const QString& path, const QString& password)
{
    const QFileInfo info(path);
    // Checked first so a missing path gets a clear message; the READWRITE flag without CREATE
    // would refuse it anyway.
    if (!info.exists())
        throw StoreError(QStringLiteral("unable to open database file: %1 does not exist").arg(path));
    if (!info.isFile())
        throw StoreError(QStringLiteral("unable to open database file: %1 is not a file").arg(path));
    std::unique_ptr<Database> db(new Database(openKeyed(path, password, SQLITE_OPEN_READWRITE), path));
    // A wrong key or a file that is not a store shows here, at the first read.
    db->exec("SELECT count(*) FROM sqlite_master");
    for (const QString& table : Cursor::tableNames()) {
        if (db->fieldNames(table).isEmpty())
            throw StoreError(QStringLiteral("no such table: %1").arg(table));
    }
    return db;
}

void Database::createEmpty(const QString& path, const QString& password)
{
    // Refused before opening, so the CREATE flag never touches an existing file.
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("%1 already exists").arg(path));
    Database db(openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path);
    // The tables are made in one transaction: a failing CREATE throws out of exec, and closing the
    // connection with the transaction open discards the tables made so far.
    db.exec("BEGIN");
    db.exec("CREATE TABLE stations (data_number TEXT, data_name TEXT, data_group TEXT)");
    db.exec("CREATE TABLE lines (data_number TEXT, data_name TEXT, data_group TEXT)");
    db.exec(
        "CREATE TABLE my_phone (name TEXT, phone1 TEXT, phone2 TEXT, address TEXT, email TEXT, note TEXT)");
    db.exec("COMMIT");
}

Database::~Database()
{
    sqlite3_close(m_db);
}

QStringList Database::fieldNames(const QString& table) const
{
    QStringList names;
    // Table names come from the program's fixed list, never from the user.
    Statement st(*this, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    // Column 1 of table_info is the field name, and the rows come in stored order.
    while (st.step())
        names << st.text(1);
    return names;
}

void Database::exec(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message from sqlite3_exec is preferred when present; sqlite3_free on null does
        // nothing.
        const QString text = err ? QString::fromUtf8(err) : errorText();
        sqlite3_free(err);
        throw StoreError(text);
    }
}

QString Database::errorText() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}
