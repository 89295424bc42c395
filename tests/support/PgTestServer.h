#pragma once
// A PostgreSQL server of one test's own, in a folder below the run's server folder
// (KVR_TEST_PG_FOLDER), that the test may stop and start again without disturbing the other
// tests; removed when the object goes away.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <unistd.h>

class PgTestServer
{
public:
    PgTestServer()
        : m_folder(qEnvironmentVariable("KVR_TEST_PG_FOLDER") +
                   QStringLiteral("/own-%1").arg(QCoreApplication::applicationPid()))
    {
        m_ok = script({QStringLiteral("start"), m_folder});
    }
    ~PgTestServer() { script({QStringLiteral("stop"), m_folder}); }
    bool ok() const { return m_ok; }
    QString connection() const
    {
        return QStringLiteral("host=%1 user=postgres dbname=postgres").arg(m_folder);
    }
    // Stops the server, keeping its data, or starts it again.
    bool stop() { return control(QStringLiteral("stop")); }
    bool start() { return control(QStringLiteral("start")); }

private:
    static bool script(const QStringList& args)
    {
        return QProcess::execute(QStringLiteral("bash"),
                                 QStringList{qEnvironmentVariable("KVR_TEST_PG_SCRIPT")} + args) == 0;
    }
    bool control(const QString& action) const
    {
        const QString pgCtl = QStringLiteral("pg_ctl");
        QStringList args{QStringLiteral("-D"), m_folder + QStringLiteral("/data"), QStringLiteral("-w"),
                         action};
        if (action == QLatin1String("stop"))
            args << QStringLiteral("-m") << QStringLiteral("fast");
        else
            args << QStringLiteral("-l") << m_folder + QStringLiteral("/server.log") << QStringLiteral("-o")
                 << QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1'").arg(m_folder);
        // The server runs as the postgres user when the tests run as root.
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString bin = serverBin() + QLatin1Char('/') + pgCtl;
        if (geteuid() == 0)
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), bin} +
                        args);
        else
            p.start(bin, args);
        return p.waitForFinished(60000) && p.exitCode() == 0;
    }
    static QString serverBin()
    {
        QStringList found =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(found.begin(), found.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return QStringLiteral("/usr/lib/postgresql/%1/bin").arg(found.value(found.size() - 1));
    }

    QString m_folder;
    bool m_ok = false;
};
