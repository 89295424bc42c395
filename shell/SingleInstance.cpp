#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr int answerWaitMs = 2000;
const QByteArray showRequest = QByteArrayLiteral("show\n");
// More than any request: a connection that sends this much without a line end is dropped.
constexpr qsizetype longestRequest = 64;

// The socket's address; false when the path does not fit in one.
bool socketAddress(const QString& path, sockaddr_un* address)
{
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, encoded.constData(), std::size_t(encoded.size()));
    return true;
}

sockaddr* asSocketAddress(sockaddr_un* address)
{
    return static_cast<sockaddr*>(static_cast<void*>(address));
}
} // namespace

SingleInstance::SingleInstance(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_socketPath = QDir(dir).filePath(name + QStringLiteral(".socket"));
}

SingleInstance::~SingleInstance()
{
    while (!m_connections.empty())
        closeConnection(m_connections.begin()->first);
    if (m_listening >= 0) {
        ::close(m_listening);
        // The socket goes with the copy that listened on it.
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
}

bool SingleInstance::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a live process keeps the lock: a copy that crashed leaves a stale file, which
    // QLockFile recognises by its process id and takes over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return false;
    listen();
    return true;
}

void SingleInstance::listen()
{
    sockaddr_un address;
    if (!socketAddress(m_socketPath, &address))
        return;
    // A socket left by a copy that crashed is ours to replace now that we hold the lock.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // Only this user may connect; the mode is set before anyone can (nothing listens yet).
    if (::bind(fd, asSocketAddress(&address), sizeof address) != 0 || ::chmod(address.sun_path, 0600) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return;
    }
    m_listening = fd;
    m_listenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptWaiting);
}

void SingleInstance::acceptWaiting()
{
    for (;;) {
        const int connection = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0)
            return; // none waiting any more (or the start gave up on us)
        Connection& c = m_connections[connection];
        c.notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
        connect(c.notifier, &QSocketNotifier::activated, this, [this, connection] { readFrom(connection); });
    }
}

void SingleInstance::readFrom(int connection)
{
    const auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    QByteArray& received = found->second.received;
    char piece[longestRequest];
    const ssize_t got = ::recv(connection, piece, sizeof piece, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got > 0)
        received.append(piece, qsizetype(got));
    const qsizetype lineEnd = received.indexOf('\n');
    if (lineEnd < 0 && got > 0 && received.size() < longestRequest)
        return; // the rest of the line is still coming
    const bool asked = lineEnd >= 0 && received.left(lineEnd + 1) == showRequest;
    // The start that asked waits for the connection to close.
    closeConnection(connection);
    if (asked)
        Q_EMIT showAsked();
}

void SingleInstance::closeConnection(int connection)
{
    const auto found = m_connections.find(connection);
    if (found == m_connections.end())
        return;
    // Closed from within the watcher's own signal: it goes once that has returned.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    m_connections.erase(found);
    ::close(connection);
}

bool SingleInstance::askRunningCopyToShow() const
{
    sockaddr_un address;
    if (!socketAddress(m_socketPath, &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, asSocketAddress(&address), sizeof address) == 0) {
        // A running copy that has stopped reading must not hold this start for long.
        timeval limit{answerWaitMs / 1000, (answerWaitMs % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sent = ::send(fd, showRequest.constData(), std::size_t(showRequest.size()), MSG_NOSIGNAL) ==
               ssize_t(showRequest.size());
    }
    if (sent) {
        // The running copy closes the connection once it has read the request.
        pollfd closed{fd, POLLIN, 0};
        if (::poll(&closed, 1, answerWaitMs) > 0) {
            char rest;
            [[maybe_unused]] const ssize_t got = ::recv(fd, &rest, 1, 0);
        }
    }
    ::close(fd);
    return sent;
}
