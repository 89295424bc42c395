// The PDF rewriting that adds bookmarks and links, built as a plugin of its own: only a booklet
// saved as PDF needs qpdf's library, so the program loads it then and a start does not.

#include "printing/PdfNavigation.h"

#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <vector>

namespace pdfnavigation
{

namespace
{

using Object = QPDFObjectHandle;

// A destination that shows the whole page.
Object pageDestination(const Object& page)
{
    // The destination array [page /Fit] shows the whole page in the viewer's window.
    return Object::newArray(std::vector<Object>{page, Object::newName("/Fit")});
}

// The outline is flat: every item's /Parent is the outline root, and /Prev and /Next chain the
// items in the order given. With three bookmarks, /First is item 1, /Last is item 3 and /Count is
// 3.
void addOutline(QPDF& pdf, const std::vector<Object>& pages, const QList<Bookmark>& bookmarks)
{
    // With no bookmarks the catalog is left as it was, /PageMode included.
    if (bookmarks.isEmpty())
        return;
    Object outlines = pdf.makeIndirectObject(Object::newDictionary());
    outlines.replaceKey("/Type", Object::newName("/Outlines"));
    std::vector<Object> items;
    for (const Bookmark& b : bookmarks) {
        Object item = pdf.makeIndirectObject(Object::newDictionary());
        // toStdString yields UTF-8, which newUnicodeString encodes as a PDF text string.
        item.replaceKey("/Title", Object::newUnicodeString(b.title.toStdString()));
        item.replaceKey("/Parent", outlines);
        // Page numbers are 1-based. addNavigationNow has already checked that they are in range.
        item.replaceKey("/Dest", pageDestination(pages.at(std::size_t(b.page - 1))));
        if (!items.empty()) {
            item.replaceKey("/Prev", items.back());
            items.back().replaceKey("/Next", item);
        }
        items.push_back(item);
    }
    outlines.replaceKey("/First", items.front());
    outlines.replaceKey("/Last", items.back());
    outlines.replaceKey("/Count", Object::newInteger(static_cast<long long>(items.size())));
    Object root = pdf.getRoot();
    root.replaceKey("/Outlines", outlines);
    // UseOutlines asks the viewer to open with the bookmarks panel shown.
    root.replaceKey("/PageMode", Object::newName("/UseOutlines"));
}

void addLinks(QPDF& pdf, const std::vector<Object>& pages, const QList<Link>& links)
{
    for (const Link& l : links) {
        Object page = pages.at(std::size_t(l.page - 1));
        // PDF measures from the bottom left corner of the page's media box.
        const Object::Rectangle box = page.getKey("/MediaBox").getArrayAsRectangle();
        const double top = box.ury;
        Object annot = pdf.makeIndirectObject(Object::newDictionary());
        annot.replaceKey("/Type", Object::newName("/Annot"));
        annot.replaceKey("/Subtype", Object::newName("/Link"));
        annot.replaceKey("/Rect",
                         Object::newArray(Object::Rectangle(box.llx + l.area.left(), top - l.area.bottom(),
                                                            box.llx + l.area.right(), top - l.area.top())));
        // A zero border width draws no frame around the link area.
        annot.replaceKey("/Border",
                         Object::newArray(std::vector<Object>{Object::newInteger(0), Object::newInteger(0),
                                                              Object::newInteger(0)}));
        annot.replaceKey("/Dest", pageDestination(pages.at(std::size_t(l.targetPage - 1))));
        // A missing /Annots, or one that is not an array, is replaced with an empty array before
        // the annotation is appended.
        if (!page.hasKey("/Annots") || !page.getKey("/Annots").isArray())
            page.replaceKey("/Annots", Object::newArray());
        page.getKey("/Annots").appendItem(annot);
    }
}

} // namespace

bool addNavigationNow(const QString& path, const QList<Bookmark>& bookmarks, const QList<Link>& links,
                      QString* error)
{
    // Each failure path stores its reason when error is non-null and returns false.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    std::shared_ptr<Buffer> written;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(path.toLocal8Bit().constData());
        std::vector<Object> pages;
        for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(pdf).getAllPages())
            pages.push_back(p.getObjectHandle());
        const int pageCount = int(pages.size());
        // Every page number is checked before anything is changed, so an out-of-range bookmark or
        // link leaves the file untouched.
        for (const Bookmark& b : bookmarks)
            if (b.page < 1 || b.page > pageCount)
                return fail(QStringLiteral("a bookmark names page %1 of %2").arg(b.page).arg(pageCount));
        for (const Link& l : links)
            if (l.page < 1 || l.page > pageCount || l.targetPage < 1 || l.targetPage > pageCount)
                return fail(QStringLiteral("a link names a page outside 1..%1").arg(pageCount));
        addOutline(pdf, pages, bookmarks);
        addLinks(pdf, pages, links);
        QPDFWriter writer(pdf);
        // The rewritten PDF goes to memory first, so the file on disk is replaced only after qpdf
        // has finished without throwing.
        writer.setOutputMemory();
        writer.write();
        written = writer.getBufferSharedPointer();
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    // QSaveFile writes to a temporary file and replaces the original only on commit, so a failed
    // write keeps the old file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    out.write(reinterpret_cast<const char*>(written->getBuffer()), qint64(written->getSize()));
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace pdfnavigation

// The C linkage leaves the name unmangled, so the loader can resolve the entry point by that exact
// symbol.
extern "C" Q_DECL_EXPORT bool kvrAddPdfNavigation(const QString& path,
                                                  const QList<pdfnavigation::Bookmark>& bookmarks,
                                                  const QList<pdfnavigation::Link>& links, QString* error)
{
    return pdfnavigation::addNavigationNow(path, bookmarks, links, error);
}
