#include "store/PgConnection.h"

#include "store/ChangeFeed.h"
#include "store/LibPq.h"
#include "store/StoreError.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// Connecting again after the news stopped: the first try after this long, each further one
// after twice as long as the one before, up to the longest.
constexpr int firstRetryMs = 1000;
constexpr int longestRetryMs = 30000;

// Unless the connection settings say otherwise: a server that does not answer is given up
// after this many seconds rather than hanging the program.
constexpr auto defaultConnectTimeout = "10";

QString trimmedText(const char* text)
{
    return QString::fromUtf8(text).trimmed();
}

// The client library's message about a connection as one paragraph: it breaks its lines and
// indents its hints with tabs, which a message box would show as they stand.
QString oneParagraph(const char* text)
{
    return QString::fromUtf8(text).simplified();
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
    // A network that drops the connection without a word is noticed within about half a minute
    // (the operating system's own default is two hours), so that a list stops trusting it.
    std::vector<const char*> keys{"application_name", "client_encoding",     "options",         "keepalives",
                                  "keepalives_idle",  "keepalives_interval", "keepalives_count"};
    std::vector<const char*> values{"kvrdesk", "UTF8", "-c lock_timeout=2000", "1", "10", "5", "3"};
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

// Can the client library read the connection string at all?
bool isReadable(const QString& connectionString)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.toUtf8().constData(), &error);
    PQfreemem(error);
    const bool readable = options != nullptr;
    PQconninfoFree(options);
    return readable;
}

PGconn* connectOrThrow(const QString& connectionString)
{
    QString missing;
    if (!libpq::load(&missing))
        throw StoreError(QStringLiteral("could not connect to the server: %1").arg(missing));
    PGconn* conn = connectTo(connectionString);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString why = conn ? oneParagraph(PQerrorMessage(conn)) : QStringLiteral("out of memory");
        // The client library gives no code for a failed connection: a password it lacked is
        // the one refusal it can tell apart from a server that is not there.
        const StoreError::Kind kind = !isReadable(connectionString) ? StoreError::Kind::NotFound
                                      : conn && PQconnectionNeedsPassword(conn)
                                          ? StoreError::Kind::NoPermission
                                          : StoreError::Kind::Unreachable;
        PQfinish(conn);
        throw StoreError(kind, QStringLiteral("could not connect to the server (%1): %2")
                                   .arg(describeTarget(connectionString), why));
    }
    return conn;
}

// The kind of failure a statement's SQLSTATE stands for.
StoreError::Kind kindOfState(QByteArrayView state)
{
    using Kind = StoreError::Kind;
    if (state.size() != 5)
        return Kind::Other;
    const QByteArrayView cls = state.first(2);
    if (state == "57P03")
        return Kind::Unreachable; // the server does not take connections yet
    if (cls == "08" || state == "57P01" || state == "57P02")
        return Kind::ConnectionLost;
    if (state == "57014")
        return Kind::TimedOut;
    if (cls == "28" || state == "42501")
        return Kind::NoPermission;
    if (state == "25006")
        return Kind::ReadOnly;
    if (state == "55P03" || state == "40P01" || state == "40001")
        return Kind::Locked;
    if (state == "53100")
        return Kind::DiskFull;
    if (state == "XX001" || state == "XX002")
        return Kind::Damaged;
    if (state == "3D000")
        return Kind::NotFound;
    if (state == "42P01" || state == "42703")
        return Kind::NotAStore;
    return Kind::Other;
}
} // namespace

PgResult::~PgResult()
{
    PQclear(m_r);
}

int PgResult::rows() const
{
    return PQntuples(m_r);
}

QByteArrayView PgResult::view(int row, int col) const
{
    return QByteArrayView(PQgetvalue(m_r, row, col), PQgetlength(m_r, row, col));
}

qint64 PgResult::integer(int row, int col) const
{
    return std::strtoll(PQgetvalue(m_r, row, col), nullptr, 10);
}

bool PgResult::isTrue(int row, int col) const
{
    return *PQgetvalue(m_r, row, col) == 't';
}

qint64 PgResult::changed() const
{
    return std::strtoll(PQcmdTuples(m_r), nullptr, 10);
}

bool PgResult::succeeded() const
{
    const ExecStatusType s = PQresultStatus(m_r);
    return m_r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
}

PgConnection::PgConnection(const QString& connectionString)
    : m_conn(connectOrThrow(connectionString)), m_location(locationOf(m_conn))
{
    // The server's notices ("relation already exists, skipping") are not for the user.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection()
{
    stopReconnecting();
    delete m_retry;
    delete m_notifier;
    delete m_feed;
    PQfinish(m_conn);
}

bool PgConnection::isServerLocation(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

bool PgConnection::carriesPassword(const QString& connectionString)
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

bool PgConnection::isOpen() const
{
    return PQstatus(m_conn) == CONNECTION_OK;
}

void PgConnection::fail(StoreError::Kind kind, const QString& text) const
{
    throw StoreError(kind, QStringLiteral("%1 (%2)").arg(text, m_location));
}

void PgConnection::failWith(const PgResult& result) const
{
    // The server's own words, for support, without the statement: the whole message would
    // quote the SQL ("LINE 1: ..."), so only its primary text and detail are kept.
    const auto field = [&result](int code) {
        const char* value = result.raw() ? PQresultErrorField(result.raw(), code) : nullptr;
        return value ? trimmedText(value) : QString();
    };
    QString text = field(PG_DIAG_MESSAGE_PRIMARY);
    if (text.isEmpty()) // no answer from the server: the client library's first line says why
        text = trimmedText(PQerrorMessage(m_conn)).section(QLatin1Char('\n'), 0, 0);
    if (const QString detail = field(PG_DIAG_MESSAGE_DETAIL); !detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    const QString state = field(PG_DIAG_SQLSTATE);
    if (!state.isEmpty())
        text += QStringLiteral(" [%1]").arg(state);
    if (PQstatus(m_conn) != CONNECTION_OK)
        fail(StoreError::Kind::ConnectionLost, text);
    fail(kindOfState(state.toLatin1()), text);
}

void PgConnection::reconnect()
{
    stopReconnecting();
    if (m_notifier) {
        delete m_notifier;
        m_notifier = nullptr;
    }
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        fail(StoreError::Kind::Unreachable,
             QStringLiteral("could not reach the server: %1").arg(oneParagraph(PQerrorMessage(m_conn))));
    if (m_feed)
        followAgain();
}

PgResult PgConnection::run(const QString& sql, const QStringList& params)
{
    QList<QByteArray> bytes;
    bytes.reserve(params.size());
    for (const QString& p : params)
        bytes.append(p.toUtf8());
    return run(sql, bytes);
}

PgResult PgConnection::run(const QString& sql, const QList<QByteArray>& params)
{
    const QByteArray text = sql.toUtf8();
    std::vector<const char*> values;
    values.reserve(std::size_t(params.size()));
    for (const QByteArray& p : params)
        values.push_back(p.constData());
    PgResult result(PQexecParams(m_conn, text.constData(), int(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0));
    if (m_feed)
        takeNotifications();
    if (!result.succeeded())
        failWith(result);
    return result;
}

void PgConnection::exec(const QString& sql)
{
    // The simple protocol, so that several statements may come in one text.
    PgResult result(PQexec(m_conn, sql.toUtf8().constData()));
    if (m_feed)
        takeNotifications();
    if (!result.succeeded())
        failWith(result);
}

void PgConnection::rollbackQuietly() noexcept
{
    if (PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

void PgConnection::makeFeed()
{
    if (!m_feed)
        m_feed = new ChangeFeed;
}

void PgConnection::listen()
{
    run(QStringLiteral("LISTEN %1").arg(QLatin1String(changeChannel)));
    delete m_notifier;
    m_notifier = new QSocketNotifier(qintptr(PQsocket(m_conn)), QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_feed, [this] {
        if (!PQconsumeInput(m_conn) || PQstatus(m_conn) != CONNECTION_OK) {
            // The connection is gone: stop watching, and connect again in the background (or
            // at the next operation, whichever comes first).
            m_notifier->setEnabled(false);
            lostWhileListening();
            return;
        }
        takeNotifications();
    });
}

void PgConnection::takeNotifications()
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

void PgConnection::followAgain()
{
    m_retryDelayMs = 0;
    listen();
    // Whatever other desks did while the connection was down went unheard.
    m_announceAll = true;
    takeNotifications();
    m_feed->setFollowing(true);
}

void PgConnection::lostWhileListening()
{
    m_feed->setFollowing(false);
    retryLater();
}

void PgConnection::retryLater()
{
    if (!m_retry) {
        m_retry = new QTimer;
        m_retry->setSingleShot(true);
        QObject::connect(m_retry, &QTimer::timeout, m_feed, [this] { startReconnecting(); });
    }
    m_retryDelayMs = m_retryDelayMs == 0 ? firstRetryMs : std::min(2 * m_retryDelayMs, longestRetryMs);
    m_retry->start(m_retryDelayMs);
}

void PgConnection::startReconnecting()
{
    if (isOpen()) {
        // An operation of the program connected again meanwhile, and listens again.
        m_feed->setFollowing(true);
        return;
    }
    if (!PQresetStart(m_conn)) {
        retryLater();
        return;
    }
    continueReconnecting(PGRES_POLLING_WRITING);
}

void PgConnection::continueReconnecting(int pollStatus)
{
    // The watcher that called us (if any) is kept, switched off, until the next step: an object
    // is not deleted from inside its own signal.
    delete m_spentWatcher;
    m_spentWatcher = m_reconnecting;
    m_reconnecting = nullptr;
    if (m_spentWatcher)
        m_spentWatcher->setEnabled(false);
    switch (pollStatus) {
    case PGRES_POLLING_OK:
        try {
            followAgain();
        } catch (const StoreError&) {
            retryLater(); // gone again at once
        }
        return;
    case PGRES_POLLING_READING:
    case PGRES_POLLING_WRITING:
        m_reconnecting = new QSocketNotifier(qintptr(PQsocket(m_conn)), pollStatus == PGRES_POLLING_READING
                                                                            ? QSocketNotifier::Read
                                                                            : QSocketNotifier::Write);
        QObject::connect(m_reconnecting, &QSocketNotifier::activated, m_feed,
                         [this] { continueReconnecting(PQresetPoll(m_conn)); });
        return;
    default:
        retryLater();
        return;
    }
}

void PgConnection::stopReconnecting()
{
    if (m_retry)
        m_retry->stop();
    delete m_reconnecting;
    m_reconnecting = nullptr;
    delete m_spentWatcher;
    m_spentWatcher = nullptr;
}
