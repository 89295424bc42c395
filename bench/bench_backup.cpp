// Backups and restores against the windows, on a large store (100,000 extensions unless a
// count is given): prints how long each takes and the longest the user-interface thread went
// without serving a 5 ms timer meanwhile (the goal: no event waits over 50 ms). Three runs:
//   1. the day's backup on its helper thread, with no writes and while the store is written
//      from the user-interface thread every 100 ms (beside what those writes cost alone);
//   2. the store swapped for a backup and opened again (what the main window waits for);
//   3. the whole restore from the main window's menu with the directory open: the list of
//      backups with their counts, the confirmation, the windows let go, the swap, and the
//      directory filled again from the restored store.
//
// Run: QT_QPA_PLATFORM=offscreen build-release/bin/bench_backup [RECORDS]

#include "directory/DirectoryWindow.h"
#include "shell/AppInfo.h"
#include "shell/DailyBackup.h"
#include "shell/MainWindow.h"
#include "shell/RestoreBackupDialog.h"
#include "shell/StoreRestoring.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"
#include "widgets/GridView.h"
#include "widgets/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace
{
// Ticks every 5 ms on the user-interface thread and keeps the longest time between two ticks;
// nested event loops (a modal dialog, a wait) serve it too.
class Ticker
{
public:
    Ticker()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.restart());
            ++m_ticks;
        });
    }
    void start()
    {
        m_longest = 0;
        m_ticks = 0;
        m_sinceTick.start();
        m_timer.start(5);
    }
    // The longest gap, counting the one still open.
    qint64 stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_sinceTick.elapsed());
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
    int m_ticks = 0;
};

// Runs the event loop until done() holds.
void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

long long kib(const QString& path)
{
    return static_cast<long long>(QFileInfo(path).size() / 1024);
}

void dailyBackup(const QString& path, int records, int writeEveryMs)
{
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    Ticker ticker;
    int writes = 0;
    qint64 longestWrite = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        QElapsedTimer w;
        w.start();
        db->insert(schema::Table::PhoneBook, {QStringLiteral("כהן"), QString::number(++writes)});
        longestWrite = std::max(longestWrite, w.elapsed());
    });
    // Each run makes that day's backup anew; with a negative interval only the writes run, for
    // a second, to show what a write costs by itself.
    QFile::remove(storebackup::fileFor(path, QDate(2026, 1, 1)));
    DailyBackup backup;
    QElapsedTimer total;
    total.start();
    ticker.start();
    if (writeEveryMs != 0)
        writer.start(std::abs(writeEveryMs));
    if (writeEveryMs < 0) {
        waitFor([&total] { return total.elapsed() >= 1000; });
        const qint64 longest = ticker.stop();
        std::printf(
            "0. no backup, a write every %d ms for 1 s: longest gap between ticks: %lld ms (%d writes, the "
            "longest %lld ms)\n",
            -writeEveryMs, static_cast<long long>(longest), writes, static_cast<long long>(longestWrite));
        return;
    }
    backup.start(*db, QDate(2026, 1, 1));
    waitFor([&backup] { return !backup.isRunning(); });
    const qint64 longest = ticker.stop();
    std::printf(
        "1. day's backup of %d extensions (%lld KiB), a write every %d ms: %lld ms; longest gap between "
        "ticks: %lld ms (%d writes meanwhile, the longest %lld ms)\n",
        records, kib(path), writeEveryMs, static_cast<long long>(total.elapsed()),
        static_cast<long long>(longest), writes, static_cast<long long>(longestWrite));
}

void storeSwap(const QString& path)
{
    const QString backup = storebackup::list(path).first().path;
    Ticker ticker;
    QElapsedTimer total;
    total.start();
    ticker.start();
    RestoreOutcome outcome = restoreAndReopen(path, backup, QDateTime::currentDateTime());
    const qint64 longest = ticker.stop();
    std::printf(
        "2. store swapped for the backup and opened again: %lld ms; longest gap between ticks: %lld ms "
        "(%s)\n",
        static_cast<long long>(total.elapsed()), static_cast<long long>(longest),
        outcome.restored && outcome.store ? "restored" : qPrintable(outcome.error + outcome.openError));
}

void restoreFromTheMainWindow(const QString& path, int records)
{
    MainWindow w(SqlCipherStore::open(path, appinfo::storePassword));
    w.show();
    w.startTimer().stop();
    const auto filled = [&w, records] {
        DirectoryWindow* d = w.directory();
        auto* grid = d ? d->findChild<GridView*>(QStringLiteral("GridData")) : nullptr;
        return grid && grid->isVisible() && grid->rows() > records;
    };
    // The directory's own fill, for comparison: the restore ends with the same fill.
    Ticker fillTicker;
    QElapsedTimer fill;
    fill.start();
    fillTicker.start();
    w.findChild<QPushButton*>(QStringLiteral("cmdList"))->click();
    waitFor(filled);
    const qint64 firstFill = fill.elapsed();
    const qint64 firstFillGap = fillTicker.stop();

    // Whoever sits at the screen: chooses the newest backup once its counts show, and says yes.
    MessageDialog::setShownHook(
        [](MessageDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
    qint64 listShown = -1;
    QElapsedTimer total;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget());
        auto* restore = dlg ? dlg->findChild<QPushButton*>(QStringLiteral("cmdRestore")) : nullptr;
        if (restore && restore->isEnabled()) {
            if (listShown < 0)
                listShown = total.elapsed();
            restore->click();
        }
    });
    chooser.start(20);
    Ticker ticker;
    total.start();
    ticker.start();
    w.findChild<QPushButton*>(QStringLiteral("cmdBackups"))
        ->menu()
        ->findChild<QAction*>(QStringLiteral("mnuRestore"))
        ->trigger();
    waitFor(filled);
    const qint64 longest = ticker.stop();
    MessageDialog::setShownHook({});
    std::printf(
        "3. restore from the main window, directory of %d records open (its fill alone: %lld ms, longest "
        "gap %lld ms): %lld ms (list with counts ready after %lld ms); longest gap between ticks: %lld ms\n",
        records, static_cast<long long>(firstFill), static_cast<long long>(firstFillGap),
        static_cast<long long>(total.elapsed()), static_cast<long long>(listShown),
        static_cast<long long>(longest));
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is there
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    {
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        auto tx = db->beginTransaction();
        for (int i = 0; i < records; ++i)
            db->insert(schema::Table::Extensions,
                       {QString::number(i), QStringLiteral("שלוחה מספר %1 בקומה השנייה").arg(i),
                        QStringLiteral("מכירות")});
        tx->commit();
    }
    // The writes alone; a backup with no writes; a backup with a write every 100 ms.
    for (int writeEveryMs : {-100, 0, 100})
        dailyBackup(path, records, writeEveryMs);
    if (storebackup::list(path).size() != 1)
        return 1;
    storeSwap(path);
    restoreFromTheMainWindow(path, records);
    return 0;
}
