// "kvrdesk report extensions|lines|phonebook --pdf FILE": writes a report as a PDF file without
// opening a window, the same file the printer choice saves (for scripts, e.g. a nightly list
// in a shared folder).

#include "shell/ReportCommand.h"

#include "printing/DirectoryReport.h"
#include "printing/Printers.h"
#include "printing/StoreReports.h"
#include "store/StoreError.h"

#include <QFile>

int runReportCommand(CommandContext& context)
{
    const QStringList& args = context.args;
    static const QStringList kinds = {QStringLiteral("extensions"), QStringLiteral("lines"),
                                      QStringLiteral("phonebook")};
    if (args.size() != 3 || !kinds.contains(args.at(0)) || args.at(1) != QLatin1String("--pdf") ||
        args.at(2).isEmpty()) {
        context.err << QStringLiteral("usage: kvrdesk report extensions|lines|phonebook --pdf FILE\n");
        return 2;
    }
    const auto kind = storereports::Kind(kinds.indexOf(args.at(0)));
    const QString path = args.at(2);

    const std::unique_ptr<Store> store = openStoreOrTell(context);
    if (!store)
        return 1;
    ReportTable table;
    try {
        table = storereports::tableFor(*store, kind);
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: the store could not be read: %1\n").arg(e.what());
        return 1;
    }
    const bool existed = QFile::exists(path);
    QString error;
    bool ok = false;
    {
        std::unique_ptr<QPagedPaintDevice> pdf = printers::openPdf(path, table.documentName);
        ok = printDirectoryReport(*pdf, table, &error);
    }
    if (!ok) {
        if (!existed)
            QFile::remove(path);
        context.err << QStringLiteral("kvrdesk: printing failed: cannot write %1\n").arg(path);
        return 1;
    }
    return 0;
}
