/*
 * Turns PDF bytes into one rendered page inside a scroll area. setPdf opens the document, and
 * every change of page or zoom ends in showPage. showPage renders the current page at 96 dpi times
 * the zoom and the screen's pixel ratio, puts the image in the label and emits pageShown. While
 * m_fitting holds, the zoom is recomputed from the current page's size and the viewport on each
 * new document and on each resize; zoomIn and zoomOut end fitting.
 */
#include "printing/PreviewPages.h"

#include "printing/PdfPages.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

namespace
{
constexpr double screenDpi = 96;
constexpr double pointsPerInch = 72;
constexpr double zoomStep = 1.25;
constexpr double minZoom = 0.1, maxZoom = 8;
} // namespace

PreviewPages::PreviewPages(QWidget* parent) : QScrollArea(parent), m_page(new QLabel)
{
    m_page->setAlignment(Qt::AlignCenter);
    m_page->setBackgroundRole(QPalette::Dark);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(m_page);
    // Not resizable, so the label keeps the rendered page's size and a page larger than the view
    // gets scroll bars.
    setWidgetResizable(false);
}

PreviewPages::~PreviewPages() = default;

bool PreviewPages::setPdf(const QByteArray& pdf)
{
    m_problem.clear();
    m_pdf = PdfPages::open(pdf, &m_problem);
    // Reset before fittingZoom runs, because fittingZoom measures the page that m_current points
    // to.
    m_current = 1;
    if (m_fitting)
        m_zoom = fittingZoom();
    showPage();
    return m_pdf != nullptr;
}

int PreviewPages::pageCount() const
{
    return m_pdf ? m_pdf->pageCount() : 0;
}

void PreviewPages::setCurrentPage(int page)
{
    // The upper bound is at least 1, so with no pages the range is 1..1 and std::clamp's low <=
    // high still holds.
    const int wanted = std::clamp(page, 1, std::max(1, pageCount()));
    if (wanted == m_current)
        return;
    m_current = wanted;
    showPage();
}

void PreviewPages::zoomIn()
{
    m_fitting = false;
    setZoom(m_zoom * zoomStep);
}

void PreviewPages::zoomOut()
{
    m_fitting = false;
    setZoom(m_zoom / zoomStep);
}

void PreviewPages::fitInView()
{
    m_fitting = true;
    setZoom(fittingZoom());
}

void PreviewPages::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_fitting)
        setZoom(fittingZoom());
}

void PreviewPages::setZoom(double zoom)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    // A zoom that is already shown is not rendered again. An empty image forces a render, as on
    // the first call, when the zoom is still 1. For example, at 8 zoomIn asks for 10, which is
    // clamped back to 8, so nothing is redrawn.
    if (qFuzzyCompare(zoom, m_zoom) && !m_shown.isNull())
        return;
    m_zoom = zoom;
    showPage();
}

double PreviewPages::fittingZoom() const
{
    if (pageCount() == 0)
        return 1;
    const QSizeF points = m_pdf->pageSize(m_current - 1);
    // Leaves 8 pixels of width and of height free around the page.
    const QSize room = viewport()->size() - QSize(8, 8);
    if (points.isEmpty() || room.isEmpty())
        return 1;
    const double perPoint = screenDpi / pointsPerInch;
    // For example, an A4 page of 595 x 842 points is 793.7 x 1122.7 pixels at zoom 1. In a 742 x
    // 872 room the zoom is min(0.935, 0.777) = 0.777, so the height decides.
    return std::min(room.width() / (points.width() * perPoint), room.height() / (points.height() * perPoint));
}

void PreviewPages::showPage()
{
    m_shown = QImage();
    if (pageCount() > 0) {
        const double ratio = devicePixelRatioF();
        // With a pixel ratio of 2 and zoom 1 the page renders at 192 dpi; setting that ratio on
        // the image makes it show at its logical size.
        m_shown = m_pdf->render(m_current - 1, screenDpi * m_zoom * ratio);
        m_shown.setDevicePixelRatio(ratio);
    }
    if (m_shown.isNull() && !m_problem.isEmpty())
        m_page->setText(QStringLiteral("לא ניתן להציג את הדפים: ") + m_problem);
    else
        m_page->setPixmap(QPixmap::fromImage(m_shown));
    // Needed because the scroll area does not resize its widget, so the label must follow the new
    // pixmap's size itself.
    m_page->adjustSize();
    Q_EMIT pageShown();
}
