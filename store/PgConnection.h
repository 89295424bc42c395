#pragma once
// One connection to the PostgreSQL server: connecting (settings as the client library reads
// them, a password never kept here), running statements with text parameters, connecting again
// after the server went away, and listening for the changes other connections announce.

#include "store/Schema.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

struct pg_conn;
struct pg_result;
class ChangeFeed;
class QSocketNotifier;
class QTimer;

// A statement's result, cleared when it goes out of scope.
class PgResult
{
public:
    explicit PgResult(pg_result* r) : m_r(r) {}
    PgResult(PgResult&& o) noexcept : m_r(o.m_r) { o.m_r = nullptr; }
    PgResult& operator=(PgResult&&) = delete;
    ~PgResult();
    int rows() const;
    QByteArrayView view(int row, int col) const;
    QString text(int row, int col) const { return QString::fromUtf8(view(row, col)); }
    qint64 integer(int row, int col) const;
    bool isTrue(int row, int col) const;
    // The number of records an INSERT, UPDATE or DELETE touched.
    qint64 changed() const;
    bool succeeded() const;
    pg_result* raw() const { return m_r; }

private:
    pg_result* m_r;
};

class PgConnection
{
public:
    // The channel every change of a table is announced on, with the table's name as payload.
    static constexpr auto changeChannel = "kvr_changes";

    // Connects; throws StoreError naming the server (never the password) when it cannot.
    explicit PgConnection(const QString& connectionString);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // True for "postgresql://..." and "postgres://..." locations.
    static bool isServerLocation(const QString& location);
    // True when the connection string carries a password.
    static bool carriesPassword(const QString& connectionString);

    // "postgresql://user@host:port/database", without password.
    QString location() const { return m_location; }
    bool isOpen() const;
    // Connects again after the connection was lost; throws StoreError while the server is away.
    // Once listening, the feed then announces every table: changes may have been missed.
    void reconnect();

    // Runs one statement with text parameters; throws StoreError when it fails.
    PgResult run(const QString& sql, const QStringList& params = {});
    // The same with parameters given as the bytes to send (UTF-8 text without NUL characters).
    PgResult run(const QString& sql, const QList<QByteArray>& params);
    // Runs statements that take no parameters (several may come in one text); the rows they
    // return are dropped.
    void exec(const QString& sql);
    // Ends an open transaction without a word; nothing when the connection is gone.
    void rollbackQuietly() noexcept;
    // Throws StoreError with the text and the server's location.
    [[noreturn]] void fail(const QString& text) const;

    // The changes of other connections; null until makeFeed().
    ChangeFeed* feed() const { return m_feed; }
    void makeFeed();
    // Listens on the change channel and watches the socket for the news.
    void listen();

private:
    void takeNotifications();
    // The connection that carried the news went away: the feed stops following and connecting
    // again is tried in the background, first after a second, then less and less often.
    void lostWhileListening();
    void retryLater();
    void startReconnecting();
    // One step of connecting again without blocking; called whenever the socket is ready.
    void continueReconnecting(int pollStatus);
    // Connected again: listening again, and every table is announced.
    void followAgain();
    void stopReconnecting();

    pg_conn* m_conn;
    QString m_location;
    ChangeFeed* m_feed = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_retry = nullptr;                 // the next try at connecting again
    QSocketNotifier* m_reconnecting = nullptr; // watches a connection being made again
    QSocketNotifier* m_spentWatcher = nullptr;
    int m_retryDelayMs = 0;
    bool m_announceAll = false; // after connecting again: changes may have been missed
};
