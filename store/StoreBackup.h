#pragma once
// Daily backups of the store file: a consistent copy made with SQLite's online backup, in the
// same encryption and key, into a "backups" folder beside the store, one file per day named
// with the date ("price-2026-12-12.mdb"), keeping the newest few.
//
// A copy is written under a ".partial" name and moved into place only once complete, so a
// backup cut short at any moment leaves the store and every earlier backup as they were.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class SqlCipherStore;

namespace storebackup
{

inline constexpr int keptBackups = 14;

struct BackupFile {
    QString path;
    QDate date;
    // A copy of the store kept just before a restore replaced it: when it was kept.
    QDateTime keptAt;
    bool isKeptBeforeRestore() const { return keptAt.isValid(); }
};

// The backups folder of a store: "backups" beside it.
QString folderFor(const QString& storePath);
// The same, made when it is not there yet, readable by its user alone (it holds copies of the
// store). Throws StoreError when it cannot be made.
QString makeFolderFor(const QString& storePath);
// The backup of a store for a day.
QString fileFor(const QString& storePath, QDate date);
// The finished backups of a store, newest first; partial files and other names are ignored.
QList<BackupFile> list(const QString& storePath);
// The copies of the store kept before restores (newest first).
QList<BackupFile> keptBeforeRestore(const QString& storePath);
// Everything a restore may put in place of the store: the day's backups and the copies kept
// before restores, newest first (a kept copy before the day's backup of the same day when it is
// the later one).
QList<BackupFile> restorable(const QString& storePath);
// True when the store has no backup for that day yet.
bool isDue(const QString& storePath, QDate today);
// Deletes all but the newest `keep` backups, and the leftovers below.
void prune(const QString& storePath, int keep = keptBackups);
// Removes what a backup or a restore cut short (the program killed) left beside the store and
// in its backups folder: the incoming copy of a restore and partial backups. Does nothing while
// a backup or a restore of a store in that folder is under way in any process.
void removeLeftovers(const QString& storePath);

// Copies sourcePath into targetPath with the online backup, pagesPerStep pages at a time (twice
// as many after each time a write through another connection made the copy start again);
// betweenSteps runs after each step (to yield, or to stop: returning false abandons the copy,
// which is then removed). Opens its own connections, so it may run on any thread. Throws
// StoreError on failure; the target is then not there.
// Returns true when the copy is complete and in place.
bool copyStore(const QString& sourcePath, const QString& targetPath, const QString& password,
               int pagesPerStep, const std::function<bool()>& betweenSteps);
// The same copy from a store that is open. Writes through that same connection while the copy is
// under way go into the copy as well instead of starting it again. The connection may be used
// on another thread meanwhile (each step holds it only for that step's pages) and must stay
// open until this returns.
bool copyStore(SqlCipherStore& source, const QString& targetPath, const QString& password, int pagesPerStep,
               const std::function<bool()>& betweenSteps);

// The day's backup when it is due: copies the store, then prunes. Returns the new file's path,
// or an empty string when no backup was due or the copy was abandoned.
QString backUpIfDue(const QString& storePath, const QString& password, QDate today, int pagesPerStep,
                    const std::function<bool()>& betweenSteps);
// The same from a store that is open, as copyStore above.
QString backUpIfDue(SqlCipherStore& source, const QString& password, QDate today, int pagesPerStep,
                    const std::function<bool()>& betweenSteps);

// SQLite's quick integrity check over an open store: false when it finds damage.
bool passesQuickCheck(SqlCipherStore& db);
// Opens a store file and runs SQLite's quick integrity check over it; false when it cannot be
// opened with the password or the check finds damage.
bool isGood(const QString& path, const QString& password);
// What a look at a store file that could not be opened finds.
enum class FileState {
    Good,       // it opens with the password and passes the quick integrity check
    InUse,      // another program holds it locked (or is writing it): wait and try again
    Damaged,    // it was read, and is not a store or fails the quick integrity check
    Unreadable, // it could not be read at all (missing, no permission, a disk error)
};
// Looks at a store file without waiting for locks: never takes a file another program holds
// for damaged.
FileState probe(const QString& path, const QString& password);

// The newest backup of the store that is good; date invalid and path empty when there is none.
BackupFile newestGoodBackup(const QString& storePath, const QString& password);

// How many records each table of a store file holds.
struct RecordCounts {
    qint64 extensions = 0;
    qint64 lines = 0;
    qint64 phoneBook = 0;
};
// Opens a store file (a backup, say) and counts its records; throws StoreError when it cannot be
// opened with the password or read.
RecordCounts countRecords(const QString& path, const QString& password);

// Puts a backup in place of the store. The store as it was is first kept in the backups folder
// (made when missing, readable by its user alone)
// ("price-before-restore-<date>T<time>.mdb", byte for byte, so a damaged file is kept too);
// the backup is copied beside the store and then replaces it in one rename, so the store is
// at every moment either the old file or the whole backup. A store that another program holds
// locked or is writing is not replaced. Throws StoreError on failure.
// Returns the path where the old store was kept (empty when there was no store).
QString restore(const QString& storePath, const QString& backupPath, const QString& password,
                const QDateTime& now);

} // namespace storebackup
