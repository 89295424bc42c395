// The one place that opens a store: a file path or a server URI, created when asked, and a
// failure of the kind that says what is wrong with the location.

#include "shell/AppInfo.h"
#include "store/StoreFactory.h"
#include "tests/support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using Kind = StoreError::Kind;
Q_DECLARE_METATYPE(StoreError::Kind)

class TestStoreFactory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensAFileAndSaysItIsOne();
    void createsAMissingFileOnlyWhenAsked();
    void opensAServerUri();
    void badLocationFailsWithItsKind_data();
    void badLocationFailsWithItsKind();
    void shownLocationHidesAServersPassword_data();
    void shownLocationHidesAServersPassword();

private:
    const StoreFactory m_factory{appinfo::storePassword};
};

void TestStoreFactory::opensAFileAndSaysItIsOne()
{
    if (TempStore::serverRun())
        QSKIP("a file store, tested in the file run");
    TempStore ts;
    ts.db().insert(schema::Table::Extensions, {"1", "Avi", "A"});
    const std::unique_ptr<Store> db = m_factory.open(ts.path());
    QCOMPARE(recordsOf(*db, schema::Table::Extensions), (QList<QStringList>{{"1", "Avi", "A"}}));
    QVERIFY(db->file());
    QCOMPARE(db->file()->filePath(), ts.path());
    QVERIFY(!db->isReadOnly());
}

void TestStoreFactory::createsAMissingFileOnlyWhenAsked()
{
    if (TempStore::serverRun())
        QSKIP("a file store, tested in the file run");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("new.mdb"));
    try {
        m_factory.open(path);
        QFAIL("a missing file opened");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), Kind::NotFound);
    }
    QVERIFY(!QFileInfo::exists(path));
    const std::unique_ptr<Store> db = m_factory.open(path, StoreFactory::Create::IfMissing);
    QVERIFY(QFileInfo::exists(path));
    db->insert(schema::Table::PhoneBook, {"נועה"});
    // Made with the factory's key: it opens again, and not with another key.
    QCOMPARE(recordsOf(*m_factory.open(path), schema::Table::PhoneBook).size(), 1);
    try {
        StoreFactory(QStringLiteral("another")).open(path);
        QFAIL("the store opened with another key");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), Kind::NotAStore);
    }
}

void TestStoreFactory::opensAServerUri()
{
    if (!TempStore::serverRun())
        QSKIP("needs the database server");
    TempStore ts;
    ts.db().insert(schema::Table::OutsideLines, {"0101", "ראשי", "קו בזק"});
    const QString database =
        QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(ts.location()).captured(1);
    const QString uri =
        QStringLiteral("postgresql://postgres@/%1?host=%2")
            .arg(database,
                 QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("KVR_TEST_PG_HOST"))));
    QVERIFY(StoreFactory::namesServer(uri));
    const std::unique_ptr<Store> db = m_factory.open(uri);
    QCOMPARE(recordsOf(*db, schema::Table::OutsideLines), (QList<QStringList>{{"0101", "ראשי", "קו בזק"}}));
    // A server is not a file: it offers no file backups.
    QVERIFY(!db->file());
    QVERIFY(db->location().startsWith(QLatin1String("postgresql://")));
}

void TestStoreFactory::badLocationFailsWithItsKind_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QByteArray>("contents"); // written to the file "here" first, when not empty
    QTest::addColumn<Kind>("kind");
    QTest::newRow("nothing named") << QString() << QByteArray() << Kind::NotFound;
    QTest::newRow("missing file") << QStringLiteral("{dir}/none.mdb") << QByteArray() << Kind::NotFound;
    QTest::newRow("a folder") << QStringLiteral("{dir}") << QByteArray() << Kind::NotAStore;
    QTest::newRow("a text file") << QStringLiteral("{dir}/here") << QByteArray("a,b\n").repeated(300)
                                 << Kind::NotAStore;
    QTest::newRow("a server URI that cannot be read")
        << QStringLiteral("postgresql://office@db.example/kvr?no_such_setting=1") << QByteArray()
        << Kind::NotFound;
    QTest::newRow("no server at that socket")
        << QStringLiteral("postgresql://office@/kvr?host={dir}") << QByteArray() << Kind::Unreachable;
}

void TestStoreFactory::badLocationFailsWithItsKind()
{
    QFETCH(QString, location);
    QFETCH(QByteArray, contents);
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    if (!contents.isEmpty()) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("here")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    location.replace(QLatin1String("{dir}"), dir.path());
    for (StoreFactory::Create create : {StoreFactory::Create::No, StoreFactory::Create::IfMissing}) {
        if (create == StoreFactory::Create::IfMissing && location.endsWith(QLatin1String("none.mdb")))
            continue; // asked to, the factory makes it
        try {
            m_factory.open(location, create);
            QFAIL("a bad location opened");
        } catch (const StoreError& e) {
            QCOMPARE(e.kind(), kind);
            // The text kept for support is one paragraph under the Hebrew message, without the
            // line breaks and tabs of the engine's own hints.
            QVERIFY2(!e.text().contains(QLatin1Char('\n')) && !e.text().contains(QLatin1Char('\t')),
                     qPrintable(e.text()));
        }
    }
}

void TestStoreFactory::shownLocationHidesAServersPassword_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a file") << "/tmp/a/price.mdb" << QDir::toNativeSeparators("/tmp/a/price.mdb");
    QTest::newRow("password in the user part") << "postgresql://office:Secret9@db.example/kvr"
                                               << "postgresql://office@db.example/kvr";
    QTest::newRow("password as a setting")
        << "postgresql://office@db.example:5433/kvr?sslmode=require&password=Secret9&connect_timeout=5"
        << "postgresql://office@db.example:5433/kvr?sslmode=require&connect_timeout=5";
    QTest::newRow("password as the last setting") << "postgres://db.example/kvr?password=Secret9"
                                                  << "postgres://db.example/kvr";
    // A socket folder written into the host part, percent-encoded, as the client library reads it.
    QTest::newRow("socket folder as the host") << "postgresql://office:Secret9@%2Fvar%2Frun%2Fpostgresql/kvr"
                                               << "postgresql://office@%2Fvar%2Frun%2Fpostgresql/kvr";
    QTest::newRow("socket folder as a setting") << "postgresql:///kvr?host=/var/run/postgresql"
                                                << "postgresql:///kvr?host=/var/run/postgresql";
}

void TestStoreFactory::shownLocationHidesAServersPassword()
{
    QFETCH(QString, location);
    QFETCH(QString, shown);
    QCOMPARE(StoreFactory::shown(location), shown);
    QCOMPARE(StoreFactory::carriesPassword(location), location.contains(QLatin1String("Secret9")));
}

QTEST_GUILESS_MAIN(TestStoreFactory)
#include "test_store_factory.moc"
