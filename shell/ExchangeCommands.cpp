/*
 * Implements the export and import commands over the store. Both read a kind word and a file name
 * through parseArguments. Export reads that kind's records in list order and writes them to the
 * file, printing the path and the row count. Import plans the whole file first, then prints what
 * the plan used and each refused row. It writes only when this is not a dry run and the file has
 * not changed since planning. A StoreError in either command becomes a message and status 1.
 */
#include "shell/ExchangeCommands.h"

#include "core/common/StoreMessages.h"
#include "core/exchange/FileExchange.h"
#include "shell/Commands.h"

#include <optional>

namespace
{

// Maps the command word to its table. Any other word, including the same word in other letter
// case, gives no value.
std::optional<schema::Table> tableNamedBy(const QString& word)
{
    if (word == QLatin1String("extensions"))
        return schema::Table::Extensions;
    if (word == QLatin1String("lines"))
        return schema::Table::OutsideLines;
    if (word == QLatin1String("phonebook"))
        return schema::Table::PhoneBook;
    return std::nullopt;
}

// Kind and file from the arguments, or a usage message and status 2.
bool parseArguments(CommandContext& context, const char* command, bool isImport, schema::Table* table,
                    QString* path, bool* dryRun, QString* sheet = nullptr)
{
    QStringList args = context.args;
    *dryRun = isImport && args.removeAll(QStringLiteral("--dry-run")) > 0;
    bool sheetGiven = true;
    // Only the first --sheet is taken, and only for import. A --sheet with nothing after it is
    // removed on its own and marks the arguments as bad.
    if (const qsizetype at = args.indexOf(QStringLiteral("--sheet")); isImport && at >= 0) {
        sheetGiven = at + 1 < args.size();
        if (sheetGiven && sheet)
            *sheet = args.at(at + 1);
        args.remove(at, sheetGiven ? 2 : 1);
    }
    // What remains must be exactly the kind and the file. For example, import lines book.xlsx
    // --sheet Staff --dry-run leaves lines and book.xlsx, with sheet set to Staff and dryRun true.
    const std::optional<schema::Table> named =
        args.size() == 2 && sheetGiven ? tableNamedBy(args.at(0)) : std::nullopt;
    if (!named) {
        context.err << QStringLiteral("kvrdesk %1: שימוש: kvrdesk %1 extensions|lines|phonebook FILE%2\n")
                           .arg(QLatin1String(command),
                                isImport ? QStringLiteral(" [--dry-run] [--sheet SHEET]") : QString());
        return false;
    }
    *table = *named;
    *path = args.at(1);
    return true;
}

} // namespace

int runExportCommand(CommandContext& context)
{
    schema::Table table{};
    QString path;
    bool dryRun = false;
    if (!parseArguments(context, "export", false, &table, &path, &dryRun))
        return 2;
    const std::unique_ptr<Store> store = openStoreOrTell(context);
    if (!store)
        return 1;
    try {
        const QList<QStringList> rows = exchange::recordsInListOrder(*store, table);
        // An empty result means the file was written; otherwise it is the text to tell the user.
        const QString problem = exchange::exportRows(table, path, rows);
        if (!problem.isEmpty()) {
            context.err << problem << '\n';
            return 1;
        }
        context.out << QStringLiteral("%1: %2\n").arg(path).arg(rows.size());
    } catch (const StoreError& error) {
        context.err << storemessages::readFailed(error) << '\n';
        return 1;
    }
    return 0;
}

int runImportCommand(CommandContext& context)
{
    schema::Table table{};
    QString path, sheet;
    bool dryRun = false;
    if (!parseArguments(context, "import", true, &table, &path, &dryRun, &sheet))
        return 2;
    const std::unique_ptr<Store> store = openStoreOrTell(context);
    if (!store)
        return 1;
    if (store->isReadOnly() && !dryRun) {
        // Refused before the file is read, not after the store turns the first record down.
        context.err << storemessages::readOnlyNotice() << '\n';
        return 1;
    }
    try {
        const exchange::ImportPlan plan = exchange::planImportFile(*store, table, path, nullptr, {}, sheet);
        if (!plan.ok()) {
            context.err << exchange::problemText(plan) << '\n';
            return 1;
        }
        if (!plan.sheet.isEmpty())
            context.out << exchange::texts::sheetUsed.arg(plan.sheet) << '\n';
        if (!plan.encoding.isEmpty())
            context.out << exchange::texts::encodingUsed.arg(plan.encoding) << '\n';
        if (!plan.fileHeader.isEmpty()) {
            context.out << exchange::texts::mappingUsed << '\n';
            for (const QString& line : exchange::mappingLines(plan))
                context.out << "  " << line << '\n';
        }
        // Line by line: a file of many refused rows is not told as one long list in memory.
        for (qsizetype r = 0; r < plan.rows.size(); ++r) {
            if (plan.rows.verdict(r) == exchange::Verdict::Error)
                context.out << exchange::refusedLine(plan, r) << '\n';
        }
        // A dry run reports the plan's own counts. A real run replaces them with what the commit
        // actually did.
        exchange::ImportCounts counts = plan.counts();
        if (!dryRun) {
            // The file is checked again before committing, so records planned from a file that has
            // since changed are not written.
            if (const QString changed = exchange::checkSourceUnchanged(plan); !changed.isEmpty()) {
                context.err << changed << '\n';
                return 1;
            }
            counts = exchange::commitPlan(*store, plan);
        }
        context.out << exchange::summaryText(counts) << '\n';
        // The status is 1 whenever any row was refused, even when the other rows were added.
        return counts.refused > 0 ? 1 : 0;
    } catch (const StoreError& error) {
        context.err << storemessages::writeFailed(error) << '\n';
        return 1;
    }
}
