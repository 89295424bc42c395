#include "shell/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace
{
constexpr int answerWaitMs = 2000;
const QByteArray showRequest = QByteArrayLiteral("show\n");
} // namespace

SingleInstance::SingleInstance(const QString& name) : m_server(std::make_unique<QLocalServer>())
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_serverName = QDir(dir).filePath(name + QStringLiteral(".socket"));
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == showRequest)
                    Q_EMIT showAsked();
                socket->disconnectFromServer();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a live process keeps the lock: a copy that crashed leaves a stale file, which
    // QLockFile recognises by its process id and takes over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return false;
    // A socket left by a copy that crashed is ours to replace now that we hold the lock.
    QLocalServer::removeServer(m_serverName);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_serverName);
    return true;
}

bool SingleInstance::askRunningCopyToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(answerWaitMs))
        return false;
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(answerWaitMs))
        return false;
    // The running copy closes the connection once it has read the request.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(answerWaitMs);
    return true;
}
