#include "shell/StoreRestoring.h"

#include "shell/ProgramStore.h"
#include "store/StoreBackup.h"

#include <QEventLoop>
#include <QThread>

RestoreOutcome restoreAndReopen(const QString& storePath, const QString& backupPath, const QDateTime& now)
{
    RestoreOutcome outcome;
    std::unique_ptr<QThread> thread(QThread::create([&outcome, storePath, backupPath, now] {
        try {
            if (!storebackup::isGood(backupPath, storeFactory().key()))
                throw StoreError(QStringLiteral("%1 is not a good backup of the store").arg(backupPath));
            outcome.keptPath = storebackup::restore(storePath, backupPath, storeFactory().key(), now);
            outcome.restored = true;
        } catch (const StoreError& e) {
            outcome.error = e.text();
        }
        try {
            outcome.store = storeFactory().open(storePath);
        } catch (const StoreError& e) {
            outcome.openError = e.text();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    return outcome;
}
