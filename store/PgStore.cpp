#include "store/PgStore.h"

#include "store/ChangeFeed.h"
#include "store/SqlNames.h"
#include "store/TableRowsBuilder.h"

#include <QUtf8StringView>

#include <algorithm>

namespace
{
// "id = $p AND coalesce(f1, '') = $p+1 AND ..." over every field, values compared as text.
QString identityClause(schema::Table table, int firstParam)
{
    QString clause = QStringLiteral("id = $%1").arg(firstParam);
    int p = firstParam;
    for (const QLatin1String& f : schema::fieldNames(table))
        clause += QStringLiteral(" AND coalesce(%1, '') = $%2").arg(quoteIdentifier(f)).arg(++p);
    return clause;
}

// The record number and every value as read, by its stored bytes where it has its own (a name
// that begins with a byte-order mark, which the text read leaves out).
QList<QByteArray> identityParams(const RecordIdentity& record)
{
    QList<QByteArray> params{QByteArray::number(record.rowid)};
    for (int i = 0; i < record.values.size(); ++i)
        params.append(record.storedBytes.value(i, record.values.at(i).toUtf8()));
    return params;
}

// How long an import or a copy waits for another one holding the same table.
constexpr int bulkLockWaitSeconds = 60;
} // namespace

std::unique_ptr<PgStore> PgStore::connect(const QString& connectionString)
{
    std::unique_ptr<PgStore> db(new PgStore(connectionString));
    {
        Transaction tx(*db);
        pgschema::setUp(db->m_conn);
        try {
            db->requireTables({QStringLiteral("id")});
        } catch (const StoreError& e) {
            db->m_conn.fail(e.text());
        }
        tx.commit();
    }
    // A role that may only read, or a server that only serves reading (a standby), opens the
    // store for reading: the windows say so and keep their write buttons from failing late.
    db->m_readOnly = !pgschema::canWrite(db->m_conn);
    return db;
}

void PgStore::ensureConnected()
{
    if (m_conn.isOpen() || inTransaction())
        return;
    m_conn.reconnect();
}

PgResult PgStore::read(const QString& sql, const QStringList& params)
{
    QList<QByteArray> bytes;
    bytes.reserve(params.size());
    for (const QString& p : params)
        bytes.append(p.toUtf8());
    return read(sql, bytes);
}

PgResult PgStore::read(const QString& sql, const QList<QByteArray>& params)
{
    ensureConnected();
    try {
        return m_conn.run(sql, params);
    } catch (const StoreError&) {
        // A connection found gone by a read outside a transaction: one more try on a new one.
        if (m_conn.isOpen() || inTransaction())
            throw;
    }
    ensureConnected();
    return m_conn.run(sql, params);
}

QStringList PgStore::storedFieldNames(const QString& table)
{
    const PgResult cols =
        m_conn.run(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                  "WHERE table_schema = current_schema() AND table_name = $1"),
                   {table});
    QStringList stored;
    for (int i = 0; i < cols.rows(); ++i)
        stored << cols.text(i, 0);
    return stored;
}

void PgStore::beginWork()
{
    ensureConnected();
    m_conn.run(QStringLiteral("BEGIN"));
}

void PgStore::commitWork()
{
    m_conn.run(QStringLiteral("COMMIT"));
}

void PgStore::rollbackWork() noexcept
{
    m_conn.rollbackQuietly();
}

TableRows PgStore::readTable(schema::Table table, const ReadProgress& progress)
{
    const int n = schema::fieldCount(table);
    const PgResult r = read(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id")
                                .arg(sqlnames::fieldList(table), sqlnames::table(table)));
    TableRowsBuilder rows(table, progress);
    rows.expect(r.rows());
    for (int row = 0; row < r.rows(); ++row) {
        rows.beginRecord(r.integer(row, 0));
        for (int i = 0; i < n; ++i)
            rows.addField(r.view(row, i + 1));
        rows.endRecord();
    }
    return rows.take();
}

bool PgStore::holdsText(schema::Table table, int field, const QString& text)
{
    const PgResult r = read(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = $1)")
                                .arg(sqlnames::table(table), sqlnames::field(table, field)),
                            {text});
    return r.isTrue(0, 0);
}

bool PgStore::stillMatches(schema::Table table, const RecordIdentity& record)
{
    if (!record.isValid())
        return false;
    const PgResult r = read(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                .arg(sqlnames::table(table), identityClause(table, 1)),
                            identityParams(record));
    return r.integer(0, 0) == 1;
}

void PgStore::insertRecord(schema::Table table, const QStringList& values)
{
    const int n = schema::fieldCount(table);
    QStringList marks;
    QStringList params;
    for (int i = 0; i < n; ++i) {
        marks << QStringLiteral("$%1").arg(i + 1);
        params << (i < values.size() ? values.at(i) : QString(QLatin1String("")));
    }
    m_conn.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(sqlnames::table(table), sqlnames::fieldList(table), marks.join(QLatin1Char(','))),
               params);
}

void PgStore::insertAll(schema::Table table, const QList<QStringList>& records)
{
    // Rows per statement: few round trips, and far below the limit of parameters per statement.
    constexpr qsizetype rowsPerStatement = 1000;
    const int n = schema::fieldCount(table);
    Transaction tx(*this);
    for (qsizetype first = 0; first < records.size(); first += rowsPerStatement) {
        const qsizetype last = std::min(records.size(), first + rowsPerStatement);
        QStringList tuples;
        QStringList params;
        params.reserve((last - first) * n);
        for (qsizetype r = first; r < last; ++r) {
            QStringList marks;
            for (int i = 0; i < n; ++i) {
                params << records.at(r).value(i, QString(QLatin1String("")));
                marks << QStringLiteral("$%1").arg(params.size());
            }
            tuples << QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_conn.run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(sqlnames::table(table), sqlnames::fieldList(table), tuples.join(QLatin1Char(','))),
            params);
    }
    tx.commit();
}

void PgStore::insertRecords(schema::Table table, const TableRows& rows)
{
    // Records per statement, as for insertAll.
    constexpr qsizetype recordsPerStatement = 1000;
    const int n = rows.fieldCount;
    const qsizetype count = rows.rowids.size();
    Transaction tx(*this);
    for (qsizetype first = 0; first < count; first += recordsPerStatement) {
        const qsizetype last = std::min(count, first + recordsPerStatement);
        QStringList tuples;
        QList<QByteArray> params;
        params.reserve((last - first) * n);
        for (qsizetype r = first; r < last; ++r) {
            QStringList marks;
            for (int i = 0; i < n; ++i) {
                const qsizetype at = r * n + i;
                params << rows.storedBytes.value(at, rows.values.at(at).toUtf8());
                marks << QStringLiteral("$%1").arg(params.size());
            }
            tuples << QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_conn.run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(sqlnames::table(table), sqlnames::fieldList(table), tuples.join(QLatin1Char(','))),
            params);
    }
    tx.commit();
}

bool PgStore::keepsExactly(QByteArrayView bytes) const
{
    return !bytes.contains('\0') && QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8();
}

void PgStore::excludeOtherWriters(schema::Table table)
{
    if (!inTransaction())
        m_conn.fail(QStringLiteral("other writers can only be held off inside a transaction"));
    // Another import or copy may hold the table for a while: it is waited for longer than a
    // single record is. Reading stays open to everyone; writing (and another holder) waits.
    m_conn.run(QStringLiteral("SET LOCAL lock_timeout = '%1s'").arg(bulkLockWaitSeconds));
    m_conn.run(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(sqlnames::table(table)));
}

void PgStore::lockKey(schema::Table table, int keyField, const QString& key)
{
    // An import or copy holding the table is waited for before the key is looked up, so its
    // records are seen; adds of other desks do not wait for each other here.
    m_conn.run(QStringLiteral("LOCK TABLE %1 IN ROW EXCLUSIVE MODE").arg(sqlnames::table(table)));
    // Two desks adding the same key at once queue here; the second sees the first's record.
    m_conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))"),
               {QStringLiteral("%1\x1f%2\x1f%3").arg(schema::tableName(table)).arg(keyField).arg(key)});
}

qint64 PgStore::updateRecord(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                             const QStringList& values)
{
    QStringList sets;
    QList<QByteArray> params;
    for (int i = 0; i < fields.size(); ++i) {
        sets << sqlnames::field(table, fields.at(i)) + QStringLiteral(" = $%1").arg(i + 1);
        params << values.value(i).toUtf8();
    }
    params += identityParams(record);
    return m_conn
        .run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                 .arg(sqlnames::table(table), sets.join(QLatin1String(", ")),
                      identityClause(table, int(fields.size()) + 1)),
             params)
        .changed();
}

qint64 PgStore::removeRecord(schema::Table table, const RecordIdentity& record)
{
    return m_conn
        .run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(sqlnames::table(table), identityClause(table, 1)),
             identityParams(record))
        .changed();
}

void PgStore::removeRecords(schema::Table table)
{
    m_conn.run(QStringLiteral("DELETE FROM %1").arg(sqlnames::table(table)));
}

void PgStore::exec(const QString& sql)
{
    ensureConnected();
    m_conn.exec(sql);
}

ChangeFeed* PgStore::changeFeed()
{
    if (!m_conn.feed()) {
        m_conn.makeFeed();
        try {
            ensureConnected();
            m_conn.listen();
        } catch (const StoreError&) {
            // Heard again once the connection is back.
        }
    }
    return m_conn.feed();
}
