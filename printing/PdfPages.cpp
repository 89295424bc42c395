/*
 * Opens a PDF for page rendering by calling a factory function in a plugin library, which is
 * loaded only when first needed. Load and lookup failures come back as null with a reason in why.
 */
#include "printing/PdfPages.h"

#include "printing/ProgramPlugin.h"
#include "store/LoadedLibrary.h"

namespace
{
LoadedLibrary& plugin()
{
    static LoadedLibrary loaded(programplugin::path(QStringLiteral(KVR_PDF_PAGES_PLUGIN)));
    return loaded;
}
} // namespace

std::unique_ptr<PdfPages> PdfPages::open(const QByteArray& pdf, QString* why)
{
    using Entry = PdfPages* (*)(const QByteArray&, QString*);
    QString reason;
    if (!plugin().load(&reason)) {
        if (why)
            *why = reason;
        return nullptr;
    }
    const auto entry = loadedFunction<Entry>(plugin(), "kvrOpenPdfPages");
    if (!entry) {
        if (why)
            *why = QStringLiteral("%1 lacks its entry point").arg(plugin().fileName());
        return nullptr;
    }
    // The unique_ptr owns the object the plugin returns; a null from the plugin gives an empty
    // pointer.
    return std::unique_ptr<PdfPages>(entry(pdf, why));
}
