/*
 * Makes, lists, prunes, checks and restores copies of a SQLCipher store kept in a "backups" folder
 * beside it. copyStore does the actual copying: it writes a ".partial" file with SQLite's online
 * backup and renames it into place only once every page is in, and both backUpIfDue and restore go
 * through it. copyStore and restore hold a shared flock on the folder of the store they read or
 * replace, and removeLeftovers deletes partial and restoring files only when it can take that lock
 * exclusively without waiting. list, keptBeforeRestore and restorable find files by name patterns
 * built from the store's base name and suffix, while probe and isGood open files to judge them.
 */
#include "store/StoreBackup.h"

#include "store/SqlCipherStore.h"
#include "store/SqlStatement.h"
#include "store/SqliteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUtf8StringView>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace storebackup
{
namespace
{
// Appended to any file still being written; removeLeftovers treats names containing it as
// unfinished.
const QString partialSuffix = QStringLiteral(".partial");
// Uses dashes rather than colons in the time part, and keptBeforeRestore parses names with this
// same format, so the two must change together.
const QString keptTimeFormat = QStringLiteral("yyyy-MM-ddTHH-mm-ss");

QString baseName(const QString& storePath)
{
    // completeBaseName keeps every dot but the last, so "/x/my.store.db" gives "my.store".
    return QFileInfo(storePath).completeBaseName();
}

QString suffixOf(const QString& storePath)
{
    const QString suffix = QFileInfo(storePath).suffix();
    // For "/x/my.store.db" this gives ".db"; a store with no suffix gives an empty string, so
    // backup names then end right after the date.
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QRegularExpression backupName(const QString& storePath)
{
    // Both parts are escaped so dots in the store's name match only dots; the date is captured for
    // list to parse.
    return QRegularExpression(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2})%2$")
                                  .arg(QRegularExpression::escape(baseName(storePath)),
                                       QRegularExpression::escape(suffixOf(storePath))));
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    // SQLite's rollback journal sits beside the file under this name, and a stale one could be
    // applied to a new file of the same name.
    QFile::remove(path + QStringLiteral("-journal"));
}

// Makes the backups folder when it is not there yet, readable by its user alone (it holds copies
// of the store).
void makeBackupsFolder(const QString& folder)
{
    // An existing folder keeps whatever permissions it already has.
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("unable to create the folder %1").arg(folder));
    // mkpath may create parents too, but only the last folder gets these owner-only permissions.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Held while a backup or a restore writes its files beside a store (shared among writers, on
// the store's folder): leftovers are removed only while no writer holds it, so a copy under way
// in another process is never taken for a leftover.
class WritingInFolder
{
public:
    // Opens the folder itself and flocks it; the lock lasts as long as the descriptor stays open.
    // With the default LOCK_SH the call waits while removeLeftovers holds the exclusive lock.
    explicit WritingInFolder(const QString& storePath, int operation = LOCK_SH)
        : m_fd(::open(QFile::encodeName(QFileInfo(storePath).absolutePath()).constData(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // False when the folder could not be opened or, with LOCK_NB, when another holder's lock
        // conflicts.
        m_held = m_fd >= 0 && ::flock(m_fd, operation) == 0;
    }
    ~WritingInFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WritingInFolder(const WritingInFolder&) = delete;
    WritingInFolder& operator=(const WritingInFolder&) = delete;
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

QString restoringPath(const QString& storePath)
{
    return storePath + QStringLiteral(".restoring");
}

// Closes the connection and the backup whatever happens.
struct BackupHandles {
    sqlite3* target = nullptr;
    sqlite3_backup* backup = nullptr;
    // The backup is finished before the connection closes, because sqlite3_close refuses a
    // connection that still has an unfinished backup.
    ~BackupHandles()
    {
        if (backup)
            sqlite3_backup_finish(backup);
        if (target)
            sqlite3_close(target);
    }
};
} // namespace

QString folderFor(const QString& storePath)
{
    return QFileInfo(storePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString makeFolderFor(const QString& storePath)
{
    const QString folder = folderFor(storePath);
    makeBackupsFolder(folder);
    return folder;
}

QString fileFor(const QString& storePath, QDate date)
{
    return QDir(folderFor(storePath))
        .filePath(QStringLiteral("%1-%2%3").arg(baseName(storePath), date.toString(Qt::ISODate),
                                                suffixOf(storePath)));
}

QList<BackupFile> list(const QString& storePath)
{
    QList<BackupFile> out;
    const QRegularExpression pattern = backupName(storePath);
    const QDir folder(folderFor(storePath));
    // Names that match the pattern but hold an impossible date, such as month 13, are dropped by
    // the isValid check below.
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const QDate date = QDate::fromString(m.captured(1), Qt::ISODate);
        if (date.isValid())
            out.append({folder.filePath(name), date, {}});
    }
    std::sort(out.begin(), out.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.date > b.date; });
    return out;
}

QList<BackupFile> keptBeforeRestore(const QString& storePath)
{
    QList<BackupFile> out;
    const QRegularExpression pattern(
        QStringLiteral("^%1-before-restore-(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2})%2$")
            .arg(QRegularExpression::escape(baseName(storePath)),
                 QRegularExpression::escape(suffixOf(storePath))));
    const QDir folder(folderFor(storePath));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        // Parsed without a time zone, so the time is read as local time, the same as startOfDay in
        // restorable.
        const QDateTime at = QDateTime::fromString(m.captured(1), keptTimeFormat);
        if (at.isValid())
            out.append({folder.filePath(name), at.date(), at});
    }
    std::sort(out.begin(), out.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.keptAt > b.keptAt; });
    return out;
}

QList<BackupFile> restorable(const QString& storePath)
{
    QList<BackupFile> all = list(storePath) + keptBeforeRestore(storePath);
    // A day's backup is made at the day's first start: it counts as that day's beginning.
    const auto when = [](const BackupFile& b) {
        // A copy kept later on the same day sorts before that day's backup, and the stable sort
        // leaves a tie (a copy kept exactly at midnight) in its order from the concatenation, so
        // the day's backup comes first.
        return b.isKeptBeforeRestore() ? b.keptAt : b.date.startOfDay();
    };
    std::stable_sort(all.begin(), all.end(),
                     [&when](const BackupFile& a, const BackupFile& b) { return when(a) > when(b); });
    return all;
}

bool isDue(const QString& storePath, QDate today)
{
    // Any entry at the day's path counts as done, so a day with a finished backup is never copied
    // twice.
    return !QFileInfo::exists(fileFor(storePath, today));
}

void prune(const QString& storePath, int keep)
{
    const QList<BackupFile> all = list(storePath);
    // list is newest first, so this removes everything past the first keep entries; a keep of 0
    // removes every backup.
    for (qsizetype i = keep; i < all.size(); ++i)
        QFile::remove(all.at(i).path);
    removeLeftovers(storePath);
}

void removeLeftovers(const QString& storePath)
{
    // LOCK_NB makes this fail at once instead of waiting while any writer holds the shared lock.
    const WritingInFolder cleaning(storePath, LOCK_EX | LOCK_NB);
    if (!cleaning.held())
        return; // a backup or a restore is under way: its files are not leftovers
    const QString incoming = restoringPath(storePath);
    // The incoming copy of a restore, and the partial file its own copyStore writes, both sit
    // beside the store.
    for (const QString& name : {incoming, QString(incoming + partialSuffix)})
        removeWithJournal(name);
    const QDir folder(folderFor(storePath));
    // The trailing wildcard also catches the "-journal" files of partial backups.
    for (const QString& name :
         folder.entryList({QStringLiteral("*") + partialSuffix + QStringLiteral("*")}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

bool copyStore(const QString& sourcePath, const QString& targetPath, const QString& password,
               int pagesPerStep, const std::function<bool()>& betweenSteps)
{
    const QString partial = targetPath + partialSuffix;
    std::unique_ptr<SqlCipherStore> source;
    try {
        // Opening can throw before the other overload runs, so a partial left from an earlier
        // attempt is removed here as well.
        source = SqlCipherStore::open(sourcePath, password);
    } catch (...) {
        removeWithJournal(partial);
        throw;
    }
    return copyStore(*source, targetPath, password, pagesPerStep, betweenSteps);
}

bool copyStore(SqlCipherStore& source, const QString& targetPath, const QString& password, int pagesPerStep,
               const std::function<bool()>& betweenSteps)
{
    const QString partial = targetPath + partialSuffix;
    // The lock is taken on the source's folder before anything is written, so removeLeftovers
    // cannot delete the partial during the copy.
    const WritingInFolder writing(source.location());
    // Starts from no file, so an old partial with other contents or another key is never reopened.
    removeWithJournal(partial);
    makeBackupsFolder(QFileInfo(targetPath).absolutePath());
    bool complete = false;
    try {
        BackupHandles h;
        if (const int rc = sqlite3_open_v2(QFile::encodeName(partial).constData(), &h.target,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            rc != SQLITE_OK)
            throw sqliteerror::of(h.target, rc);
        const QByteArray key = password.toUtf8();
        // The new file is keyed with the same password before any page goes in, so the copy is
        // encrypted like the source.
        if (const int rc = sqlite3_key(h.target, key.constData(), int(key.size())); rc != SQLITE_OK)
            throw sqliteerror::of(h.target, rc);
        h.backup = sqlite3_backup_init(h.target, "main", source.handle(), "main");
        if (!h.backup)
            throw sqliteerror::of(h.target, sqlite3_errcode(h.target));
        // A write to the store through another connection starts the copy again from its first
        // page. So that writes coming faster than a whole copy cannot keep it from ever ending,
        // each new start copies twice as many pages at a time, up to the whole file in one step.
        int step = std::max(1, pagesPerStep);
        bool first = true;
        for (;;) {
            const int rc = sqlite3_backup_step(h.backup, step);
            if (rc == SQLITE_DONE)
                break;
            if (rc == SQLITE_OK && step > 0) {
                // Only this step's pages copied, and not for the first time: it started again.
                const int pages = sqlite3_backup_pagecount(h.backup);
                // The check is skipped on the first step, where copying only this step's pages is
                // normal. Example with pagesPerStep 256 over 1000 pages: after a restart a step
                // leaves 744 remaining, 1000 - 744 = 256 <= 256, so step becomes 512; after the
                // next restart 512 < 1000 gives 1024, and after the one after that 1024 >= 1000
                // gives -1.
                if (!first && pages - sqlite3_backup_remaining(h.backup) <= step)
                    step = step >= pages ? -1 : step * 2;
                first = false;
            }
            // BUSY and LOCKED only mean the source is held for now, so those steps are retried
            // after a 20 ms sleep.
            if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                throw sqliteerror::of(nullptr, rc);
            // This runs after busy steps too; returning false leaves pages remaining, so complete
            // stays false and the partial is removed.
            if (betweenSteps && !betweenSteps())
                break;
            if (rc != SQLITE_OK)
                sqlite3_sleep(20);
        }
        // A source of zero pages also counts as not complete.
        complete = sqlite3_backup_remaining(h.backup) == 0 && sqlite3_backup_pagecount(h.backup) > 0;
        const int rc = sqlite3_backup_finish(h.backup);
        h.backup = nullptr;
        if (rc != SQLITE_OK)
            throw sqliteerror::of(h.target, rc);
    } catch (...) {
        removeWithJournal(partial);
        throw;
    }
    if (!complete) {
        removeWithJournal(partial);
        return false;
    }
    // The copy is closed and complete on disk: it now takes its name in one step, replacing a
    // file of that name only at that moment.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(targetPath).constData()) != 0) {
        removeWithJournal(partial);
        throw StoreError(QStringLiteral("unable to name the backup %1").arg(targetPath));
    }
    // POSIX rename replaces an existing target atomically, so readers of targetPath see either the
    // old file or the whole copy.
    return true;
}

QString backUpIfDue(const QString& storePath, const QString& password, QDate today, int pagesPerStep,
                    const std::function<bool()>& betweenSteps)
{
    // Nothing is pruned when no copy was made, whether none was due or the copy was abandoned.
    if (!isDue(storePath, today))
        return {};
    const QString target = fileFor(storePath, today);
    if (!copyStore(storePath, target, password, pagesPerStep, betweenSteps))
        return {};
    // Uses the default keep of keptBackups, and also removes leftovers.
    prune(storePath);
    return target;
}

QString backUpIfDue(SqlCipherStore& source, const QString& password, QDate today, int pagesPerStep,
                    const std::function<bool()>& betweenSteps)
{
    const QString storePath = source.location();
    if (!isDue(storePath, today))
        return {};
    const QString target = fileFor(storePath, today);
    if (!copyStore(source, target, password, pagesPerStep, betweenSteps))
        return {};
    prune(storePath);
    return target;
}

bool passesQuickCheck(SqlCipherStore& db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return false;
    // Passes only when the single row is "ok" and no further row follows; any other text is a
    // report of damage.
    const bool ok = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
                    QUtf8StringView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok" &&
                    sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

bool isGood(const QString& path, const QString& password)
{
    try {
        auto db = SqlCipherStore::open(path, password);
        return passesQuickCheck(*db);
    } catch (const StoreError&) {
        return false;
    }
}

FileState probe(const QString& path, const QString& password)
{
    BackupHandles h;
    // Opening without SQLITE_OPEN_CREATE, so a missing file comes back as Unreadable instead of
    // being created.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.target, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return FileState::Unreadable;
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(h.target, key.constData(), int(key.size())) != SQLITE_OK)
        return FileState::Unreadable;
    const auto stateOf = [](int rc) {
        switch (sqliteerror::kindOf(rc)) {
        case StoreError::Kind::Locked:
            return FileState::InUse;
        case StoreError::Kind::NotAStore:
        case StoreError::Kind::Damaged:
            return FileState::Damaged;
        default:
            return FileState::Unreadable;
        }
    };
    // No busy wait: a lock shows at once. A writer holding the file for a change shows at the
    // attempt to begin one; a reader is no obstacle.
    int rc = sqlite3_exec(h.target, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The key is only tried when a page is read, so a wrong password or a non-store file shows up
    // here as NotAStore, which is reported as Damaged.
    if (rc != SQLITE_OK)
        return stateOf(rc);
    // BEGIN IMMEDIATE asks for the write lock. With no busy timeout set, a connection of another
    // program holding it fails at once with a Locked kind, reported as InUse.
    rc = sqlite3_exec(h.target, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return stateOf(rc);
    // Only the attempt mattered, so the transaction is ended without writing.
    sqlite3_exec(h.target, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(h.target, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return stateOf(rc);
    rc = sqlite3_step(st);
    // Only the first row is read; a damaged file reports something other than "ok" there.
    const bool ok = rc == SQLITE_ROW && sqlite3_column_text(st, 0) &&
                    QUtf8StringView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        return stateOf(rc);
    return ok ? FileState::Good : FileState::Damaged;
}

BackupFile newestGoodBackup(const QString& storePath, const QString& password)
{
    // Without the store itself, no backup is looked for.
    if (!QFileInfo(storePath).isFile())
        return {};
    // Backups are tried newest first, and each one is opened and checked until one passes.
    for (const BackupFile& b : list(storePath)) {
        if (isGood(b.path, password))
            return b;
    }
    return {};
}

RecordCounts countRecords(const QString& path, const QString& password)
{
    auto db = SqlCipherStore::open(path, password);
    const auto count = [&db](schema::Table table) {
        SqlStatement st(
            *db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(schema::tableName(table))));
        // count(*) always yields a row, so the 0 is returned only when step finds none.
        return st.step() ? st.integer(0) : qint64(0);
    };
    return {count(schema::Table::Extensions), count(schema::Table::OutsideLines),
            count(schema::Table::PhoneBook)};
}

QString restore(const QString& storePath, const QString& backupPath, const QString& password,
                const QDateTime& now)
{
    // Shared lock on the store's folder, so removeLeftovers leaves the restoring copy alone while
    // this runs.
    const WritingInFolder writing(storePath);
    // Replacing a file another program is writing would lose its change (and its journal).
    if (QFileInfo::exists(storePath) && probe(storePath, password) == FileState::InUse)
        throw StoreError(QStringLiteral("%1 is in use by another program").arg(storePath));
    const QString incoming = restoringPath(storePath);
    // No betweenSteps is given, so the copy cannot be abandoned; false comes only from an
    // incomplete copy, such as a source of zero pages.
    if (!copyStore(backupPath, incoming, password, 256, {}))
        throw StoreError(QStringLiteral("unable to copy %1").arg(backupPath));
    QString kept;
    if (QFileInfo::exists(storePath)) {
        kept =
            QDir(folderFor(storePath))
                .filePath(QStringLiteral("%1-before-restore-%2%3")
                              .arg(baseName(storePath), now.toString(keptTimeFormat), suffixOf(storePath)));
        // QFile::copy does not overwrite, so a copy kept earlier in the same second is removed
        // first.
        QFile::remove(kept);
        try {
            makeBackupsFolder(folderFor(storePath));
        } catch (...) {
            removeWithJournal(incoming);
            throw;
        }
        // A byte-for-byte file copy, not a SQLite one, so a store that does not open is kept as
        // well.
        if (!QFile::copy(storePath, kept)) {
            removeWithJournal(incoming);
            throw StoreError(QStringLiteral("unable to keep %1 as %2").arg(storePath, kept));
        }
    }
    // rename() replaces the store in one step; a journal of the old file must not be applied to
    // the new one.
    QFile::remove(storePath + QStringLiteral("-journal"));
    // If this fails, the old store stays in place and its kept copy is not removed.
    if (::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(storePath).constData()) != 0) {
        removeWithJournal(incoming);
        throw StoreError(QStringLiteral("unable to put the backup in place of %1").arg(storePath));
    }
    // Empty when there was no store to keep.
    return kept;
}

} // namespace storebackup
