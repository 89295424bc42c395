// The store on the database server: the tables it makes and the version it records, two desks
// racing for the same number, changes of other desks reported, the server going away and
// coming back, and messages that name the server but never a password.

#include "store/ChangeFeed.h"
#include "store/Cursor.h"
#include "store/PgRoles.h"
#include "store/PgStore.h"
#include "store/StoreFactory.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempStore.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <latch>
#include <thread>

using schema::Table;

namespace
{
QStringList numbersOf(Store& store, Table table)
{
    Cursor c(store, table);
    QStringList out;
    for (int i = 0; i < c.recordCount(); ++i)
        out << c.fieldAt(i, schema::directory::Number);
    return out;
}
} // namespace

class TestServerStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void emptyDatabaseGetsTablesAndVersion();
    void newerSchemaIsRefusedAndLeftAlone();
    void tablesOfSomeoneElseAreRefused();
    void twoDesksAddingOneNumberGetOneRecord();
    void twoDesksChangingOneRecordOneWins();
    void manyRecordsArriveWholeAndInOrder();
    void changesOfOtherDesksAreReported();
    void serverGoingAwayAndComingBack();
    void newsStopsAndResumesByItself();
    void unreachableServerIsNamedWithoutPassword();
    void staffRolesSeeOrChangeTheLists();
    void nameBeginningWithAByteOrderMarkCanBeChangedAndDeleted();
    void passwordInConnectionStringIsFound_data();
    void passwordInConnectionStringIsFound();
};

void TestServerStore::initTestCase()
{
    if (!TempStore::serverRun())
        QSKIP("these tests need the database server");
}

void TestServerStore::emptyDatabaseGetsTablesAndVersion()
{
    TempStore ts;
    auto& db = dynamic_cast<PgStore&>(ts.db());
    QVERIFY(!db.isReadOnly());
    QVERIFY(db.location().startsWith(QLatin1String("postgresql://postgres@")));
    for (Table t : schema::allTables)
        QCOMPARE(db.readTable(t, {}).rowids.size(), 0);
    ts.insert(QStringLiteral("stations"), {{"0101", "אבי", "הנהלה"}});
    // A second program connecting finds the tables and the version and creates nothing more.
    auto again = ts.openAnother();
    QCOMPARE(ts.rows(QStringLiteral("stations")), (QList<QStringList>{{"0101", "אבי", "הנהלה"}}));
    ts.execOther(
        QStringLiteral("DO $$ BEGIN IF (SELECT count(*) FROM kvr_schema) <> 1 OR "
                       "(SELECT version FROM kvr_schema) <> 1 THEN RAISE EXCEPTION 'version'; END IF; "
                       "END $$"));
}

void TestServerStore::newerSchemaIsRefusedAndLeftAlone()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    ts.execOther(QStringLiteral("UPDATE kvr_schema SET version = %1").arg(PgStore::schemaVersion + 1));
    try {
        PgStore::connect(ts.location());
        QFAIL("a database of a newer version was opened");
    } catch (const StoreError& e) {
        QVERIFY2(e.text().contains(QLatin1String("newer")), qPrintable(e.text()));
        QVERIFY2(e.text().contains(QLatin1String("version 2")), qPrintable(e.text()));
    }
    QCOMPARE(ts.rows(QStringLiteral("stations")), (QList<QStringList>{{"1", "Avi", "A"}}));
}

void TestServerStore::tablesOfSomeoneElseAreRefused()
{
    TempStore ts;
    // A database with a table of the same name that this program did not make.
    ts.execOther(QStringLiteral("DROP TABLE stations, lines, my_phone, kvr_schema; "
                                "CREATE TABLE stations (anything text)"));
    QVERIFY_THROWS_EXCEPTION(StoreError, PgStore::connect(ts.location()));
    ts.execOther(
        QStringLiteral("DO $$ BEGIN IF to_regclass('kvr_schema') IS NOT NULL OR "
                       "to_regclass('lines') IS NOT NULL THEN RAISE EXCEPTION 'written'; END IF; END $$"));
}

void TestServerStore::twoDesksAddingOneNumberGetOneRecord()
{
    TempStore ts;
    auto a = ts.openAnother();
    auto b = ts.openAnother();
    constexpr int rounds = 25;
    for (int round = 0; round < rounds; ++round) {
        const QString number = QString::number(1000 + round);
        std::latch ready(2);
        bool added[2] = {false, false};
        auto desk = [&](Store& store, int i) {
            ready.arrive_and_wait();
            added[i] = store.insertUnique(Table::Extensions, {number, QStringLiteral("desk %1").arg(i), {}},
                                          schema::directory::Number);
        };
        std::thread first(desk, std::ref(*a), 0);
        std::thread second(desk, std::ref(*b), 1);
        first.join();
        second.join();
        // One desk added it, the other was refused.
        QVERIFY2(added[0] != added[1], qPrintable(number));
    }
    const QStringList numbers = numbersOf(ts.db(), Table::Extensions);
    QCOMPARE(numbers.size(), rounds);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), rounds);
}

void TestServerStore::twoDesksChangingOneRecordOneWins()
{
    TempStore ts;
    auto a = ts.openAnother();
    auto b = ts.openAnother();
    for (int round = 0; round < 25; ++round) {
        ts.execOther(QStringLiteral("DELETE FROM stations"));
        ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
        const TableRows read = ts.db().readTable(Table::Extensions, {});
        const RecordIdentity record{read.rowids.at(0), read.values.mid(0, 3), {}};
        std::latch ready(2);
        int outcome[2] = {0, 0}; // 1 changed, 2 refused as changed meanwhile
        auto desk = [&](Store& store, int i) {
            ready.arrive_and_wait();
            try {
                store.update(Table::Extensions, record, {schema::directory::Name},
                             {QStringLiteral("desk %1").arg(i)});
                outcome[i] = 1;
            } catch (const RecordChangedError&) {
                outcome[i] = 2;
            }
        };
        std::thread first(desk, std::ref(*a), 0);
        std::thread second(desk, std::ref(*b), 1);
        first.join();
        second.join();
        // Exactly one change landed; the other desk was told and wrote nothing.
        QCOMPARE(outcome[0] + outcome[1], 3);
        const int winner = outcome[0] == 1 ? 0 : 1;
        QCOMPARE(ts.rows(QStringLiteral("stations")),
                 (QList<QStringList>{{"1", QStringLiteral("desk %1").arg(winner), "A"}}));
    }
}

void TestServerStore::manyRecordsArriveWholeAndInOrder()
{
    TempStore ts;
    // More than two statements' worth, the last one partly filled; short records get empty fields.
    QList<QStringList> records;
    QList<QStringList> expected;
    for (int i = 0; i < 2345; ++i) {
        records.append(
            i % 7 == 0 ? QStringList{QStringLiteral("שם %1").arg(i)}
                       : QStringList{QStringLiteral("שם %1").arg(i), QString::number(i), "'$1", {}, {}, "x"});
        expected.append(records.last() + QStringList(6 - records.last().size(), QString()));
    }
    ts.db().insertAll(Table::PhoneBook, records);
    QCOMPARE(ts.rows(QStringLiteral("my_phone")), expected);
    // All or none: a batch that fails leaves nothing of the earlier batches.
    ts.execOther(
        QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.data_number = '1500' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; "
                       "END $$; CREATE TRIGGER refuse BEFORE INSERT ON stations FOR EACH ROW "
                       "EXECUTE FUNCTION refuse()"));
    QList<QStringList> lines;
    for (int i = 0; i < 2000; ++i)
        lines.append({QString::number(i), QStringLiteral("n"), QStringLiteral("g")});
    QVERIFY_THROWS_EXCEPTION(StoreError, ts.db().insertAll(Table::Extensions, lines));
    QVERIFY(ts.rows(QStringLiteral("stations")).isEmpty());
}

void TestServerStore::changesOfOtherDesksAreReported()
{
    TempStore ts;
    ChangeFeed* feed = ts.db().changeFeed();
    QVERIFY(feed);
    QSignalSpy spy(feed, &ChangeFeed::tableChanged);
    ts.other().insert(Table::PhoneBook, {"בני", "2"});
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 1000);
    QCOMPARE(spy.at(0).at(0).value<Table>(), Table::PhoneBook);
    // One transaction of many writes is one piece of news per table.
    {
        auto tx = ts.other().beginTransaction();
        for (int i = 0; i < 5; ++i)
            ts.other().insert(Table::OutsideLines, {QString::number(i), "x", "y"});
        tx->commit();
    }
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 1000);
    QCOMPARE(spy.at(1).at(0).value<Table>(), Table::OutsideLines);
    // The store's own writes are not news to it.
    ts.db().insert(Table::Extensions, {"1", "a", "b"});
    QTest::qWait(300);
    QCOMPARE(spy.size(), 2);
}

void TestServerStore::serverGoingAwayAndComingBack()
{
    PgTestServer server;
    QVERIFY(server.ok());
    auto db = PgStore::connect(server.connection());
    QSignalSpy news(db->changeFeed(), &ChangeFeed::tableChanged);
    db->insert(Table::Extensions, {"1", "Avi", "A"});

    QVERIFY(server.stop());
    // Every kind of action fails with the store's error while the server is away, and the
    // store stays usable as an object.
    QVERIFY_THROWS_EXCEPTION(StoreError, db->readTable(Table::Extensions, {}));
    QVERIFY_THROWS_EXCEPTION(StoreError, db->insert(Table::Extensions, {"2", "Boaz", "B"}));
    try {
        db->containsText(Table::Extensions, schema::directory::Number, QStringLiteral("1"));
        QFAIL("a read went through with the server stopped");
    } catch (const StoreError& e) {
        QVERIFY2(e.text().contains(db->location()), qPrintable(e.text()));
    }

    QVERIFY(server.start());
    // The next action after the server is back works, on a new connection.
    QCOMPARE(numbersOf(*db, Table::Extensions), QStringList{"1"});
    QVERIFY(db->insertUnique(Table::Extensions, {"2", "Boaz", "B"}, schema::directory::Number));
    QCOMPARE(numbersOf(*db, Table::Extensions), (QStringList{"1", "2"}));
    // What others did meanwhile went unheard: every table is reported once connected again,
    // and news is heard again afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(news.size() >= 3, 1000);
    news.clear();
    auto other = PgStore::connect(server.connection());
    other->insert(Table::OutsideLines, {"7", "L", "x"});
    QTRY_COMPARE_WITH_TIMEOUT(news.size(), 1, 1000);
}

void TestServerStore::newsStopsAndResumesByItself()
{
    PgTestServer server;
    QVERIFY(server.ok());
    auto db = PgStore::connect(server.connection());
    ChangeFeed* feed = db->changeFeed();
    QVERIFY(feed->following());
    QSignalSpy following(feed, &ChangeFeed::followingChanged);
    QSignalSpy news(feed, &ChangeFeed::tableChanged);

    // The program does nothing with the store meanwhile: the feed itself notices the loss, and
    // connects again with the server back.
    QVERIFY(server.stop());
    QTRY_VERIFY_WITH_TIMEOUT(!feed->following(), 20000);
    QVERIFY(server.start());
    QTRY_VERIFY_WITH_TIMEOUT(feed->following(), 60000);
    QCOMPARE(following.size(), 2);
    // What others did meanwhile went unheard: every table is announced, and news comes again.
    QTRY_VERIFY_WITH_TIMEOUT(news.size() >= 3, 5000);
    news.clear();
    auto other = PgStore::connect(server.connection());
    other->insert(Table::OutsideLines, {"7", "L", "x"});
    QTRY_COMPARE_WITH_TIMEOUT(news.size(), 1, 5000);
    QCOMPARE(news.at(0).at(0).value<Table>(), Table::OutsideLines);
}

void TestServerStore::unreachableServerIsNamedWithoutPassword()
{
    const QString folder = qEnvironmentVariable("KVR_TEST_PG_FOLDER") + QStringLiteral("/nobody-here");
    try {
        PgStore::connect(QStringLiteral("postgresql://office:Secret123@/kvr?host=%1").arg(folder));
        QFAIL("connected to no server");
    } catch (const StoreError& e) {
        QVERIFY2(e.text().contains(folder), qPrintable(e.text()));
        QVERIFY2(!e.text().contains(QLatin1String("Secret123")), qPrintable(e.text()));
    }
}

void TestServerStore::staffRolesSeeOrChangeTheLists()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    // The administrator's script, twice: the second time changes nothing and fails nothing.
    ts.execOther(pgroles::grantScript());
    ts.execOther(pgroles::grantScript());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString reader = QStringLiteral("reader_") + pid;
    const QString editor = QStringLiteral("editor_") + pid;
    ts.execOther(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2; CREATE ROLE %3 LOGIN IN ROLE %4")
                     .arg(reader, QLatin1String(pgroles::readers), editor, QLatin1String(pgroles::editors)));
    const auto as = [&ts](const QString& role) {
        QString connection = ts.location();
        return PgStore::connect(
            connection.replace(QStringLiteral("user=postgres"), QStringLiteral("user=") + role));
    };
    {
        // A reader opens the store for reading: the lists and the news of other desks, no writes.
        auto db = as(reader);
        QVERIFY(db->isReadOnly());
        QCOMPARE(numbersOf(*db, Table::Extensions), QStringList{"1"});
        QSignalSpy news(db->changeFeed(), &ChangeFeed::tableChanged);
        ts.other().insert(Table::OutsideLines, {"9", "L", "x"});
        QTRY_COMPARE_WITH_TIMEOUT(news.size(), 1, 5000);
        QVERIFY_THROWS_EXCEPTION(StoreError, db->insert(Table::Extensions, {"2", "Boaz", "B"}));
        const TableRows read = db->readTable(Table::Extensions, {});
        QVERIFY_THROWS_EXCEPTION(
            StoreError,
            db->remove(Table::Extensions, RecordIdentity{read.rowids.at(0), read.values.toList(), {}}));
    }
    {
        // An editor adds, changes, deletes and imports, but cannot touch the tables themselves.
        auto db = as(editor);
        QVERIFY(!db->isReadOnly());
        QVERIFY(db->insertUnique(Table::Extensions, {"2", "Boaz", "B"}, schema::directory::Number));
        const TableRows read = db->readTable(Table::Extensions, {});
        db->update(Table::Extensions, RecordIdentity{read.rowids.at(0), read.values.mid(0, 3), {}},
                   {schema::directory::Name}, {QStringLiteral("Avner")});
        db->remove(Table::Extensions, RecordIdentity{read.rowids.at(1), read.values.mid(3, 3), {}});
        {
            auto tx = db->beginTransaction();
            db->excludeOtherWriters(Table::PhoneBook);
            db->insertAll(Table::PhoneBook, {{"כהן", "050"}, {"לוי"}});
            tx->commit();
        }
        QCOMPARE(ts.rows(QStringLiteral("stations")), (QList<QStringList>{{"1", "Avner", "A"}}));
        QCOMPARE(ts.rows(QStringLiteral("my_phone")).size(), 2);
        QVERIFY_THROWS_EXCEPTION(StoreError, db->exec(QStringLiteral("DROP TABLE stations")));
        QVERIFY_THROWS_EXCEPTION(StoreError, db->exec(QStringLiteral("UPDATE kvr_schema SET version = 9")));
    }
    ts.execOther(QStringLiteral("DROP ROLE %1; DROP ROLE %2").arg(reader, editor));
}

void TestServerStore::nameBeginningWithAByteOrderMarkCanBeChangedAndDeleted()
{
    for (const bool deleting : {false, true}) {
        TempStore ts;
        ts.execOther(QStringLiteral("INSERT INTO stations (data_number, data_name, data_group) VALUES "
                                    "('7', U&'\\FEFFAbc', 'A')"));
        Cursor list(ts.db(), Table::Extensions);
        if (deleting) {
            list.removeAt(0);
            QVERIFY(ts.rows(QStringLiteral("stations")).isEmpty());
            continue;
        }
        // The name is written back as it was shown; the mark it began with stays.
        list.changeAt(0, {schema::directory::Name, schema::directory::Group},
                      {list.fieldAt(0, schema::directory::Name), QStringLiteral("B")});
        ts.execOther(
            QStringLiteral("DO $$ BEGIN IF (SELECT data_name FROM stations) <> U&'\\FEFFAbc' OR "
                           "(SELECT data_group FROM stations) <> 'B' THEN RAISE EXCEPTION 'changed'; "
                           "END IF; END $$"));
        // A second change through the same cursor still reaches the record.
        list.changeAt(0, {schema::directory::Group}, {QStringLiteral("C")});
        QCOMPARE(ts.rows(QStringLiteral("stations")).at(0).at(schema::directory::Group), QStringLiteral("C"));
    }
}

void TestServerStore::passwordInConnectionStringIsFound_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("carries");
    QTest::newRow("uri with password") << "postgresql://u:pw@host/db" << true;
    QTest::newRow("uri without") << "postgresql://u@host/db" << false;
    QTest::newRow("uri parameter") << "postgresql://host/db?password=pw" << true;
    QTest::newRow("key=value") << "host=h password=pw" << true;
    QTest::newRow("service only") << "service=office" << false;
}

void TestServerStore::passwordInConnectionStringIsFound()
{
    QFETCH(QString, connection);
    QFETCH(bool, carries);
    QCOMPARE(StoreFactory::carriesPassword(connection), carries);
}

QTEST_MAIN(TestServerStore)
#include "test_server_store.moc"
