#pragma once
// Daily backups of the store file: a consistent copy made with SQLite's online backup, in the
// same encryption and key, into a "backups" folder beside the store, one file per day named
// with the date ("price-2026-12-12.mdb"), keeping the newest few.
//
// A copy is written under a ".partial" name and moved into place only once complete, so a
// backup cut short at any moment leaves the store and every earlier backup as they were.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace storebackup
{

inline constexpr int keptBackups = 14;

struct BackupFile {
    QString path;
    QDate date;
};

// The backups folder of a store: "backups" beside it.
QString folderFor(const QString& storePath);
// The backup of a store for a day.
QString fileFor(const QString& storePath, QDate date);
// The finished backups of a store, newest first; partial files and other names are ignored.
QList<BackupFile> list(const QString& storePath);
// True when the store has no backup for that day yet.
bool isDue(const QString& storePath, QDate today);
// Deletes all but the newest `keep` backups, and partial files left by a cut-short backup.
void prune(const QString& storePath, int keep = keptBackups);

// Copies sourcePath into targetPath with the online backup, pagesPerStep pages at a time;
// betweenSteps runs after each step (to yield, or to stop: returning false abandons the copy,
// which is then removed). Opens its own connections, so it may run on any thread. Throws
// StoreError on failure; the target is then not there.
// Returns true when the copy is complete and in place.
bool copyStore(const QString& sourcePath, const QString& targetPath, const QString& password,
               int pagesPerStep, const std::function<bool()>& betweenSteps);

// The day's backup when it is due: copies the store, then prunes. Returns the new file's path,
// or an empty string when no backup was due or the copy was abandoned.
QString backUpIfDue(const QString& storePath, const QString& password, QDate today, int pagesPerStep,
                    const std::function<bool()>& betweenSteps);

} // namespace storebackup
