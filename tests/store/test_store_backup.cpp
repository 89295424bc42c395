// Daily backups: a consistent encrypted copy with the store's key, one per day named with the
// date, the newest 14 kept over a run of simulated days, copies cut short leave nothing behind.

#include "store/StoreBackup.h"
#include "tests/support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace
{
// The one password these tests give; a backup must open with it and refuse any other.
const QString password = QStringLiteral("580947");

// Returns the first field of every row, in row order. readTable gives the values as one flat list
// with fieldCount values per row, so row i starts at index i * fieldCount; with 3 fields, row 2
// starts at index 6.
QStringList column(Store& db, schema::Table table)
{
    const TableRows rows = db.readTable(table, {});
    QStringList out;
    for (qsizetype i = 0; i < rows.rowids.size(); ++i)
        out << rows.values.at(i * rows.fieldCount);
    return out;
}

// Adds the given number of extensions numbered from 1000, each name repeated 20 times so that each
// record is large, plus one phone book record. The copy of such a store cannot finish in a few
// steps.
void fill(TempStore& ts, int extensions)
{
    for (int i = 0; i < extensions; ++i)
        ts.db().insert(schema::Table::Extensions,
                       {QString::number(1000 + i), QStringLiteral("שלוחה %1").arg(i).repeated(20),
                        QStringLiteral("קבוצה")});
    ts.db().insert(schema::Table::PhoneBook, {QStringLiteral("כהן"), QStringLiteral("03-1234567")});
}
} // namespace

// QTest runs each private slot as its own test case, and each case builds its own TempStore.
class TestStoreBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backupIsAnEncryptedCopyWithTheSameKey();
    void oneBackupPerDayKeepingFourteen();
    void abandonedCopyLeavesNothing();
    void leftoversOfAKilledCopyAreIgnoredAndCleared();
    void writesBetweenStepsStillGiveAConsistentCopy();
    void writesBetweenEveryStepDoNotKeepTheCopyFromEnding();
    void writesThroughTheCopiedConnectionGoIntoTheCopy();
    void missingStoreThrowsAndMakesNoBackup();
    void restoreKeepsTheStoreAsItWasAndPutsTheBackupInPlace();
    void newestGoodBackupPassesOverDamagedOnes();
};

void TestStoreBackup::backupIsAnEncryptedCopyWithTheSameKey()
{
    TempStore ts;
    fill(ts, 300);
    const QDate day(2026, 3, 9);
    int steps = 0;
    // The fourth argument is the copy's step size, and the callback runs between steps; returning
    // true lets the copy go on. Counting the calls shows that the copy was split into steps.
    const QString made = storebackup::backUpIfDue(ts.path(), password, day, 4, [&steps] {
        ++steps;
        return true;
    });
    QCOMPARE(made, QDir(ts.folder()).filePath(QStringLiteral("backups/price-2026-03-09.mdb")));
    QVERIFY2(steps > 2, "the copy was made in one step");
    auto copy = SqlCipherStore::open(made, password);
    QCOMPARE(column(*copy, schema::Table::Extensions), column(ts.db(), schema::Table::Extensions));
    QCOMPARE(column(*copy, schema::Table::PhoneBook), QStringList{QStringLiteral("כהן")});
    QFile f(made);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file contains neither the plain SQLite header nor a table name, so its pages are
    // encrypted.
    QVERIFY(!bytes.contains("SQLite format 3"));
    QVERIFY(!bytes.contains("stations"));
    QVERIFY_THROWS_EXCEPTION(StoreError, SqlCipherStore::open(made, QStringLiteral("another")));
    // Once the day's backup exists, the same day is no longer due, while the next day is.
    QCOMPARE(storebackup::isDue(ts.path(), day), false);
    QCOMPARE(storebackup::isDue(ts.path(), day.addDays(1)), true);
}

void TestStoreBackup::oneBackupPerDayKeepingFourteen()
{
    TempStore ts;
    // Twenty days from 20 December run to 8 January, so the file names and the pruning have to
    // handle a change of year.
    const QDate first(2026, 12, 20); // runs over the turn of the year
    for (int day = 0; day < 20; ++day) {
        const QDate today = first.addDays(day);
        // Three starts on each day: only the first makes the day's backup. On day n the store
        // holds n extensions, so each backup shows the day it was made.
        for (int start = 0; start < 3; ++start) {
            const QString made = storebackup::backUpIfDue(ts.path(), password, today, 8, {});
            // Only the first start of each day returns a path; the later starts return an empty
            // string.
            QCOMPARE(made.isEmpty(), start != 0);
        }
        // This insert comes after the day's backups, so the backup made on day n holds n records,
        // and day 0's backup holds none.
        ts.db().insert(schema::Table::Extensions, {QString::number(day), QString(), QString()});
        const QList<storebackup::BackupFile> kept = storebackup::list(ts.path());
        // The count grows by one a day until it reaches keptBackups and then stays there.
        QCOMPARE(kept.size(), qMin(day + 1, storebackup::keptBackups));
        // The list is newest first. The oldest kept date is first + (day + 1 - keptBackups), never
        // before first; if keptBackups were 14, day 19 would keep back to first.addDays(6).
        QCOMPARE(kept.first().date, today);
        QCOMPARE(kept.last().date, first.addDays(qMax(0, day + 1 - storebackup::keptBackups)));
        // The kept backups are consecutive days with no gap.
        for (qsizetype i = 1; i < kept.size(); ++i)
            QCOMPARE(kept.at(i).date, kept.at(i - 1).date.addDays(-1));
    }
    // Only the dated backups remain in the folder; pruning left no other file.
    QCOMPARE(QDir(storebackup::folderFor(ts.path())).entryList(QDir::Files).size(), storebackup::keptBackups);
    for (const storebackup::BackupFile& b : storebackup::list(ts.path())) {
        auto copy = SqlCipherStore::open(b.path, password);
        // A backup dated d holds first.daysTo(d) records, which ties each file to the day it was
        // made.
        QCOMPARE(column(*copy, schema::Table::Extensions).size(), first.daysTo(b.date));
    }
}

void TestStoreBackup::abandonedCopyLeavesNothing()
{
    TempStore ts;
    fill(ts, 300);
    const QDate day(2026, 5, 1);
    int steps = 0;
    const QString made =
        storebackup::backUpIfDue(ts.path(), password, day, 2, [&steps] { return ++steps < 3; });
    QVERIFY(made.isEmpty());
    QCOMPARE(steps, 3);
    // An abandoned copy leaves no file and the day stays due, so the next start tries again.
    QVERIFY(QDir(storebackup::folderFor(ts.path())).entryList(QDir::Files).isEmpty());
    QVERIFY(storebackup::isDue(ts.path(), day));
}

void TestStoreBackup::leftoversOfAKilledCopyAreIgnoredAndCleared()
{
    TempStore ts;
    const QDate day(2026, 5, 2);
    QVERIFY(QDir().mkpath(storebackup::folderFor(ts.path())));
    // These files are shaped like what a killed copy leaves: the day's name with ".partial", and
    // that name's "-journal".
    const QString partial = storebackup::fileFor(ts.path(), day) + QStringLiteral(".partial");
    for (const QString& leftover : QStringList{partial, partial + QStringLiteral("-journal")}) {
        QFile f(leftover);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("half a page");
    }
    // list does not count the leftovers, the day is still due, and the backup then succeeds and
    // removes them.
    QVERIFY(storebackup::list(ts.path()).isEmpty());
    QVERIFY(storebackup::isDue(ts.path(), day));
    QVERIFY(!storebackup::backUpIfDue(ts.path(), password, day, 8, {}).isEmpty());
    QCOMPARE(QDir(storebackup::folderFor(ts.path())).entryList(QDir::Files),
             QStringList{QStringLiteral("price-2026-05-02.mdb")});
}

void TestStoreBackup::writesBetweenStepsStillGiveAConsistentCopy()
{
    TempStore ts;
    fill(ts, 300);
    int steps = 0;
    // Another connection adds records while the copy is under way; the copy holds the store as
    // it was at one moment: all 300 and every record added before the copy ended.
    const QString made = storebackup::backUpIfDue(ts.path(), password, QDate(2026, 6, 1), 2, [&] {
        // Only the first three callbacks write, through a connection of their own; 303 below is
        // the 300 from fill plus these three.
        if (++steps <= 3)
            ts.insert(QStringLiteral("stations"),
                      {{QStringLiteral("9%1").arg(steps), QStringLiteral("x"), QString()}});
        return true;
    });
    QVERIFY(!made.isEmpty());
    auto copy = SqlCipherStore::open(made, password);
    QCOMPARE(column(*copy, schema::Table::Extensions), column(ts.db(), schema::Table::Extensions));
    QCOMPARE(column(*copy, schema::Table::Extensions).size(), 303);
}

void TestStoreBackup::writesBetweenEveryStepDoNotKeepTheCopyFromEnding()
{
    TempStore ts;
    // With 2,000 large records, a step size of 1 and a write after every step, the copy must end
    // before the 5,000th callback returns false.
    fill(ts, 2000);
    // Each write makes the copy start again; written after every step without end, a copy that
    // kept its step size would never end: it is given up after 5,000 steps.
    int steps = 0;
    const QString made = storebackup::backUpIfDue(ts.path(), password, QDate(2026, 6, 1), 1, [&] {
        ++steps;
        ts.insert(QStringLiteral("my_phone"), {{QStringLiteral("n%1").arg(steps), QStringLiteral("1")}});
        return steps < 5000;
    });
    QVERIFY2(!made.isEmpty(), qPrintable(QStringLiteral("no copy after %1 steps").arg(steps)));
    auto copy = SqlCipherStore::open(made, password);
    QCOMPARE(column(*copy, schema::Table::Extensions), column(ts.db(), schema::Table::Extensions));
    // The copy holds the store as it was at one moment: the phone book written up to then.
    const QStringList book = column(*copy, schema::Table::PhoneBook);
    QVERIFY(book.size() >= 2);
    // The copy's phone book must be a leading part of the live one: the store at one moment, not a
    // mix of moments.
    QCOMPARE(book, column(ts.db(), schema::Table::PhoneBook).mid(0, book.size()));
}

void TestStoreBackup::writesThroughTheCopiedConnectionGoIntoTheCopy()
{
    TempStore ts;
    fill(ts, 2000);
    // The program's own connection is copied and written between every step: the copy ends
    // holding every record written up to its end.
    int steps = 0;
    // fileDb hands over the program's own connection, so the writes made through ts.db() between
    // steps land in the copy as well.
    const QString made = storebackup::backUpIfDue(ts.fileDb(), password, QDate(2026, 6, 1), 1, [&] {
        ++steps;
        ts.db().insert(schema::Table::PhoneBook, {QStringLiteral("n%1").arg(steps), QStringLiteral("1")});
        return steps < 5000;
    });
    QVERIFY2(!made.isEmpty(), qPrintable(QStringLiteral("no copy after %1 steps").arg(steps)));
    auto copy = SqlCipherStore::open(made, password);
    QCOMPARE(column(*copy, schema::Table::Extensions), column(ts.db(), schema::Table::Extensions));
    QCOMPARE(column(*copy, schema::Table::PhoneBook), column(ts.db(), schema::Table::PhoneBook));
    // fill's one phone book record plus one record for each step.
    QCOMPARE(column(*copy, schema::Table::PhoneBook).size(), steps + 1);
}

void TestStoreBackup::missingStoreThrowsAndMakesNoBackup()
{
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    // A store that does not exist throws StoreError before any backup file is written.
    QVERIFY_THROWS_EXCEPTION(StoreError, storebackup::backUpIfDue(store, password, QDate(2026, 1, 1), 8, {}));
    QVERIFY(storebackup::list(store).isEmpty());
    QVERIFY(QDir(storebackup::folderFor(store)).entryList(QDir::Files).isEmpty());
}

void TestStoreBackup::restoreKeepsTheStoreAsItWasAndPutsTheBackupInPlace()
{
    TempStore ts;
    fill(ts, 5);
    const QString backup = storebackup::backUpIfDue(ts.path(), password, QDate(2026, 7, 1), 8, {});
    QVERIFY(!backup.isEmpty());
    // This sixth record exists only after the backup, so the restored store must lack it.
    ts.db().insert(schema::Table::Extensions, {QStringLiteral("later"), QString(), QString()});
    const QStringList before = column(ts.db(), schema::Table::Extensions);
    QCOMPARE(before.size(), 6);
    // The store being replaced is kept under a name built from the given time, with dashes in
    // place of colons.
    const QString kept =
        storebackup::restore(ts.path(), backup, password, QDateTime(QDate(2026, 7, 2), QTime(9, 30, 5)));
    QCOMPARE(
        kept,
        QDir(ts.folder()).filePath(QStringLiteral("backups/price-before-restore-2026-07-02T09-30-05.mdb")));
    // The kept file holds all six records, and the restored store holds only the first five.
    QCOMPARE(column(*SqlCipherStore::open(kept, password), schema::Table::Extensions), before);
    QCOMPARE(column(*SqlCipherStore::open(ts.path(), password), schema::Table::Extensions), before.mid(0, 5));
    // The kept store is not one of the dated backups, so pruning never takes it.
    QCOMPARE(storebackup::list(ts.path()).size(), 1);
    // Pruning down to zero backups still leaves the kept file alone, and restore leaves no
    // ".restoring" file behind.
    storebackup::prune(ts.path(), 0);
    QVERIFY(QFileInfo::exists(kept));
    QVERIFY(!QFileInfo::exists(ts.path() + QStringLiteral(".restoring")));
}

void TestStoreBackup::newestGoodBackupPassesOverDamagedOnes()
{
    TempStore ts;
    fill(ts, 50);
    for (int day = 1; day <= 3; ++day)
        QVERIFY(!storebackup::backUpIfDue(ts.path(), password, QDate(2026, 8, day), 8, {}).isEmpty());
    QCOMPARE(storebackup::newestGoodBackup(ts.path(), password).date, QDate(2026, 8, 3));
    for (int day : {3, 2}) {
        QFile f(storebackup::fileFor(ts.path(), QDate(2026, 8, day)));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Writing 32 bytes of 'z' over the start of the day 3 and day 2 files damages them, so
        // newestGoodBackup falls back to day 1.
        f.write(QByteArray(32, 'z'));
    }
    QCOMPARE(storebackup::newestGoodBackup(ts.path(), password).date, QDate(2026, 8, 1));
    QFile::remove(storebackup::fileFor(ts.path(), QDate(2026, 8, 1)));
    // With no good backup left, the result has an empty path.
    QVERIFY(storebackup::newestGoodBackup(ts.path(), password).path.isEmpty());
}

QTEST_MAIN(TestStoreBackup)
#include "test_store_backup.moc"
