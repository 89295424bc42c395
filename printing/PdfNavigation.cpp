/*
 * Adds bookmarks and page links to a finished PDF file by calling a function in a plugin library.
 * The library is opened lazily through a static LoadedLibrary, its entry point is looked up by
 * name, and the call is forwarded to it unchanged. Any failure to load or find the entry point is
 * reported through error.
 */
#include "printing/PdfNavigation.h"

#include "printing/ProgramPlugin.h"
#include "store/LoadedLibrary.h"

namespace pdfnavigation
{

namespace
{
// The plugin that rewrites the file (with qpdf's library), loaded by the first booklet saved.
LoadedLibrary& plugin()
{
    static LoadedLibrary loaded(programplugin::path(QStringLiteral(KVR_PDF_NAVIGATION_PLUGIN)));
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
    // The function is looked up by name, and its signature has to match Entry exactly.
    const auto entry = loadedFunction<Entry>(plugin(), "kvrAddPdfNavigation");
    if (!entry) {
        if (error)
            *error = QStringLiteral("%1 lacks its entry point").arg(plugin().fileName());
        return false;
    }
    return entry(path, bookmarks, links, error);
}

} // namespace pdfnavigation
