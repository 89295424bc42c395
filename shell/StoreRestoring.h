#pragma once
// Putting a backup in place of the store from the main window, and the backup made on demand:
// the file work runs on a helper thread (checking a large file and deriving the key are slow),
// while the user-interface thread goes on serving its events.

#include "store/Store.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class SqlCipherStore;

// Runs work on a helper thread and serves the user-interface thread's events (not the user's
// input) until it has ended.
void waitOffThread(const std::function<void()>& work);

struct RestoreOutcome {
    bool restored = false;        // the backup is now the store
    QString keptPath;             // where the store as it was is kept (when restored)
    QString error;                // why the restore failed (the store is then left as it was)
    std::unique_ptr<Store> store; // the store opened again, null when it could not be
    QString openError;            // why it could not be opened again
};

// Restores backupPath over the store file storePath (which nobody may hold open meanwhile)
// and opens the store again. Runs a local event loop until the helper thread is done.
RestoreOutcome restoreAndReopen(const QString& storePath, const QString& backupPath, const QDateTime& now);

// Copies the open store into the day's backup now (replacing one made earlier that day) and
// prunes the old ones. The store is not used otherwise meanwhile. Answers the backup's path, or
// an empty text with error set.
QString backUpNow(SqlCipherStore& store, QDate today, QString* error);
