#pragma once
// Putting a backup in place of the store from the main window: the backup is checked, the
// store as it was kept in the backups folder, the backup put in its place and the store opened
// again, all on a helper thread (checking a large file and deriving the key are slow), while
// the user-interface thread goes on serving its events.

#include "store/Store.h"

#include <QDateTime>
#include <QString>
#include <memory>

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
