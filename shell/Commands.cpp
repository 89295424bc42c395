/*
 * Parses the program's arguments and hands them to the command functions. runCommandLine looks at
 * the first argument after the program name. Help and version are answered directly, and a name
 * found in the command table runs that command with the remaining arguments. Anything else is an
 * error followed by the help text. Each command receives a CommandContext whose openStore opens
 * the store only when the command calls it, so commands that never touch the store never open it.
 * helpText builds its list from the same table, so a row added there shows in both places.
 */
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

// The last row is all nulls and is not a command. commandLineCommands leaves it out, so it must
// stay last.
const CommandLineCommand commandTable[] = {
    // {"name", "arguments", "what it does", function},
    {"export", "extensions|lines|phonebook FILE",
     "כותב את הרשימה לקובץ FILE: .csv או .xlsx לשלוחות ולקווים, .csv או .vcf לספר הטלפונים",
     runExportCommand},
    {"import", "extensions|lines|phonebook FILE [--dry-run] [--sheet SHEET]",
     "מוסיף את הרשומות שבקובץ FILE (.csv, .xlsx, או .vcf לספר הטלפונים) בפעולה אחת ומדפיס את הגיליון, "
     "הקידוד ומיפוי העמודות שבהם השתמש וכמה נוספו, דולגו ונדחו (השורות שנדחו עם מספריהן); --sheet קורא "
     "את הגיליון SHEET של חוברת עבודה במקום הראשון; עם --dry-run דבר אינו נכתב; מסתיים ב-1 כשנדחתה שורה "
     "כלשהי",
     runImportCommand},
    {"report", "extensions|lines|phonebook --pdf FILE, או guide [--telephone system|ordinary] --pdf FILE",
     "כותב רשימה, או את המדריך כחוברת, כקובץ PDF; המדריך הוא של הטלפון החכם אלא אם ניתן "
     "--telephone ordinary",
     runReportCommand},
    {"backup", "", "מעתיק את הנתונים לגיבוי של היום, עכשיו", runBackupCommand},
    {"restore", "[BACKUP]", "מציג את הגיבויים, או מחזיר את הגיבוי BACKUP במקום הנתונים", runRestoreCommand},
    {"copy-store", "FROM TO [--replace] [--allow-changes]",
     "מעתיק את כל הטבלאות מ-FROM (קובץ או כתובת postgresql://) אל TO בפעולה אחת ומדפיס כמה הועתקו; "
     "יעד שיש בו רשומות נדחה אלא אם ניתן --replace; ערכים ש-TO אינו יכול לשמור כמות שהם (תווי NUL או "
     "בתים שאינם UTF-8, בשרת) מפורטים לפי רשומה ושדה, ודבר אינו מועתק אלא אם ניתן --allow-changes",
     runCopyStoreCommand},
    {"use-store", "URI|file",
     "קובע את שרת מסד הנתונים של המשרד (כתובת postgresql://, בלי סיסמה: השתמשו ב-~/.pgpass) לכל "
     "הפעלה, או חוזר לקובץ הנתונים",
     runUseStoreCommand},
    {"server-roles", "",
     "מדפיס את פקודות ה-SQL שיוצרות בשרת מסד הנתונים את קבוצות התפקידים kvrdesk_readers (צפייה "
     "ברשימות) ו-kvrdesk_editors (גם הוספה, שינוי, מחיקה וייבוא), כדי שמנהל השרת יריץ אותן ב-psql",
     runServerRolesCommand},
    {nullptr, nullptr, nullptr, nullptr}, // end of the table
};

} // namespace

std::unique_ptr<Store> openStoreOrTell(CommandContext& context)
{
    QString message;
    // The opener fills message only when it returns null; that message then goes to the error
    // stream after the program's name.
    std::unique_ptr<Store> store = context.openStore(&message);
    if (!store)
        context.err << QStringLiteral("kvrdesk: %1\n").arg(message);
    return store;
}

std::span<const CommandLineCommand> commandLineCommands()
{
    // The span drops the closing null row, so with the rows above it has eight entries.
    return std::span<const CommandLineCommand>(commandTable, std::size(commandTable) - 1);
}

const CommandLineCommand* findCommand(const QString& name)
{
    for (const CommandLineCommand& c : commandLineCommands()) {
        // The comparison is exact and case-sensitive. The first matching row wins, and an unknown
        // name gives null.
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
    QString text = QStringLiteral("שימוש: kvrdesk [OPTION]\n"
                                  "       kvrdesk COMMAND [ARGUMENTS]\n\n"
                                  "בלי פקודה, kvrdesk פותח את החלון שלו.\n\n"
                                  "אפשרויות:\n"
                                  "  -h, --help    הצגת הטקסט הזה וסיום\n"
                                  "  --version     הצגת הגרסה וסיום\n"
                                  "  --store FILE  שימוש בקובץ הנתונים FILE במקום הרגיל (price.mdb\n"
                                  "                ליד התוכנה, אחרת בתיקיית הנתונים של המשתמש)\n"
                                  "  --store postgresql://[USER@]HOST[:PORT]/DATABASE\n"
                                  "                שימוש בנתוני המשרד בשרת PostgreSQL (קובצי שירות\n"
                                  "                ומשתני PG* כמו ב-psql; סיסמה נרשמת ב-~/.pgpass או\n"
                                  "                ב-PGPASSFILE, לעולם לא בשורת הפקודה)\n");
    if (!commandLineCommands().empty()) {
        text += QStringLiteral("\nפקודות (בלי לפתוח חלון):\n");
        for (const CommandLineCommand& c : commandLineCommands()) {
            const QString usage = QString::fromUtf8(c.usage);
            // An empty usage adds no space after the name. Backup prints "  backup" with its
            // description on the next line, while restore prints "  restore [BACKUP]".
            text += QStringLiteral("  %1%2\n      %3\n")
                        .arg(QLatin1String(c.name), usage.isEmpty() ? QString() : QLatin1Char(' ') + usage,
                             QString::fromUtf8(c.description));
        }
    }
    return text;
}

bool runCommandLine(const QStringList& arguments, int* status, const QString& storePath)
{
    // arguments.at(0) is the program itself, so a run with no further argument is a plain start of
    // the window.
    if (arguments.size() < 2)
        return false;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString first = arguments.at(1);
    // Options are checked before the table, so a command row named --help or --version would never
    // be reached.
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
        // The command's own arguments begin after its name. The lambda keeps a copy of storePath,
        // so the store is opened only when the command calls openStore.
        CommandContext context{arguments.mid(2), out, err, [storePath](QString* message) {
                                   return openStoreAt(defaultStoreLocation(storePath), message);
                               }};
        *status = command->run(context);
        return true;
    }
    // Any other first argument, including an option that was not taken out beforehand, ends the
    // run with status 2 instead of opening the window.
    err << QStringLiteral("kvrdesk: אפשרות או פקודה לא מוכרת: %1\n\n").arg(first) << helpText();
    *status = 2;
    return true;
}
