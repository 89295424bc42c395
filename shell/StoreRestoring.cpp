#include "shell/StoreRestoring.h"

#include "core/common/StoreMessages.h"
#include "shell/ProgramStore.h"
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
            if (!storebackup::isGood(backupPath, storeFactory().key()))
                throw StoreError(QStringLiteral("%1 is not a good backup of the store").arg(backupPath));
            outcome.keptPath = storebackup::restore(storePath, backupPath, storeFactory().key(), now);
            outcome.restored = true;
        } catch (const StoreError& e) {
            outcome.error = storemessages::textFor(e);
        }
        try {
            outcome.store = storeFactory().open(storePath);
        } catch (const StoreError& e) {
            outcome.openError = storemessages::textFor(e);
        }
    });
    return outcome;
}

QString backUpNow(StoreFile& store, QDate today, QString* error)
{
    const QString target = storebackup::fileFor(store.filePath(), today);
    bool done = false;
    waitOffThread([&] {
        try {
            done = store.copyTo(target, pagesPerStep, {});
            if (done)
                storebackup::prune(store.filePath());
            else
                *error = QStringLiteral("the copy did not end");
        } catch (const StoreError& e) {
            *error = storemessages::textFor(e);
        }
    });
    return done ? target : QString();
}
