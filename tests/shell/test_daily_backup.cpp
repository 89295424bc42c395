// The program's first start of a day backs its store up into backups/ beside it, with the date
// given by the injected clock; later starts that day add nothing, the next day adds one.

#include "shell/AppInfo.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestDailyBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartOfEachDayBacksUp();

private:
    // Runs the program on the store for the given day until the window has its store and the
    // expected backups are there; answers the backups' dates, newest first.
    QList<QDate> runOn(const QString& store, QDate day, int expectedBackups);
};

QList<QDate> TestDailyBackup::runOn(const QString& store, QDate day, int expectedBackups)
{
    StartupOptions options;
    options.storePath = store;
    options.today = [day] { return day; };
    bool attached = false;
    bool backedUp = false;
    options.onShown = [&](MainWindow& w) {
        attached = QTest::qWaitFor([&w] { return w.hasStore(); }, 20000);
        backedUp = QTest::qWaitFor(
            [&] {
                return storebackup::list(store).size() == expectedBackups && !storebackup::isDue(store, day);
            },
            20000);
        w.close();
    };
    const int status = runProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()), options);
    if (status != 0 || !attached || !backedUp)
        return {};
    QList<QDate> dates;
    for (const storebackup::BackupFile& b : storebackup::list(store))
        dates << b.date;
    return dates;
}

void TestDailyBackup::firstStartOfEachDayBacksUp()
{
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath(QStringLiteral("office.mdb"));
    SqlCipherStore::createEmpty(store, appinfo::storePassword);
    SqlCipherStore::open(store, appinfo::storePassword)
        ->insert(schema::Table::Extensions, {QStringLiteral("12")});
    const QDate monday(2026, 12, 14);
    QCOMPARE(runOn(store, monday, 1), QList<QDate>{monday});
    QCOMPARE(runOn(store, monday, 1), QList<QDate>{monday});
    QCOMPARE(runOn(store, monday.addDays(1), 2), (QList<QDate>{monday.addDays(1), monday}));
    auto copy = SqlCipherStore::open(storebackup::fileFor(store, monday), appinfo::storePassword);
    QCOMPARE(copy->readTable(schema::Table::Extensions, {}).values.value(0), QStringLiteral("12"));
    QCOMPARE(QDir(storebackup::folderFor(store)).entryList(QDir::Files),
             (QStringList{QStringLiteral("office-2026-12-14.mdb"), QStringLiteral("office-2026-12-15.mdb")}));
}

QTEST_MAIN(TestDailyBackup)
#include "test_daily_backup.moc"
