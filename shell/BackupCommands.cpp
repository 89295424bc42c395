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
    const std::unique_ptr<Store> db = openStoreOrTell(context);
    if (db && !QFileInfo(db->location()).isFile()) {
        context.err << QStringLiteral("kvrdesk: the store is on a database server (%1); back it up with the "
                                      "server's own tools (pg_dump)\n")
                           .arg(db->location());
        return QString();
    }
    return db ? db->location() : QString();
}

QString countsOf(const QString& path)
{
    try {
        const storebackup::RecordCounts counts = storebackup::countRecords(path, appinfo::storePassword);
        return QStringLiteral("%1 extensions, %2 lines, %3 phone book entries")
            .arg(counts.extensions)
            .arg(counts.lines)
            .arg(counts.phoneBook);
    } catch (const StoreError& e) {
        return QStringLiteral("unreadable: %1").arg(e.text());
    }
}
} // namespace

int runBackupCommand(CommandContext& context)
{
    if (!context.args.isEmpty()) {
        context.err << "usage: kvrdesk backup\n";
        return 2;
    }
    const QString store = storePathOf(context);
    if (store.isEmpty())
        return 1;
    const QString target = storebackup::fileFor(store, QDate::currentDate());
    try {
        if (!storebackup::copyStore(store, target, appinfo::storePassword, 8, {}))
            return 1;
        storebackup::prune(store);
    } catch (const StoreError& e) {
        context.err << "kvrdesk: backup failed: " << e.text() << '\n';
        return 1;
    }
    context.out << target << '\n';
    return 0;
}

int runRestoreCommand(CommandContext& context)
{
    if (context.args.size() > 1) {
        context.err << "usage: kvrdesk restore [BACKUP]\n";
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
                        << (kept ? "  (the store as it was before a restore)" : "") << '\n';
        }
        return 0;
    }
    const QString backup = QFileInfo(context.args.first()).absoluteFilePath();
    if (!storebackup::isGood(backup, appinfo::storePassword)) {
        context.err << "kvrdesk: " << backup << " is not a good backup of the store\n";
        return 1;
    }
    try {
        const QString kept =
            storebackup::restore(store, backup, appinfo::storePassword, QDateTime::currentDateTime());
        context.out << "restored " << backup << "; the store as it was is kept as " << kept << '\n';
    } catch (const StoreError& e) {
        context.err << "kvrdesk: restore failed: " << e.text() << '\n';
        return 1;
    }
    return 0;
}
