/*
 * Runs three command-line commands and answers an exit code: 0 when done, 1 when store work failed
 * or the copy was refused, 2 for wrong arguments or for a location the password check refuses.
 * copy-store opens both ends through openNamed and hands them to storecopy::copy. use-store
 * connects to a server before saving its location in the settings. server-roles only prints a
 * script. Any StoreError becomes one line on the error stream.
 */
#include "shell/StoreCommands.h"

#include "shell/AppInfo.h"
#include "shell/ProgramStore.h"
#include "store/PgRoles.h"
#include "store/PgStore.h"
#include "store/SqlCipherStore.h"
#include "store/StoreCopy.h"

#include <QFileInfo>
#include <QSettings>

namespace
{
// Opens a store named on the command line: a server's connection URI, or a store file; a file
// that is not there yet is made empty when create is set.
std::unique_ptr<Store> openNamed(const QString& location, bool create)
{
    // Server locations are tested first, so a URI is never taken for a file name, and create does
    // not apply to them.
    if (PgStore::isServerLocation(location))
        return PgStore::connect(location);
    if (create && !QFileInfo::exists(location))
        SqlCipherStore::createEmpty(location, appinfo::storePassword);
    return SqlCipherStore::open(location, appinfo::storePassword);
}
} // namespace

int runCopyStoreCommand(CommandContext& context)
{
    // Flags are removed from a copy wherever they stand, repeats included: FROM --replace TO
    // --replace leaves two locations with replace set.
    QStringList args = context.args;
    storecopy::Options options;
    options.replace = args.removeAll(QStringLiteral("--replace")) > 0;
    options.allowChanges = args.removeAll(QStringLiteral("--allow-changes")) > 0;
    if (args.size() != 2) {
        context.err << QStringLiteral("שימוש: kvrdesk copy-store FROM TO [--replace] [--allow-changes]\n");
        return 2;
    }
    // Both locations are checked before either store is opened, so a refusal creates no file.
    for (const QString& location : args) {
        if (const QString refusal = passwordOnCommandLine(location); !refusal.isEmpty()) {
            context.err << refusal;
            return 2;
        }
    }
    try {
        const std::unique_ptr<Store> from = openNamed(args.at(0), false);
        // The source is opened with create off, so a mistyped source fails instead of copying an
        // empty store.
        const std::unique_ptr<Store> to = openNamed(args.at(1), true);
        const storecopy::Outcome outcome = storecopy::copy(*from, *to, options);
        // When the copy was made, the changes go to standard output as done. When it was refused,
        // they go to the error stream under the command's name, before the refusal line.
        QTextStream& changes = outcome.copied ? context.out : context.err;
        for (const storecopy::ValueChange& change : outcome.changes)
            changes << QStringLiteral("%1: %2\n")
                           .arg(outcome.copied ? QStringLiteral("שונה")
                                               : QStringLiteral("kvrdesk: copy-store"),
                                storecopy::describe(change));
        if (!outcome.copied) {
            context.err << QStringLiteral(
                               "kvrdesk: copy-store: %1 אינו יכול לשמור את הערכים האלה כמות שהם; דבר לא "
                               "הועתק (להעתקתם בשינוי יש לתת --allow-changes)\n")
                               .arg(to->location());
            return 1;
        }
        // Indices 0, 1 and 2 are extensions, lines and phone book entries, the order in which the
        // message prints them.
        const storecopy::Counts& counts = outcome.counts;
        // One pass over the text: a server's location may hold "%2F" (a socket folder).
        context.out << QStringLiteral("הועתקו אל %1: %2 שלוחות, %3 קווים, %4 רשומות בספר הטלפונים\n")
                           .arg(to->location(), QString::number(counts[0]), QString::number(counts[1]),
                                QString::number(counts[2]));
        return 0;
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: copy-store: %1\n").arg(e.text());
        return 1;
    }
}

int runUseStoreCommand(CommandContext& context)
{
    if (context.args.size() != 1) {
        context.err << QStringLiteral("שימוש: kvrdesk use-store URI|file\n");
        return 2;
    }
    const QString location = context.args.at(0);
    QSettings settings;
    // The word file removes the saved server and connects to nothing.
    if (location == QLatin1String("file")) {
        settings.remove(QLatin1String(serverSettingKey));
        context.out << QStringLiteral("kvrdesk ישתמש שוב בקובץ הנתונים שלו\n");
        return 0;
    }
    if (!PgStore::isServerLocation(location)) {
        context.err << QStringLiteral("kvrdesk: use-store מקבל כתובת postgresql:// או את המילה file\n");
        return 2;
    }
    // Settings are plain text too: the password belongs in ~/.pgpass or a service file.
    if (const QString refusal = passwordOnCommandLine(location); !refusal.isEmpty()) {
        context.err << refusal;
        return 2;
    }
    try {
        // The location is saved only after the connection succeeded, so an unreachable URI is
        // never kept; sync writes it at once.
        const std::unique_ptr<Store> store = PgStore::connect(location);
        settings.setValue(QLatin1String(serverSettingKey), location);
        settings.sync();
        context.out << QStringLiteral("kvrdesk ישתמש ב-%1\n").arg(store->location());
        return 0;
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: use-store: %1\n").arg(e.text());
        return 1;
    }
}

int runServerRolesCommand(CommandContext& context)
{
    if (!context.args.isEmpty()) {
        context.err << QStringLiteral("שימוש: kvrdesk server-roles\n");
        return 2;
    }
    context.out << pgroles::grantScript();
    return 0;
}
