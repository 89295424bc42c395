// Every failure of a store carries its kind, decided by the backend from its engine's codes:
// each kind here is produced by a real fault on a real file or a real server, and nothing is
// asserted on the engine's own text.

#include "shell/AppInfo.h"
#include "store/PgStore.h"
#include "store/SqlCipherStore.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <functional>
#include <optional>

using schema::Table;
using Kind = StoreError::Kind;
Q_DECLARE_METATYPE(StoreError::Kind)

namespace
{
// The kind of the StoreError the action throws; null when it throws none.
std::optional<Kind> kindThrownBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const StoreError& e) {
        return e.kind();
    }
    return std::nullopt;
}

void addOne(Store& db)
{
    db.insert(Table::Extensions, {"1", "Avi", "A"});
}

// Ends, on the server's side, every connection to the test's database made under this
// application name, and waits until they are gone.
void cutConnections(TempStore& ts, const QString& applicationName)
{
    ts.execOther(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                "WHERE datname = current_database() AND application_name = '%1'")
                     .arg(applicationName));
}

} // namespace

// The faults, each a way a real store refuses; the test's rows name them.
enum class Fault {
    HeldLock,
    ReadOnlyFile,
    MissingFile,
    WrongKey,
    NotAStoreFile,
    StoppedServer,
    RoleWithoutRights,
    TableHeldByAnotherDesk,
    StatementPastItsTime,
    ConnectionCut
};
Q_DECLARE_METATYPE(Fault)

class TestStoreErrors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void faultHasItsKind_data();
    void faultHasItsKind();
    void changedRecordHasItsKind();
    void cutConnectionIsTakenUpAgainByTheNextWrite();
    void serverTextLeavesOutTheStatement();

private:
    // The kind the fault made; null when it made none. skip is set when the fault cannot be
    // made here.
    std::optional<Kind> provoke(Fault fault, QString* skip);
};

void TestStoreErrors::faultHasItsKind_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("onServer");
    QTest::newRow("file held by another program") << Fault::HeldLock << Kind::Locked << false;
    QTest::newRow("file the system lets us only read") << Fault::ReadOnlyFile << Kind::ReadOnly << false;
    QTest::newRow("missing file") << Fault::MissingFile << Kind::NotFound << false;
    QTest::newRow("wrong key") << Fault::WrongKey << Kind::NotAStore << false;
    QTest::newRow("a text file") << Fault::NotAStoreFile << Kind::NotAStore << false;
    QTest::newRow("stopped server") << Fault::StoppedServer << Kind::Unreachable << true;
    QTest::newRow("role without rights") << Fault::RoleWithoutRights << Kind::NoPermission << true;
    QTest::newRow("table held by another desk") << Fault::TableHeldByAnotherDesk << Kind::Locked << true;
    QTest::newRow("statement past its time") << Fault::StatementPastItsTime << Kind::TimedOut << true;
    QTest::newRow("connection cut by the server") << Fault::ConnectionCut << Kind::ConnectionLost << true;
}

void TestStoreErrors::faultHasItsKind()
{
    QFETCH(Fault, fault);
    QFETCH(Kind, kind);
    QFETCH(bool, onServer);
    if (onServer != TempStore::serverRun())
        QSKIP(onServer ? "needs the database server" : "a fault of the file, tested in the file run");
    QString skip;
    const std::optional<Kind> thrown = provoke(fault, &skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QVERIFY2(thrown.has_value(), "the fault made no error");
    QCOMPARE(*thrown, kind);
}

std::optional<Kind> TestStoreErrors::provoke(Fault fault, QString* skip)
{
    const QString key = appinfo::storePassword;
    switch (fault) {
    case Fault::HeldLock: {
        TempStore ts;
        ts.fileOther().exec("BEGIN EXCLUSIVE");
        return kindThrownBy([&] { addOne(ts.db()); });
    }
    case Fault::ReadOnlyFile: {
        TempStore ts;
        const ImmutableFile immutable(ts.path());
        if (!immutable.ok()) {
            *skip = QStringLiteral("needs root and a file system with attributes");
            return std::nullopt;
        }
        return kindThrownBy([&] { addOne(*SqlCipherStore::open(ts.path(), key)); });
    }
    case Fault::MissingFile: {
        TempStore ts;
        return kindThrownBy([&] { SqlCipherStore::open(ts.folder() + QStringLiteral("/none.mdb"), key); });
    }
    case Fault::WrongKey: {
        TempStore ts;
        return kindThrownBy([&] { SqlCipherStore::open(ts.path(), QStringLiteral("another")); });
    }
    case Fault::NotAStoreFile: {
        TempStore ts;
        const QString path = ts.folder() + QStringLiteral("/list.mdb");
        QFile text(path);
        if (!text.open(QIODevice::WriteOnly) || text.write(QByteArray("name,number\n").repeated(400)) < 0)
            return std::nullopt;
        text.close();
        return kindThrownBy([&] { SqlCipherStore::open(path, key); });
    }
    case Fault::StoppedServer: {
        PgTestServer server;
        if (!server.ok())
            return std::nullopt;
        auto db = PgStore::connect(server.connection());
        if (!server.stop())
            return std::nullopt;
        // Both the store that was open and a new connection find the server gone.
        const std::optional<Kind> reading = kindThrownBy([&] { db->readTable(Table::Extensions, {}); });
        const std::optional<Kind> connecting = kindThrownBy([&] { PgStore::connect(server.connection()); });
        return reading == connecting ? reading : std::nullopt;
    }
    case Fault::RoleWithoutRights: {
        TempStore ts;
        const QString role = QStringLiteral("kvr_nobody_%1").arg(QCoreApplication::applicationPid());
        ts.execOther(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        const std::optional<Kind> kind =
            kindThrownBy([&] { PgStore::connect(ts.location() + QStringLiteral(" user=%1").arg(role)); });
        ts.execOther(QStringLiteral("DROP ROLE %1").arg(role));
        return kind;
    }
    case Fault::TableHeldByAnotherDesk:
    case Fault::StatementPastItsTime: {
        // Another desk's import holds the table against writers; this desk waits for the lock
        // a short while, or without end under a short limit on every statement.
        TempStore ts;
        auto db = PgStore::connect(ts.location() + (fault == Fault::TableHeldByAnotherDesk
                                                        ? QStringLiteral(" options='-c lock_timeout=200'")
                                                        : QStringLiteral(" options='-c lock_timeout=0 "
                                                                         "-c statement_timeout=200'")));
        const std::unique_ptr<Store> desk = ts.openAnother();
        const auto holding = desk->beginTransaction();
        desk->excludeOtherWriters(Table::Extensions);
        return kindThrownBy([&] { addOne(*db); });
    }
    case Fault::ConnectionCut: {
        TempStore ts;
        auto db = PgStore::connect(ts.location() + QStringLiteral(" application_name=kvr_cut"));
        cutConnections(ts, QStringLiteral("kvr_cut"));
        return kindThrownBy([&] { addOne(*db); });
    }
    }
    return std::nullopt;
}

void TestStoreErrors::cutConnectionIsTakenUpAgainByTheNextWrite()
{
    if (!TempStore::serverRun())
        QSKIP("needs the database server");
    TempStore ts;
    auto db = PgStore::connect(ts.location() + QStringLiteral(" application_name=kvr_cut"));
    cutConnections(ts, QStringLiteral("kvr_cut"));
    QCOMPARE(kindThrownBy([&] { addOne(*db); }).value_or(Kind::Other), Kind::ConnectionLost);
    // As its message promises, the next write connects again and is stored.
    addOne(*db);
    QCOMPARE(ts.rows(QStringLiteral("stations")), (QList<QStringList>{{"1", "Avi", "A"}}));
}

void TestStoreErrors::serverTextLeavesOutTheStatement()
{
    if (!TempStore::serverRun())
        QSKIP("needs the database server");
    // A statement the server cannot plan: its full message would quote the statement.
    TempStore ts;
    ts.execOther(QStringLiteral("ALTER TABLE stations RENAME COLUMN data_name TO other_name"));
    try {
        addOne(ts.db());
        QFAIL("a write to a missing field went through");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), Kind::NotAStore);
        for (const char* sql : {"INSERT", "VALUES", "$1"})
            QVERIFY2(!e.text().contains(QLatin1String(sql)), qPrintable(e.text()));
    }
}

void TestStoreErrors::changedRecordHasItsKind()
{
    TempStore ts;
    addOne(ts.db());
    RecordIdentity record{ts.db().readTable(Table::Extensions, {}).rowids.value(0), {"1", "Avi", "A"}, {}};
    ts.execOther(QStringLiteral("UPDATE stations SET data_name = 'Gad'"));
    QCOMPARE(kindThrownBy([&] { ts.db().remove(Table::Extensions, record); }).value_or(Kind::Other),
             Kind::RecordChanged);
    QCOMPARE(
        kindThrownBy([&] { ts.db().update(Table::Extensions, record, {1}, {"Boaz"}); }).value_or(Kind::Other),
        Kind::RecordChanged);
}

QTEST_GUILESS_MAIN(TestStoreErrors)
#include "test_store_errors.moc"
