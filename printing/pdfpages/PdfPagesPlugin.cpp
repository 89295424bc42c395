// The PDF renderer behind the print preview, built as a plugin of its own: only a preview needs
// it, so the program loads it then and a start does not.

#include "printing/PdfPages.h"

#include <poppler-qt6.h>

namespace
{

class RenderedPdfPages : public PdfPages
{
public:
    explicit RenderedPdfPages(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document))
    {
        m_document->setRenderHint(Poppler::Document::Antialiasing, true);
        m_document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    }

    int pageCount() const override { return m_document->numPages(); }

    QSizeF pageSize(int index) const override
    {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        return page ? page->pageSizeF() : QSizeF();
    }

    QImage render(int index, double dpi) const override
    {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        return page ? page->renderToImage(dpi, dpi) : QImage();
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

extern "C" Q_DECL_EXPORT PdfPages* kvrOpenPdfPages(const QByteArray& pdf, QString* why)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked()) {
        if (why)
            *why = QStringLiteral("not a readable PDF document");
        return nullptr;
    }
    return new RenderedPdfPages(std::move(document));
}
