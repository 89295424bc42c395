#include "shell/ExchangeCommands.h"

#include "core/common/StoreMessages.h"
#include "core/exchange/FileExchange.h"
#include "shell/Commands.h"

#include <optional>

namespace
{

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
bool parseArguments(CommandContext& context, const char* command, bool allowDryRun, schema::Table* table,
                    QString* path, bool* dryRun)
{
    QStringList args = context.args;
    *dryRun = allowDryRun && args.removeAll(QStringLiteral("--dry-run")) > 0;
    const std::optional<schema::Table> named = args.size() == 2 ? tableNamedBy(args.at(0)) : std::nullopt;
    if (!named) {
        context.err << QStringLiteral("kvrdesk %1: שימוש: kvrdesk %1 extensions|lines|phonebook FILE%2\n")
                           .arg(QLatin1String(command),
                                allowDryRun ? QStringLiteral(" [--dry-run]") : QString());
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
    QString path;
    bool dryRun = false;
    if (!parseArguments(context, "import", true, &table, &path, &dryRun))
        return 2;
    const std::unique_ptr<Store> store = openStoreOrTell(context);
    if (!store)
        return 1;
    try {
        const exchange::ImportPlan plan = exchange::planImportFile(*store, table, path);
        if (!plan.ok()) {
            context.err << exchange::problemText(plan) << '\n';
            return 1;
        }
        for (const QString& line : exchange::refusedLines(plan))
            context.out << line << '\n';
        exchange::ImportCounts counts = plan.counts();
        if (!dryRun) {
            if (const QString changed = exchange::checkSourceUnchanged(plan); !changed.isEmpty()) {
                context.err << changed << '\n';
                return 1;
            }
            counts = exchange::commitPlan(*store, plan);
        }
        context.out << exchange::summaryText(counts) << '\n';
        return counts.refused > 0 ? 1 : 0;
    } catch (const StoreError& error) {
        context.err << storemessages::writeFailed(error) << '\n';
        return 1;
    }
}
