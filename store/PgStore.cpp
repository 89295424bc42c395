#include "store/PgStore.h"

#include "store/ChangeFeed.h"
#include "store/LibPq.h"
#include "store/SqlNames.h"
#include "store/TableRowsBuilder.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// The channel every change of a table is announced on, with the table's name as payload.
constexpr auto changeChannel = "kvr_changes";
// Held while the tables are checked or created, so two desks starting together on an empty
// database do not both create them.
constexpr auto schemaLockKey = "7039411";
// Unless the connection settings say otherwise: a server that does not answer is given up
// after this many seconds rather than hanging the program.
constexpr auto defaultConnectTimeout = "10";

// "id = $p AND coalesce(f1, '') = $p+1 AND ..." over every field, values compared as text.
QString identityClause(schema::Table table, int firstParam)
{
    QString clause = QStringLiteral("id = $%1").arg(firstParam);
    int p = firstParam;
    for (const QLatin1String& f : schema::fieldNames(table))
        clause += QStringLiteral(" AND coalesce(%1, '') = $%2").arg(quoteIdentifier(f)).arg(++p);
    return clause;
}

QStringList identityParams(const RecordIdentity& record)
{
    QStringList params{QString::number(record.rowid)};
    params += record.values;
    return params;
}

QString trimmedText(const char* text)
{
    return QString::fromUtf8(text).trimmed();
}

// "postgresql://user@host:port/database" of a live connection; a socket folder as host is
// written out percent-encoded, as the client library reads it back. No password.
QString locationOf(PGconn* conn)
{
    const QString host = QString::fromUtf8(PQhost(conn));
    QString hostPart = host.startsWith(QLatin1Char('/'))
                           ? QString::fromLatin1(QUrl::toPercentEncoding(host))
                           : (host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host);
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(PQuser(conn)))), hostPart,
             QString::fromUtf8(PQport(conn)),
             QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(PQdb(conn)))));
}

// The server the connection string names, for a message when no connection could be made:
// host (or socket folder), port and database as the string gives them; never the password.
QString describeTarget(const QString& connectionString)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.toUtf8().constData(), &error);
    PQfreemem(error);
    if (!options)
        return QStringLiteral("(an unreadable connection string)");
    QStringList parts;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        const QByteArray key(o->keyword);
        if (o->val && *o->val &&
            (key == "host" || key == "hostaddr" || key == "port" || key == "dbname" || key == "user" ||
             key == "service"))
            parts << QStringLiteral("%1=%2").arg(QString::fromLatin1(key), QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return parts.isEmpty() ? QStringLiteral("the default server") : parts.join(QLatin1Char(' '));
}

PGconn* connectTo(const QString& connectionString)
{
    const QByteArray conninfo = connectionString.toUtf8();
    // Earlier entries are defaults that the connection string (expanded in place of dbname)
    // and the PG* variables may override.
    // A record another desk holds locked is waited for as long as the file store waits.
    std::vector<const char*> keys{"application_name", "client_encoding", "options"};
    std::vector<const char*> values{"kvrdesk", "UTF8", "-c lock_timeout=2000"};
    if (!std::getenv("PGCONNECT_TIMEOUT")) {
        keys.push_back("connect_timeout");
        values.push_back(defaultConnectTimeout);
    }
    keys.push_back("dbname");
    values.push_back(conninfo.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 1);
}
} // namespace

// A statement's result, cleared when it goes out of scope.
class PgStore::Result
{
public:
    explicit Result(PGresult* r) : m_r(r) {}
    Result(Result&& o) noexcept : m_r(o.m_r) { o.m_r = nullptr; }
    Result& operator=(Result&&) = delete;
    ~Result() { PQclear(m_r); }
    int rows() const { return PQntuples(m_r); }
    QByteArrayView view(int row, int col) const
    {
        return QByteArrayView(PQgetvalue(m_r, row, col), PQgetlength(m_r, row, col));
    }
    QString text(int row, int col) const { return QString::fromUtf8(view(row, col)); }
    qint64 integer(int row, int col) const { return std::strtoll(PQgetvalue(m_r, row, col), nullptr, 10); }
    bool isTrue(int row, int col) const { return *PQgetvalue(m_r, row, col) == 't'; }
    int changed() const { return std::atoi(PQcmdTuples(m_r)); }
    PGresult* raw() const { return m_r; }
    bool succeeded() const
    {
        const ExecStatusType s = PQresultStatus(m_r);
        return m_r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
    }

private:
    PGresult* m_r;
};

// A write transaction; while one is open, the store's own writes join it.
class PgStore::Transaction : public StoreTransaction
{
public:
    explicit Transaction(PgStore& db) : m_db(db)
    {
        if (m_db.m_openTransactions == 0) {
            m_db.ensureConnected();
            m_db.run(QStringLiteral("BEGIN"));
        }
        ++m_db.m_openTransactions;
    }
    ~Transaction() override
    {
        if (m_done)
            return;
        if (--m_db.m_openTransactions == 0 && PQstatus(m_db.m_conn) == CONNECTION_OK)
            PQclear(PQexec(m_db.m_conn, "ROLLBACK"));
    }
    void commit() override
    {
        if (m_db.m_openTransactions == 1)
            m_db.run(QStringLiteral("COMMIT"));
        --m_db.m_openTransactions;
        m_done = true;
    }

private:
    PgStore& m_db;
    bool m_done = false;
};

bool PgStore::isServerLocation(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

bool PgStore::carriesPassword(const QString& connectionString)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.toUtf8().constData(), &error);
    PQfreemem(error);
    bool found = false;
    for (PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (QByteArray(o->keyword) == "password" && o->val && *o->val)
            found = true;
    }
    PQconninfoFree(options);
    return found;
}

std::unique_ptr<PgStore> PgStore::connect(const QString& connectionString)
{
    QString missing;
    if (!libpq::load(&missing))
        throw StoreError(QStringLiteral("could not connect to the server: %1").arg(missing));
    PGconn* conn = connectTo(connectionString);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString why = conn ? trimmedText(PQerrorMessage(conn)) : QStringLiteral("out of memory");
        PQfinish(conn);
        throw StoreError(QStringLiteral("could not connect to the server (%1): %2")
                             .arg(describeTarget(connectionString), why));
    }
    std::unique_ptr<PgStore> db(new PgStore(conn));
    db->setUpSchema();
    db->checkWriteAccess();
    return db;
}

PgStore::PgStore(pg_conn* conn) : m_conn(conn), m_location(locationOf(conn))
{
    // The server's notices ("relation already exists, skipping") are not for the user.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
}

PgStore::~PgStore()
{
    delete m_notifier;
    delete m_feed;
    PQfinish(m_conn);
}

void PgStore::fail(const QString& text)
{
    throw StoreError(QStringLiteral("%1 (%2)").arg(text, m_location));
}

void PgStore::ensureConnected()
{
    if (PQstatus(m_conn) == CONNECTION_OK || m_openTransactions > 0)
        return;
    if (m_notifier) {
        delete m_notifier;
        m_notifier = nullptr;
    }
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        fail(QStringLiteral("could not reach the server: %1").arg(trimmedText(PQerrorMessage(m_conn))));
    if (m_feed) {
        listen();
        // Whatever other desks did while the connection was down went unheard.
        m_announceAll = true;
        takeNotifications();
    }
}

PgStore::Result PgStore::run(const QString& sql, const QStringList& params)
{
    const QByteArray text = sql.toUtf8();
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(params.size()));
    std::vector<const char*> values;
    for (const QString& p : params) {
        bytes.push_back(p.toUtf8());
        values.push_back(bytes.back().constData());
    }
    Result result(PQexecParams(m_conn, text.constData(), int(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0));
    if (m_feed)
        takeNotifications();
    if (!result.succeeded()) {
        const char* why = result.raw() ? PQresultErrorMessage(result.raw()) : "";
        fail(trimmedText(*why ? why : PQerrorMessage(m_conn)));
    }
    return result;
}

PgStore::Result PgStore::read(const QString& sql, const QStringList& params)
{
    ensureConnected();
    try {
        return run(sql, params);
    } catch (const StoreError&) {
        // A connection found gone by a read outside a transaction: one more try on a new one.
        if (PQstatus(m_conn) == CONNECTION_OK || m_openTransactions > 0)
            throw;
    }
    ensureConnected();
    return run(sql, params);
}

void PgStore::setUpSchema()
{
    Transaction tx(*this);
    run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(QLatin1String(schemaLockKey)));
    const Result version = run(QStringLiteral("SELECT to_regclass('kvr_schema') IS NOT NULL"));
    if (version.isTrue(0, 0)) {
        const Result v = run(QStringLiteral("SELECT max(version) FROM kvr_schema"));
        const qint64 found = v.integer(0, 0);
        if (found > schemaVersion)
            fail(QStringLiteral("the database holds tables of a newer kvrdesk (schema version %1; this "
                                "program knows up to %2); nothing was written, use a newer kvrdesk")
                     .arg(found)
                     .arg(schemaVersion));
    } else {
        for (schema::Table table : schema::allTables) {
            const Result there = run(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"),
                                     {quoteIdentifier(schema::tableName(table))});
            if (there.isTrue(0, 0))
                fail(QStringLiteral("the database holds a table %1 that kvrdesk did not make; nothing was "
                                    "written")
                         .arg(schema::tableName(table)));
        }
        run(QStringLiteral("CREATE TABLE kvr_schema (version integer NOT NULL)"));
        run(QStringLiteral("INSERT INTO kvr_schema VALUES (%1)").arg(schemaVersion));
        run(QStringLiteral("CREATE FUNCTION kvr_announce_change() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN PERFORM pg_notify('%1', TG_TABLE_NAME); RETURN NULL; END $$")
                .arg(QLatin1String(changeChannel)));
        for (schema::Table table : schema::allTables) {
            QStringList cols;
            for (const QLatin1String& f : schema::fieldNames(table))
                cols << quoteIdentifier(f) + QStringLiteral(" text");
            // The record number comes last, so that a plain "VALUES (...)" of the fields fits.
            run(QStringLiteral("CREATE TABLE %1 (%2, id bigserial PRIMARY KEY)")
                    .arg(sqlnames::table(table), cols.join(QLatin1String(", "))));
            run(QStringLiteral(
                    "CREATE TRIGGER kvr_changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                    "FOR EACH STATEMENT EXECUTE FUNCTION kvr_announce_change()")
                    .arg(sqlnames::table(table)));
        }
    }
    for (schema::Table table : schema::allTables) {
        const Result cols = run(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                               "WHERE table_schema = current_schema() AND table_name = $1"),
                                {QString(schema::tableName(table))});
        QStringList stored;
        for (int i = 0; i < cols.rows(); ++i)
            stored << cols.text(i, 0);
        if (stored.isEmpty())
            fail(QStringLiteral("no such table: %1").arg(schema::tableName(table)));
        for (const QLatin1String& field : schema::fieldNames(table)) {
            if (!stored.contains(field))
                fail(QStringLiteral("no such column: %1.%2").arg(schema::tableName(table), field));
        }
        if (!stored.contains(QLatin1String("id")))
            fail(QStringLiteral("no such column: %1.id").arg(schema::tableName(table)));
    }
    tx.commit();
}

void PgStore::checkWriteAccess()
{
    // A role that may only read, or a server that only serves reading (a standby), opens the
    // store for reading: the windows say so and keep their write buttons from failing late.
    QStringList checks;
    for (schema::Table table : schema::allTables)
        checks << QStringLiteral("has_table_privilege('%1', 'INSERT, UPDATE, DELETE')")
                      .arg(sqlnames::table(table).replace(QLatin1Char('\''), QLatin1String("''")));
    const Result r = run(QStringLiteral("SELECT %1 AND current_setting('transaction_read_only') = 'off'")
                             .arg(checks.join(QLatin1String(" AND "))));
    m_readOnly = !r.isTrue(0, 0);
}

TableRows PgStore::readTable(schema::Table table, const ReadProgress& progress)
{
    const int n = schema::fieldCount(table);
    const Result r = read(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id")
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
    const Result r = read(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = $1)")
                              .arg(sqlnames::table(table), sqlnames::field(table, field)),
                          {text});
    return r.isTrue(0, 0);
}

bool PgStore::containsText(schema::Table table, int field, const QString& text)
{
    return holdsText(table, field, text);
}

bool PgStore::stillMatches(schema::Table table, const RecordIdentity& record)
{
    if (!record.isValid())
        return false;
    const Result r = read(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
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
    run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(sqlnames::table(table), sqlnames::fieldList(table), marks.join(QLatin1Char(','))),
        params);
}

void PgStore::insert(schema::Table table, const QStringList& values)
{
    Transaction tx(*this);
    insertRecord(table, values);
    tx.commit();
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
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(sqlnames::table(table), sqlnames::fieldList(table), tuples.join(QLatin1Char(','))),
            params);
    }
    tx.commit();
}

bool PgStore::insertUnique(schema::Table table, const QStringList& values, int keyField)
{
    const QString key = keyField < values.size() ? values.at(keyField) : QString(QLatin1String(""));
    Transaction tx(*this);
    // Two desks adding the same key at once queue here; the second sees the first's record.
    run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))"),
        {QStringLiteral("%1\x1f%2\x1f%3").arg(schema::tableName(table)).arg(keyField).arg(key)});
    if (holdsText(table, keyField, key))
        return false; // the transaction rolls back: nothing written
    insertRecord(table, values);
    tx.commit();
    return true;
}

void PgStore::update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                     const QStringList& values)
{
    QStringList sets;
    QStringList params;
    for (int i = 0; i < fields.size(); ++i) {
        sets << sqlnames::field(table, fields.at(i)) + QStringLiteral(" = $%1").arg(i + 1);
        params << (i < values.size() ? values.at(i) : QString(QLatin1String("")));
    }
    params += identityParams(record);
    Transaction tx(*this);
    const Result r = run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(sqlnames::table(table), sets.join(QLatin1String(", ")),
                                  identityClause(table, int(fields.size()) + 1)),
                         params);
    if (r.changed() != 1)
        throw RecordChangedError();
    tx.commit();
}

void PgStore::remove(schema::Table table, const RecordIdentity& record)
{
    Transaction tx(*this);
    const Result r =
        run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(sqlnames::table(table), identityClause(table, 1)),
            identityParams(record));
    if (r.changed() != 1)
        throw RecordChangedError();
    tx.commit();
}

void PgStore::removeAll(schema::Table table)
{
    Transaction tx(*this);
    run(QStringLiteral("DELETE FROM %1").arg(sqlnames::table(table)));
    tx.commit();
}

std::unique_ptr<StoreTransaction> PgStore::beginTransaction()
{
    return std::make_unique<Transaction>(*this);
}

void PgStore::exec(const QString& sql)
{
    ensureConnected();
    // The simple protocol, so that several statements may come in one text.
    Result result(PQexec(m_conn, sql.toUtf8().constData()));
    if (m_feed)
        takeNotifications();
    if (!result.succeeded())
        fail(trimmedText(result.raw() ? PQresultErrorMessage(result.raw()) : PQerrorMessage(m_conn)));
}

ChangeFeed* PgStore::changeFeed()
{
    if (!m_feed) {
        m_feed = new ChangeFeed;
        try {
            ensureConnected();
            listen();
        } catch (const StoreError&) {
            // Heard again once the connection is back.
        }
    }
    return m_feed;
}

void PgStore::listen()
{
    run(QStringLiteral("LISTEN %1").arg(QLatin1String(changeChannel)));
    delete m_notifier;
    m_notifier = new QSocketNotifier(qintptr(PQsocket(m_conn)), QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_feed, [this] {
        if (!PQconsumeInput(m_conn)) {
            // The connection is gone: stop watching; the next operation connects again.
            m_notifier->setEnabled(false);
            return;
        }
        takeNotifications();
    });
}

void PgStore::takeNotifications()
{
    QList<schema::Table> changed;
    if (m_announceAll) {
        m_announceAll = false;
        changed = QList<schema::Table>(std::begin(schema::allTables), std::end(schema::allTables));
    }
    const int self = PQbackendPID(m_conn);
    while (PGnotify* n = PQnotifies(m_conn)) {
        if (n->be_pid != self) {
            for (schema::Table table : schema::allTables) {
                if (schema::tableName(table) == QLatin1String(n->extra) && !changed.contains(table))
                    changed << table;
            }
        }
        PQfreemem(n);
    }
    // Told from the event loop, never from inside a store operation.
    for (schema::Table table : changed)
        QMetaObject::invokeMethod(
            m_feed, [feed = m_feed, table] { Q_EMIT feed->tableChanged(table); }, Qt::QueuedConnection);
}
