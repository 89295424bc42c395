#include "printing/PdfNavigation.h"

#include "store/LoadedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pdfnavigation
{

namespace
{
// The plugin that rewrites the file (with qpdf's library), loaded by the first booklet saved:
// beside the program in the build folder, in the program's library folder once installed.
LoadedLibrary& plugin()
{
    static LoadedLibrary loaded([] {
        const QDir programDir(QCoreApplication::applicationDirPath());
        const QString beside = programDir.filePath(QStringLiteral(KVR_PDF_NAVIGATION_PLUGIN));
        if (QFileInfo::exists(beside))
            return beside;
        return QDir::cleanPath(
            programDir.filePath(QStringLiteral(KVR_PLUGIN_DIR_FROM_PROGRAM "/" KVR_PDF_NAVIGATION_PLUGIN)));
    }());
    return loaded;
}
} // namespace

bool addNavigation(const QString& path, const QList<Bookmark>& bookmarks, const QList<Link>& links,
                   QString* error)
{
    using Entry = bool (*)(const QString&, const QList<Bookmark>&, const QList<Link>&, QString*);
    QString why;
    if (!plugin().load(&why)) {
        if (error)
            *error = why;
        return false;
    }
    const auto entry = loadedFunction<Entry>(plugin(), "kvrAddPdfNavigation");
    if (!entry) {
        if (error)
            *error = QStringLiteral("%1 lacks its entry point").arg(plugin().fileName());
        return false;
    }
    return entry(path, bookmarks, links, error);
}

} // namespace pdfnavigation
