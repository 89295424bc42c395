// The single-copy check's socket: what a second start sends is read however it arrives, only
// the show request brings the window forward, nothing another program sends can hold the
// running copy, and the socket is the user's alone and goes with the copy.

#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A connection to the running copy's socket, as another program would make one.
class RawClient
{
public:
    explicit RawClient(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
        m_connected =
            ::connect(m_fd, static_cast<sockaddr*>(static_cast<void*>(&address)), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void send(const QByteArray& bytes) const
    {
        QCOMPARE(::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL),
                 ssize_t(bytes.size()));
    }
    void finishSending() const { ::shutdown(m_fd, SHUT_WR); }
    // Whether the running copy has closed the connection, waiting for it while serving events.
    bool closedByRunningCopy() const
    {
        return QTest::qWaitFor(
            [this] {
                pollfd p{m_fd, POLLIN, 0};
                char c;
                return ::poll(&p, 1, 0) > 0 && ::recv(m_fd, &c, 1, MSG_DONTWAIT) == 0;
            },
            5000);
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

QString socketBeside(const SingleInstance& instance)
{
    QString path = instance.lockPath();
    path.replace(QStringLiteral(".lock"), QStringLiteral(".socket"));
    return path;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void requestsAreReadHoweverTheyArrive_data();
    void requestsAreReadHoweverTheyArrive();
    void socketIsTheUsersAndGoesWithTheCopy();
    void leftoverSocketIsReplaced();
    void secondCopyIsRefusedAndReachesTheFirst();

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestSingleInstance::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::setPermissions(m_runtime->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void TestSingleInstance::cleanup()
{
    qunsetenv("XDG_RUNTIME_DIR");
    m_runtime.reset();
}

void TestSingleInstance::requestsAreReadHoweverTheyArrive_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces"); // sent one after another
    QTest::addColumn<bool>("closeAfter");          // the sender ends its side without a line end
    QTest::addColumn<int>("shown");
    QTest::newRow("whole request") << QList<QByteArray>{"show\n"} << false << 1;
    QTest::newRow("request in pieces") << QList<QByteArray>{"sh", "o", "w\n"} << false << 1;
    QTest::newRow("another request") << QList<QByteArray>{"quit\n"} << false << 0;
    QTest::newRow("request without its line end") << QList<QByteArray>{"show"} << true << 0;
    QTest::newRow("nothing sent") << QList<QByteArray>{} << true << 0;
    QTest::newRow("endless line") << QList<QByteArray>{QByteArray(200, 's')} << false << 0;
}

void TestSingleInstance::requestsAreReadHoweverTheyArrive()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, closeAfter);
    QFETCH(int, shown);
    SingleInstance running(QStringLiteral("kvrdesk"));
    QVERIFY(running.acquire());
    QSignalSpy asked(&running, &SingleInstance::showAsked);
    RawClient client(socketBeside(running));
    QVERIFY(client.connected());
    for (const QByteArray& piece : pieces) {
        client.send(piece);
        QTest::qWait(20);
    }
    if (closeAfter)
        client.finishSending();
    // Whatever was sent, the running copy ends the conversation.
    QVERIFY(client.closedByRunningCopy());
    QCOMPARE(asked.count(), shown);
}

void TestSingleInstance::socketIsTheUsersAndGoesWithTheCopy()
{
    QString path;
    {
        SingleInstance running(QStringLiteral("kvrdesk"));
        QVERIFY(running.acquire());
        path = socketBeside(running);
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        QCOMPARE(st.st_mode & 0777, 0600u);
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestSingleInstance::leftoverSocketIsReplaced()
{
    // A copy that crashed leaves its socket file; its lock is stale.
    const QString leftover = m_runtime->filePath(QStringLiteral("kvrdesk.socket"));
    {
        QFile f(leftover);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    SingleInstance running(QStringLiteral("kvrdesk"));
    QVERIFY(running.acquire());
    QSignalSpy asked(&running, &SingleInstance::showAsked);
    RawClient client(leftover);
    QVERIFY(client.connected());
    client.send("show\n");
    QVERIFY(asked.wait(5000));
}

void TestSingleInstance::secondCopyIsRefusedAndReachesTheFirst()
{
    SingleInstance running(QStringLiteral("kvrdesk"));
    QVERIFY(running.acquire());
    QSignalSpy asked(&running, &SingleInstance::showAsked);
    // The second copy's request blocks until the first closes the connection; the first answers
    // from its event loop, so the second runs on a thread of its own.
    bool refused = false;
    bool reached = false;
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance other(QStringLiteral("kvrdesk"));
        refused = !other.acquire();
        reached = other.askRunningCopyToShow();
    }));
    second->start();
    QVERIFY(QTest::qWaitFor([&] { return second->isFinished(); }, 10000));
    second->wait();
    QVERIFY(refused);
    QVERIFY(reached);
    QCOMPARE(asked.count(), 1);
    // With the first copy gone, a start finds nobody to ask.
    SingleInstance late(QStringLiteral("other-name"));
    QVERIFY(!late.askRunningCopyToShow());
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
