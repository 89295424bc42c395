/*
 * Backs up and restores the store's file from the command line. Both commands first open the store
 * only to learn its path, and they turn away a store that is not a regular file. That Store goes
 * out of scope inside storePathOf, so it is closed again before any copying starts. Backup copies
 * the store to the file for the current date and then prunes. Restore either lists the restorable
 * files with their record counts, or checks a chosen file and puts it in place of the store,
 * printing where the replaced data was kept.
 */
#include "shell/BackupCommands.h"

#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"

#include <QDateTime>
#include <QFileInfo>

namespace
{
// The open store's path, or empty after telling why it cannot be opened.
QString storePathOf(CommandContext& context)
{
    // The Store is released when this function returns, so callers work on the path while this
    // process holds no connection to it.
    const std::unique_ptr<Store> db = openStoreOrTell(context);
    // A location that is not a regular file, such as a server store, cannot be copied here. The
    // message is written and an empty path returned, and callers then end with status 1.
    if (db && !QFileInfo(db->location()).isFile()) {
        context.err << QStringLiteral("kvrdesk: הנתונים נשמרים בשרת מסד נתונים (%1); יש לגבות אותם "
                                      "בכלי השרת עצמו (pg_dump)\n")
                           .arg(db->location());
        return QString();
    }
    return db ? db->location() : QString();
}

QString countsOf(const QString& path)
{
    // A backup that cannot be read gets a line of its own instead of ending the whole listing.
    try {
        const storebackup::RecordCounts counts = storebackup::countRecords(path, appinfo::storePassword);
        return QStringLiteral("%1 שלוחות, %2 קווים, %3 רשומות בספר הטלפונים")
            .arg(counts.extensions)
            .arg(counts.lines)
            .arg(counts.phoneBook);
    } catch (const StoreError& e) {
        return QStringLiteral("לא קריא: %1").arg(e.text());
    }
}
} // namespace

int runBackupCommand(CommandContext& context)
{
    if (!context.args.isEmpty()) {
        context.err << QStringLiteral("שימוש: kvrdesk backup\n");
        return 2;
    }
    const QString store = storePathOf(context);
    if (store.isEmpty())
        return 1;
    const QString target = storebackup::fileFor(store, QDate::currentDate());
    try {
        // A false return ends with status 1 and writes no message of its own here. Pruning runs
        // only after a successful copy.
        if (!storebackup::copyStore(store, target, appinfo::storePassword, 8, {}))
            return 1;
        storebackup::prune(store);
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: הגיבוי נכשל: ") << e.text() << '\n';
        return 1;
    }
    context.out << target << '\n';
    return 0;
}

int runRestoreCommand(CommandContext& context)
{
    if (context.args.size() > 1) {
        context.err << QStringLiteral("שימוש: kvrdesk restore [BACKUP]\n");
        return 2;
    }
    const QString store = storePathOf(context);
    if (store.isEmpty())
        return 1;
    if (context.args.isEmpty()) {
        // The day's backups and the copies kept before restores, so that a restore is undone
        // by restoring the copy it kept.
        for (const storebackup::BackupFile& b : storebackup::restorable(store)) {
            const bool kept = b.isKeptBeforeRestore();
            context.out << (kept ? b.keptAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : b.date.toString(Qt::ISODate))
                        << "  " << b.path << "  " << countsOf(b.path)
                        << (kept ? QStringLiteral("  (הנתונים כפי שהיו לפני שחזור)") : QString()) << '\n';
        }
        return 0;
    }
    // Made absolute so that the messages and the restore both use the full path, whatever the
    // working directory is.
    const QString backup = QFileInfo(context.args.first()).absoluteFilePath();
    // The file is checked before restore is called, so a file that fails the check never replaces
    // the store.
    if (!storebackup::isGood(backup, appinfo::storePassword)) {
        context.err << QStringLiteral("kvrdesk: %1 אינו גיבוי תקין של הנתונים\n").arg(backup);
        return 1;
    }
    try {
        const QString kept =
            storebackup::restore(store, backup, appinfo::storePassword, QDateTime::currentDateTime());
        context.out << QStringLiteral("שוחזר הגיבוי %1; הנתונים כפי שהיו נשמרו בקובץ %2\n").arg(backup, kept);
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: השחזור נכשל: ") << e.text() << '\n';
        return 1;
    }
    return 0;
}
