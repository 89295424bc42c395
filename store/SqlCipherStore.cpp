/*
 * Implements the store over one SQLCipher connection. openKeyed loads the library, opens the file
 * and applies the key; open then runs a first query and checks the schema. Statements use quoted
 * schema names and bind every value through SqlStatement, and SqlStore's transactions call
 * beginWork, commitWork and rollbackWork here. Updates and deletes find a record by rowid plus
 * every field compared as text, and report the changed-row count back to SqlStore.
 */
#include "store/SqlCipherStore.h"

#include "store/LibSqlCipher.h"
#include "store/SqlNames.h"
#include "store/SqlStatement.h"
#include "store/TableRowsBuilder.h"

#include <QFileInfo>
#include <QHash>

namespace
{
// Another program may hold the file briefly; writes wait this long before giving up.
constexpr int busyWaitMs = 2000;

// Prefers the connection's own message; with no handle it falls back to the generic text for the
// result code.
QString textOf(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// Returns a keyed handle that the caller owns; on any failure the handle opened so far is closed
// and StoreError is thrown.
sqlite3* openKeyed(const QString& path, const QString& password, int flags)
{
    QString missing;
    if (!libsqlcipher::load(&missing))
        throw StoreError(missing);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = textOf(db, rc);
        sqlite3_close(db);
        throw StoreError(text);
    }
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        const QString text = textOf(db, rc);
        sqlite3_close(db);
        throw StoreError(text);
    }
    // Without a busy timeout, a write fails at once with SQLITE_BUSY while another program holds
    // the file.
    sqlite3_busy_timeout(db, busyWaitMs);
    return db;
}

// "rowid = ? AND f1 = ? AND ..." over every field, values compared as text.
QString identityClause(schema::Table table)
{
    // For the directory tables this gives four parameters: rowid = ? followed by three
    // IFNULL(CAST(... AS TEXT), '') = ? terms. IFNULL lets a NULL field match an empty value.
    QString clause = QStringLiteral("rowid = ?");
    for (const QLatin1String& f : schema::fieldNames(table))
        clause += QStringLiteral(" AND IFNULL(CAST(%1 AS TEXT), '') = ?").arg(quoteIdentifier(f));
    return clause;
}

// Binds an identity's row number and values from parameter p on; returns the next parameter.
int bindIdentity(SqlStatement& st, int p, const RecordIdentity& record)
{
    // The order must follow identityClause: the rowid, then the values in schema order. A value
    // with stored bytes is bound as those bytes, so a field that is not valid UTF-8 still matches.
    st.bind(p++, record.rowid);
    for (int i = 0; i < record.values.size(); ++i) {
        const auto raw = record.storedBytes.constFind(i);
        if (raw != record.storedBytes.cend())
            st.bindBytes(p++, *raw);
        else
            st.bind(p++, record.values.at(i));
    }
    return p;
}

QString textEqualsSql(schema::Table table, int field)
{
    return QStringLiteral("SELECT count(*) FROM %1 WHERE CAST(%2 AS TEXT) = ?")
        .arg(sqlnames::table(table), sqlnames::field(table, field));
}
} // namespace

std::unique_ptr<SqlCipherStore> SqlCipherStore::open(const QString& path, const QString& password)
{
    const QFileInfo info(path);
    // Checked first so the message names the path; the flags below lack SQLITE_OPEN_CREATE, so no
    // file is made.
    if (!info.exists())
        throw StoreError(QStringLiteral("unable to open database file: %1 does not exist").arg(path));
    if (!info.isFile())
        throw StoreError(QStringLiteral("unable to open database file: %1 is not a file").arg(path));
    std::unique_ptr<SqlCipherStore> db(
        new SqlCipherStore(openKeyed(path, password, SQLITE_OPEN_READWRITE), path));
    // A wrong key or a file that is not a store shows here, at the first read.
    db->exec("SELECT count(*) FROM sqlite_master");
    db->requireTables();
    return db;
}

void SqlCipherStore::createEmpty(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("%1 already exists").arg(path));
    // The tables are created in one transaction, so a failure leaves none of them behind.
    SqlCipherStore db(openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path);
    Transaction tx(db);
    for (schema::Table table : schema::allTables) {
        QStringList cols;
        for (const QLatin1String& f : schema::fieldNames(table))
            cols << quoteIdentifier(f) + QStringLiteral(" TEXT");
        // Every field is TEXT, e.g. CREATE TABLE "stations" ("data_number" TEXT, "data_name" TEXT,
        // "data_group" TEXT).
        const QByteArray sql = QStringLiteral("CREATE TABLE %1 (%2)")
                                   .arg(sqlnames::table(table), cols.join(QLatin1String(", ")))
                                   .toUtf8();
        db.exec(sql.constData());
    }
    tx.commit();
}

SqlCipherStore::~SqlCipherStore()
{
    sqlite3_close(m_db);
}

bool SqlCipherStore::isReadOnly() const
{
    // A file the system lets us only read is opened for reading, silently.
    return sqlite3_db_readonly(m_db, "main") == 1;
}

QStringList SqlCipherStore::storedFieldNames(const QString& table)
{
    QStringList names;
    // table_info yields one row per column, with its name in column 1; a missing table yields
    // none, so the list is empty.
    SqlStatement st(*this, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (st.step())
        names << st.text(1);
    return names;
}

TableRows SqlCipherStore::readTable(schema::Table table, const ReadProgress& progress)
{
    const int n = schema::fieldCount(table);
    TableRowsBuilder rows(table, progress);
    {
        // The largest rowid is found at once and is the record count unless records were
        // deleted.
        SqlStatement last(*this, QStringLiteral("SELECT max(rowid) FROM %1").arg(sqlnames::table(table)));
        // On an empty table max(rowid) is NULL, which integer reads as 0.
        if (last.step())
            rows.expect(last.integer(0));
    }
    // Field i sits at column i + 1, after the rowid; view passes the stored bytes, so non-UTF-8
    // values reach the builder unchanged.
    SqlStatement st(*this, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                               .arg(sqlnames::fieldList(table), sqlnames::table(table)));
    while (st.step()) {
        rows.beginRecord(st.integer(0));
        for (int i = 0; i < n; ++i)
            rows.addField(st.view(i + 1));
        rows.endRecord();
    }
    return rows.take();
}

bool SqlCipherStore::holdsText(schema::Table table, int field, const QString& text)
{
    SqlStatement st(*this, textEqualsSql(table, field));
    st.bind(1, text);
    return st.step() && st.integer(0) > 0;
}

bool SqlCipherStore::stillMatches(schema::Table table, const RecordIdentity& record)
{
    if (!record.isValid())
        return false;
    SqlStatement st(*this, QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                               .arg(sqlnames::table(table), identityClause(table)));
    bindIdentity(st, 1, record);
    // rowid is unique, so the count is 0 or 1; only 1 means the record is as read.
    return st.step() && st.integer(0) == 1;
}

void SqlCipherStore::insertRecord(schema::Table table, const QStringList& values)
{
    const int n = schema::fieldCount(table);
    QStringList marks(n, QStringLiteral("?"));
    SqlStatement st(
        *this, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(sqlnames::table(table), sqlnames::fieldList(table), marks.join(QLatin1Char(','))));
    // Missing values are bound as empty text, not NULL.
    for (int i = 0; i < n; ++i)
        st.bind(i + 1, i < values.size() ? values.at(i) : QString(QLatin1String("")));
    st.step();
}

void SqlCipherStore::insertRecords(schema::Table table, const TableRows& rows)
{
    const int n = rows.fieldCount;
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(sqlnames::table(table), sqlnames::fieldList(table),
                                 QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')));
    Transaction tx(*this);
    for (qsizetype r = 0; r < rows.rowids.size(); ++r) {
        SqlStatement st(*this, sql);
        for (int i = 0; i < n; ++i) {
            // Row-major layout: with 3 fields, record 2 field 1 sits at 2 * 3 + 1 = 7. Stored
            // bytes, when present, are written instead of the text's UTF-8.
            const qsizetype at = r * n + i;
            st.bindBytes(i + 1, rows.storedBytes.value(at, rows.values.at(at).toUtf8()));
        }
        st.step();
    }
    tx.commit();
}

qint64 SqlCipherStore::updateRecord(schema::Table table, const RecordIdentity& record,
                                    const QList<int>& fields, const QStringList& values)
{
    QStringList sets;
    for (int f : fields)
        sets << sqlnames::field(table, f) + QStringLiteral(" = ?");
    SqlStatement st(*this,
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(sqlnames::table(table), sets.join(QLatin1String(", ")), identityClause(table)));
    // The SET values take the first parameters, and bindIdentity continues after them.
    int p = 1;
    for (int i = 0; i < fields.size(); ++i)
        st.bind(p++, i < values.size() ? values.at(i) : QString(QLatin1String("")));
    bindIdentity(st, p, record);
    st.step();
    // 0 when no record still matches the identity, which SqlStore turns into RecordChangedError.
    return sqlite3_changes(m_db);
}

qint64 SqlCipherStore::removeRecord(schema::Table table, const RecordIdentity& record)
{
    SqlStatement st(
        *this, QStringLiteral("DELETE FROM %1 WHERE %2").arg(sqlnames::table(table), identityClause(table)));
    bindIdentity(st, 1, record);
    st.step();
    return sqlite3_changes(m_db);
}

void SqlCipherStore::removeRecords(schema::Table table)
{
    SqlStatement st(*this, QStringLiteral("DELETE FROM %1").arg(sqlnames::table(table)));
    st.step();
}

void SqlCipherStore::beginWork()
{
    // IMMEDIATE takes the write lock at once, so a conflicting writer is met here, after the busy
    // wait, rather than midway through the work.
    exec("BEGIN IMMEDIATE");
}

void SqlCipherStore::commitWork()
{
    exec("COMMIT");
}

void SqlCipherStore::rollbackWork() noexcept
{
    // Errors are ignored: this runs while a failure is already on its way out and must not throw.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlCipherStore::exec(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString text = err ? QString::fromUtf8(err) : errorText();
        sqlite3_free(err);
        throw StoreError(text);
    }
}

QString SqlCipherStore::errorText() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}
