/*
 * Runs a restore or an on-demand backup through waitOffThread. The work goes to a helper thread
 * while the calling thread spins a local loop without user input. Results come back through
 * captured variables, read only after the thread has ended.
 */
#include "shell/StoreRestoring.h"

#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"

#include <QEventLoop>
#include <QThread>

namespace
{
// Pages copied at a time by the backup made on demand.
constexpr int pagesPerStep = 256;
} // namespace

void waitOffThread(const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    // Because the quit is queued, it reaches this loop even if the thread ends before exec starts,
    // so exec returns.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

RestoreOutcome restoreAndReopen(const QString& storePath, const QString& backupPath, const QDateTime& now)
{
    RestoreOutcome outcome;
    waitOffThread([&outcome, storePath, backupPath, now] {
        try {
            if (!storebackup::isGood(backupPath, appinfo::storePassword))
                throw StoreError(QStringLiteral("%1 is not a good backup of the store").arg(backupPath));
            outcome.keptPath = storebackup::restore(storePath, backupPath, appinfo::storePassword, now);
            outcome.restored = true;
        } catch (const StoreError& e) {
            outcome.error = e.text();
        }
        // Opening is tried even after a failed restore, so the caller gets back the store as it
        // was.
        try {
            outcome.store = SqlCipherStore::open(storePath, appinfo::storePassword);
        } catch (const StoreError& e) {
            outcome.openError = e.text();
        }
    });
    return outcome;
}

QString backUpNow(SqlCipherStore& store, QDate today, QString* error)
{
    const QString target = storebackup::fileFor(store.location(), today);
    bool done = false;
    waitOffThread([&] {
        try {
            done = storebackup::copyStore(store, target, appinfo::storePassword, pagesPerStep, {});
            // Pruning runs only after a complete copy, so a failed copy leaves the older backups
            // as they are.
            if (done)
                storebackup::prune(store.location());
            else
                *error = QStringLiteral("the copy did not end");
        } catch (const StoreError& e) {
            *error = e.text();
        }
    });
    return done ? target : QString();
}
