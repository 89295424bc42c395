#pragma once
// Tells whether another copy of the program is already running for this user, through a lock
// file in the user's runtime folder that the running copy holds until it ends. The running
// copy also listens on a local socket beside the lock, so that a second start can ask it to
// come to the front instead of ending without a word.
//
// The socket is the system's own (a Unix socket watched by the event loop): Qt's local sockets
// would bring Qt Network and the Kerberos and proxy libraries it links into every start, for
// one line sent once.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QSocketNotifier;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance() override;
    // True when this process now holds the lock: no other copy runs. It then listens for the
    // next starts.
    bool acquire();
    // From a second start: asks the running copy to show its window; false when it could not
    // be reached.
    bool askRunningCopyToShow() const;
    QString lockPath() const { return m_path; }

Q_SIGNALS:
    // Another start of the program asked this copy to show itself.
    void showAsked();

private:
    void listen();
    void acceptWaiting();
    void readFrom(int connection);
    void closeConnection(int connection);

    QString m_path;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_listening = -1;
    QSocketNotifier* m_listenNotifier = nullptr;
    // Each accepted connection, with its watcher (a child of this object) and what it has sent
    // so far.
    struct Connection {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    std::map<int, Connection> m_connections;
};
