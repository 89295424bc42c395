#include "shell/Commands.h"

#include "shell/AppInfo.h"
#include "shell/BackupCommands.h"
#include "shell/ExchangeCommands.h"
#include "shell/ProgramStore.h"
#include "shell/ReportCommand.h"
#include "shell/StoreCommands.h"

#include <QCoreApplication>

namespace
{

const CommandLineCommand commandTable[] = {
    // {"name", "arguments", "what it does", function},
    {"export", "extensions|lines|phonebook FILE",
     "writes the list to FILE: .csv or .xlsx for extensions and lines, .csv or .vcf for the phone book",
     runExportCommand},
    {"import", "extensions|lines|phonebook FILE [--dry-run] [--sheet SHEET]",
     "adds the records of FILE (.csv, .xlsx, or .vcf for the phone book) in one transaction and prints "
     "the sheet, encoding and column mapping it used and how many were added, skipped and refused "
     "(refused rows with their lines); --sheet reads that sheet of a workbook instead of the first; "
     "--dry-run writes nothing; ends with 1 when any row was refused",
     runImportCommand},
    {"report", "extensions|lines|phonebook --pdf FILE, or guide [--telephone system|ordinary] --pdf FILE",
     "writes a list, or the guide as a booklet, as a PDF file; the guide is that of the system "
     "telephone unless --telephone ordinary is given",
     runReportCommand},
    {"backup", "", "copy the store into today's backup now", runBackupCommand},
    {"restore", "[BACKUP]", "list the backups, or put BACKUP in place of the store", runRestoreCommand},
    {"copy-store", "FROM TO [--replace] [--allow-changes]",
     "copies every table of the store FROM (a file or a postgresql:// URI) to TO in one transaction and "
     "prints the counts; a TO that holds records is refused unless --replace is given; values that TO "
     "cannot hold exactly (NUL characters or bytes that are not UTF-8, on a server) are listed by record "
     "and field, and nothing is copied unless --allow-changes is given",
     runCopyStoreCommand},
    {"use-store", "URI|file",
     "keeps the office's database server (postgresql:// URI, no password: use ~/.pgpass) for every start, "
     "or goes back to the store file",
     runUseStoreCommand},
    {"server-roles", "",
     "prints the SQL that makes the database server's group roles kvrdesk_readers (see the lists) and "
     "kvrdesk_editors (also add, change, delete and import), for the server's administrator to run with psql",
     runServerRolesCommand},
    {nullptr, nullptr, nullptr, nullptr}, // end of the table
};

} // namespace

std::unique_ptr<Store> openStoreOrTell(CommandContext& context)
{
    QString message;
    std::unique_ptr<Store> store = context.openStore(&message);
    if (!store)
        context.err << QStringLiteral("kvrdesk: %1\n").arg(message);
    return store;
}

std::span<const CommandLineCommand> commandLineCommands()
{
    return std::span<const CommandLineCommand>(commandTable, std::size(commandTable) - 1);
}

const CommandLineCommand* findCommand(const QString& name)
{
    for (const CommandLineCommand& c : commandLineCommands()) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

QString versionText()
{
    return appinfo::creditLine + QLatin1Char('\n');
}

QString helpText()
{
    QString text = QStringLiteral("Usage: kvrdesk [OPTION]\n"
                                  "       kvrdesk COMMAND [ARGUMENTS]\n\n"
                                  "Without a command, kvrdesk opens its window.\n\n"
                                  "Options:\n"
                                  "  -h, --help    show this text and end\n"
                                  "  --version     show the version and end\n"
                                  "  --store FILE  use the store FILE instead of the usual one (a price.mdb\n"
                                  "                beside the program, else the user's data folder)\n"
                                  "  --store postgresql://[USER@]HOST[:PORT]/DATABASE\n"
                                  "                use the office's store on a PostgreSQL server (service\n"
                                  "                files and PG* variables as for psql; a password goes in\n"
                                  "                ~/.pgpass or PGPASSFILE, never on the command line)\n");
    if (!commandLineCommands().empty()) {
        text += QStringLiteral("\nCommands (no window is opened):\n");
        for (const CommandLineCommand& c : commandLineCommands()) {
            const QString usage = QString::fromUtf8(c.usage);
            text += QStringLiteral("  %1%2\n      %3\n")
                        .arg(QLatin1String(c.name), usage.isEmpty() ? QString() : QLatin1Char(' ') + usage,
                             QString::fromUtf8(c.description));
        }
    }
    return text;
}

bool runCommandLine(const QStringList& arguments, int* status, const QString& storePath)
{
    if (arguments.size() < 2)
        return false;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString first = arguments.at(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        out << helpText();
        *status = 0;
        return true;
    }
    if (first == QLatin1String("--version")) {
        out << versionText();
        *status = 0;
        return true;
    }
    if (const CommandLineCommand* command = findCommand(first)) {
        CommandContext context{arguments.mid(2), out, err, [storePath](QString* message) {
                                   return openStoreAt(defaultStoreLocation(storePath), message);
                               }};
        *status = command->run(context);
        return true;
    }
    err << QStringLiteral("kvrdesk: unknown option or command: %1\n\n").arg(first) << helpText();
    *status = 2;
    return true;
}
