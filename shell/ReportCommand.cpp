// "kvrdesk report extensions|lines|phonebook|guide [--telephone system|ordinary] --pdf FILE":
// writes a report as a PDF file without opening a window, the same file the printer choice
// saves (for scripts, e.g. a nightly list in a shared folder). The guide booklet needs no store.

#include "shell/ReportCommand.h"

#include "printing/GuideBooklet.h"
#include "printing/PrintDocument.h"
#include "printing/StoreReports.h"
#include "store/StoreError.h"

#include <optional>

namespace
{

// Printed for any argument list that parse rejects, with exit code 2.
const QString usage = QStringLiteral(
    "שימוש: kvrdesk report extensions|lines|phonebook --pdf FILE\n"
    "       kvrdesk report guide [--telephone system|ordinary] --pdf FILE   (ברירת המחדל: system)\n");

struct Request {
    QString kind;
    QString telephone = QStringLiteral("system");
    QString path;
};

// The arguments after "report", or nothing when they are not of its form.
std::optional<Request> parse(const QStringList& args)
{
    static const QStringList kinds = {QStringLiteral("extensions"), QStringLiteral("lines"),
                                      QStringLiteral("phonebook"), QStringLiteral("guide")};
    // The report kind must come first; an empty list or an unknown kind is rejected.
    if (args.isEmpty() || !kinds.contains(args.at(0)))
        return std::nullopt;
    Request r;
    r.kind = args.at(0);
    bool telephoneGiven = false;
    // Options are read in flag and value pairs: for "guide --telephone ordinary --pdf out.pdf" i
    // is 1, then 3. A flag without a value, or with an empty one, is rejected.
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            return std::nullopt;
        // A second --pdf, --telephone on a list report, a second --telephone or any unknown flag
        // falls to the last branch and is rejected.
        if (args.at(i) == QLatin1String("--pdf") && r.path.isEmpty()) {
            r.path = args.at(i + 1);
        } else if (args.at(i) == QLatin1String("--telephone") && r.kind == QLatin1String("guide") &&
                   !telephoneGiven) {
            telephoneGiven = true;
            r.telephone = args.at(i + 1);
            if (r.telephone != QLatin1String("system") && r.telephone != QLatin1String("ordinary"))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // --pdf is required, while --telephone keeps "system" when it is left out.
    if (r.path.isEmpty())
        return std::nullopt;
    return r;
}

} // namespace

int runReportCommand(CommandContext& context)
{
    const std::optional<Request> request = parse(context.args);
    if (!request) {
        context.err << usage;
        // 2 marks wrong usage; failures after parsing return 1.
        return 2;
    }

    std::shared_ptr<PrintDocument> document;
    if (request->kind == QLatin1String("guide")) {
        // parse has already limited telephone to two values, so anything not "ordinary" here is
        // "system".
        document = GuideBooklet::wholeGuide(request->telephone == QLatin1String("ordinary")
                                                ? guide::Telephone::Ordinary
                                                : guide::Telephone::System);
    } else {
        // The position in this list is cast to storereports::Kind: "extensions" gives 0, "lines"
        // 1, "phonebook" 2.
        static const QStringList lists = {QStringLiteral("extensions"), QStringLiteral("lines"),
                                          QStringLiteral("phonebook")};
        const std::unique_ptr<Store> store = openStoreOrTell(context);
        if (!store)
            return 1;
        try {
            document = std::make_shared<TableDocument>(
                storereports::tableFor(*store, storereports::Kind(lists.indexOf(request->kind))));
        } catch (const StoreError& e) {
            context.err << QStringLiteral("kvrdesk: לא ניתן לקרוא את הנתונים: %1\n").arg(e.what());
            return 1;
        }
    }
    QString error;
    if (!savePdf(*document, request->path, &error)) {
        context.err << QStringLiteral("kvrdesk: ההדפסה נכשלה: לא ניתן לכתוב את %1").arg(request->path);
        // The writer's own error text is added in parentheses only when it gave one.
        if (!error.isEmpty())
            context.err << QStringLiteral(" (%1)").arg(error);
        context.err << QStringLiteral("\n");
        return 1;
    }
    return 0;
}
