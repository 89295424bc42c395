// Several programs writing one store at the same moment: two imports of the same numbers, an
// import beside a desk adding numbers of its file, and three copies of a whole store into one
// empty store. Real kvrdesk commands run side by side against the test's store (a file, or a
// database on the test server); afterwards the records are counted: no number is stored twice,
// and what the commands reported adds up to what is there.

#include "shell/AppInfo.h"
#include "store/PgStore.h"
#include "store/SqlCipherStore.h"
#include "tests/support/TempStore.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

namespace
{
// Rounds of a race: enough to meet the moment both programs are between their check and their
// write, few enough to keep the suite quick. The file, whose write transaction has always kept
// other writers out, is run a quarter as often.
int roundsOf(int onServer)
{
    return TempStore::serverRun() ? onServer : std::max(1, onServer / 4);
}
constexpr int numbersInFile = 1000;

QString kvrdesk()
{
    return qEnvironmentVariable("KVR_BIN_DIR") + QStringLiteral("/kvrdesk");
}

// A CSV file of extensions first..first+count-1.
QString writeNumbers(const QString& path, int first, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("number,name,department\r\n");
    for (int n = first; n < first + count; ++n)
        f.write(QStringLiteral("%1,שם %1,מחלקה\r\n").arg(n).toUtf8());
    return path;
}

// One kvrdesk command, started at once; its settings and data folders are the test's own.
class Command
{
public:
    Command(const QString& folder, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        m_process.setProcessEnvironment(env);
        m_process.start(kvrdesk(), args);
    }
    // Waits for the end; the exit status, or -1 when it did not end normally.
    int finish()
    {
        // (Waiting for a program that has already ended answers false.)
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(120000))
            return -1;
        if (m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        m_out = QString::fromUtf8(m_process.readAllStandardOutput());
        m_err = QString::fromUtf8(m_process.readAllStandardError());
        return m_process.exitCode();
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    const QString& out() const { return m_out; }
    const QString& err() const { return m_err; }
    // The records an import reports as added ("נוספו N, ..."), -1 when it reports none.
    int reportedAdded() const
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("נוספו (\\d+),")).match(m_out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

private:
    QProcess m_process;
    QString m_out;
    QString m_err;
};

// How many records hold each number of the extensions.
std::map<QString, int> numberCounts(Store& store)
{
    std::map<QString, int> counts;
    for (const QStringList& r : recordsOf(store, schema::Table::Extensions))
        ++counts[r.value(schema::directory::Number)];
    return counts;
}

QStringList storedTwice(const std::map<QString, int>& counts)
{
    QStringList twice;
    for (const auto& [number, n] : counts) {
        if (n > 1)
            twice << QStringLiteral("%1 (%2 times)").arg(number).arg(n);
    }
    return twice;
}

void emptyEveryTable(TempStore& ts)
{
    for (schema::Table t : schema::allTables)
        ts.other().removeAll(t);
}
} // namespace

class TestConcurrentWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void importsOfTheSameNumbers_data();
    void importsOfTheSameNumbers();
    void importBesideADeskAddingItsNumbers();
    void copiesIntoOneEmptyStore_data();
    void copiesIntoOneEmptyStore();
};

void TestConcurrentWriters::initTestCase()
{
    if (!QFileInfo(kvrdesk()).isExecutable())
        QFAIL(qPrintable(QStringLiteral("no program at %1").arg(kvrdesk())));
}

void TestConcurrentWriters::importsOfTheSameNumbers_data()
{
    QTest::addColumn<int>("importers");
    QTest::addColumn<int>("rounds");
    QTest::newRow("two at once") << 2 << roundsOf(20);
    QTest::newRow("three at once") << 3 << roundsOf(5);
}

void TestConcurrentWriters::importsOfTheSameNumbers()
{
    QFETCH(int, importers);
    QFETCH(int, rounds);
    TempStore ts;
    const QString file = writeNumbers(ts.folder() + QStringLiteral("/same.csv"), 5000, numbersInFile);
    QVERIFY(!file.isEmpty());
    for (int round = 0; round < rounds; ++round) {
        emptyEveryTable(ts);
        std::vector<std::unique_ptr<Command>> commands;
        for (int i = 0; i < importers; ++i)
            commands.push_back(std::make_unique<Command>(
                ts.folder(), QStringList{QStringLiteral("--store"), ts.storeOption(),
                                         QStringLiteral("import"), QStringLiteral("extensions"), file}));
        int reported = 0;
        for (auto& c : commands) {
            const int status = c->finish();
            // An import that waited too long for the other may give up; it then adds nothing.
            if (status == 0)
                reported += c->reportedAdded();
            else
                QVERIFY2(status == 1 && c->reportedAdded() < 0, qPrintable(c->out() + c->err()));
        }
        const std::map<QString, int> counts = numberCounts(ts.other());
        QVERIFY2(storedTwice(counts).isEmpty(),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(storedTwice(counts).join(", "))));
        QCOMPARE(int(counts.size()), numbersInFile);
        QCOMPARE(reported, numbersInFile);
    }
}

void TestConcurrentWriters::importBesideADeskAddingItsNumbers()
{
    TempStore ts;
    const int first = 7000;
    const QString file = writeNumbers(ts.folder() + QStringLiteral("/desk.csv"), first, numbersInFile);
    QVERIFY(!file.isEmpty());
    const std::unique_ptr<Store> desk = ts.openAnother();
    const int rounds = roundsOf(20);
    for (int round = 0; round < rounds; ++round) {
        emptyEveryTable(ts);
        Command import(ts.folder(), {QStringLiteral("--store"), ts.storeOption(), QStringLiteral("import"),
                                     QStringLiteral("extensions"), file});
        // The desk adds numbers of the file, from the end backwards, for as long as the import runs.
        int deskAdded = 0;
        int next = first + numbersInFile - 1;
        while (import.running() && next >= first) {
            try {
                if (desk->insertUnique(
                        schema::Table::Extensions,
                        {QString::number(next), QStringLiteral("דלפק"), QStringLiteral("קבלה")},
                        schema::directory::Number))
                    ++deskAdded;
            } catch (const StoreError&) {
                // Waited too long for the import: nothing added.
            }
            --next;
            QTest::qWait(5);
        }
        const int status = import.finish();
        QVERIFY2(status == 0 || status == 1, qPrintable(import.out() + import.err()));
        const int imported = status == 0 ? import.reportedAdded() : 0;
        const std::map<QString, int> counts = numberCounts(ts.other());
        QVERIFY2(storedTwice(counts).isEmpty(),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(storedTwice(counts).join(", "))));
        QCOMPARE(int(counts.size()), imported + deskAdded);
        if (status == 0)
            QCOMPARE(int(counts.size()), numbersInFile);
    }
}

void TestConcurrentWriters::copiesIntoOneEmptyStore_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("rounds");
    QTest::newRow("into an empty store") << false << roundsOf(20);
    QTest::newRow("replacing what is there") << true << roundsOf(5);
}

void TestConcurrentWriters::copiesIntoOneEmptyStore()
{
    QFETCH(bool, replace);
    QFETCH(int, rounds);
    constexpr int copiers = 3;
    constexpr int records = 300;
    TempStore ts;
    const QString source = ts.folder() + QStringLiteral("/source.mdb");
    SqlCipherStore::createEmpty(source, appinfo::storePassword);
    {
        const auto db = SqlCipherStore::open(source, appinfo::storePassword);
        QList<QStringList> rows;
        for (int n = 0; n < records; ++n)
            rows.append({QString::number(100 + n), QStringLiteral("שם"), QStringLiteral("מחלקה")});
        db->insertAll(schema::Table::Extensions, rows);
        db->insertAll(schema::Table::PhoneBook, {{QStringLiteral("כהן"), QStringLiteral("050")}});
    }
    QStringList args{QStringLiteral("copy-store"), source, ts.storeOption()};
    if (replace)
        args << QStringLiteral("--replace");
    for (int round = 0; round < rounds; ++round) {
        emptyEveryTable(ts);
        std::vector<std::unique_ptr<Command>> commands;
        for (int i = 0; i < copiers; ++i)
            commands.push_back(std::make_unique<Command>(ts.folder(), args));
        int copied = 0;
        for (auto& c : commands) {
            const int status = c->finish();
            QVERIFY2(status == 0 || status == 1, qPrintable(c->err()));
            if (status == 0) {
                QVERIFY2(c->out().contains(
                             QStringLiteral(": %1 שלוחות, 0 קווים, 1 רשומות בספר הטלפונים").arg(records)),
                         qPrintable(c->out()));
                ++copied;
            } else if (!replace) {
                // Refused: another copy got there first.
                QVERIFY2(c->err().contains(QStringLiteral("already holds records")), qPrintable(c->err()));
            }
        }
        QCOMPARE(int(recordsOf(ts.other(), schema::Table::Extensions).size()), records);
        QCOMPARE(int(recordsOf(ts.other(), schema::Table::PhoneBook).size()), 1);
        if (replace)
            QVERIFY(copied >= 1);
        else
            QCOMPARE(copied, 1);
    }
}

QTEST_GUILESS_MAIN(TestConcurrentWriters)
#include "test_concurrent_writers.moc"
