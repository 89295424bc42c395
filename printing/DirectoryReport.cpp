#include "printing/DirectoryReport.h"

#include "core/common/TextDirection.h"
#include "widgets/GridRoles.h"
#include "widgets/GridView.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextOption>

namespace
{

// Long layouts let the user interface breathe at most this often.
constexpr qint64 eventsEveryMs = 50;

QSvgRenderer& logo()
{
    static QSvgRenderer renderer(QStringLiteral(":/logo.svg"));
    return renderer;
}

} // namespace

ReportTable reportTableFromModel(const QAbstractItemModel& model, const QFont& font,
                                 const QList<int>& colTwips, Qt::LayoutDirection direction)
{
    ReportTable t;
    const int cols = model.columnCount();
    t.direction = direction;
    t.headingBackground = model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
    t.font = font;
    t.font.setBold(false);
    t.colTwips.reserve(cols);
    t.heading.reserve(cols);
    for (int c = 0; c < cols; ++c) {
        t.colTwips.append(c < colTwips.size() ? std::max(0, colTwips.at(c)) : 0);
        t.colAlign.append(
            model.headerData(c, Qt::Horizontal, gridroles::ColumnAlignmentRole).value<Qt::Alignment>());
        t.heading.append(model.headerData(c, Qt::Horizontal).toString());
    }
    const int rows = model.rowCount();
    t.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.append(model.index(r, c).data().toString());
        t.rows.append(std::move(row));
    }
    return t;
}

ReportTable reportTableOf(const GridView& grid)
{
    QList<int> widths;
    for (int c = 0; c < grid.cols(); ++c)
        widths.append(grid.colWidthTwips(c));
    return reportTableFromModel(*grid.model(), grid.font(), widths, grid.layoutDirection());
}

namespace
{

// Draws the pages of one report with a painter that is active on the device.
class DirectoryReport
{
public:
    DirectoryReport(QPainter& painter, QPagedPaintDevice& device, const QString& title, const QDate& date);

    // Prints every row of source in its order, rowsPerPage table rows to a page, starting a
    // new page on the device between pages. Lets pending user-interface events run now and then.
    void printAllPages(int rowsPerPage, const ReportTable& source);

private:
    // Prints one page from the current content of m_pageTable, numbered m_page.
    void printPage();
    double x(double t) const;
    double y(double t) const;
    double pageWidth() const { return m_device.width() / m_scale; }
    // The table's height on the page in twips: the heading row and every data row.
    int tableTwips() const;
    void drawTable(double top);
    // Draws text into box in its own direction and the given alignment, fitted: in a smaller
    // type, on two lines where it breaks between words and two lines fit, or cut with an
    // ellipsis, so that nothing runs over the box's edges and nothing is cut without a sign.
    void drawFitted(const QRectF& box, const QString& value, Qt::Alignment align, const QFont& font);

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QString m_title;
    ReportTable m_pageTable; // the heading row plus the records of the page being printed
    int m_page = 1;
    // The layout is drawn at this size: below 1 when the printable area is shorter than the
    // page's design (large margins), so that nothing runs off the paper.
    double m_scale = 1;
};

DirectoryReport::DirectoryReport(QPainter& painter, QPagedPaintDevice& device, const QString& title,
                                 const QDate& date)
    : m_painter(painter), m_device(device)
{
    // The date is kept whole as a left-to-right unit inside the Hebrew line, whatever form
    // the system gives it.
    m_title = title + QChar(0x2066) + QLocale::system().toString(date, QLocale::ShortFormat) + QChar(0x2069);
    // Only the height is checked: the table is stretched to whatever width the page has.
    const double printableHeight = double(m_device.height()) * twips::perInch / m_device.logicalDpiY();
    m_scale = report::fitScale(0, printableHeight, 0, report::designHeight);
}

double DirectoryReport::x(double t) const
{
    return twips::toDevice(t, m_device.logicalDpiX());
}
double DirectoryReport::y(double t) const
{
    return twips::toDevice(t, m_device.logicalDpiY());
}

void DirectoryReport::printAllPages(int rowsPerPage, const ReportTable& source)
{
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    QList<int> rowTwips;
    rowTwips.reserve(source.rows.size());
    for (int r = 0; r < source.rows.size(); ++r)
        rowTwips.append(source.detailOf(r).isEmpty() ? report::rowTwips : 2 * report::rowTwips);
    const QList<ReportPage> pages =
        planPagesByHeight(rowTwips, report::rowTwips, rowsPerPage * report::rowTwips);

    // The page table takes over the look of the source once; only its rows change from page to page.
    m_pageTable = source;
    m_pageTable.rows.clear();
    for (const ReportPage& page : pages) {
        if (page.number > 1)
            m_device.newPage();
        m_page = page.number;
        m_pageTable.heading = source.heading;
        m_pageTable.rows = source.rows.mid(page.firstRow, page.rowCount);
        m_pageTable.details = source.details.mid(page.firstRow, page.rowCount);
        printPage();
        if (sinceEvents.elapsed() >= eventsEveryMs) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
}

void DirectoryReport::printPage()
{
    QPainter& p = m_painter;
    p.save();
    if (m_scale < 1)
        p.scale(m_scale, m_scale);
    // A painter on a printer does not take the application's direction: the page is Hebrew.
    p.setLayoutDirection(Qt::RightToLeft);
    p.setPen(Qt::black);

    // Logo at its designed size.
    logo().render(&p,
                  QRectF(x(report::logoX), y(report::logoY), x(report::logoWidth), y(report::logoHeight)));

    // Title, centred across the page.
    const double pageWidth = this->pageWidth();
    p.setFont(arialFont(report::titlePoints));
    QTextOption title(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignAbsolute);
    title.setTextDirection(Qt::RightToLeft);
    title.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(0, y(report::titleY), pageWidth, y(600)), m_title, title);

    // The table between the margins, then the rule along its left edge.
    drawTable(y(report::tableY));
    QPen rule(Qt::black, x(report::ruleTwips));
    rule.setCapStyle(Qt::FlatCap);
    p.setPen(rule);
    p.drawLine(QPointF(x(report::margin), y(report::tableY)),
               QPointF(x(report::margin), y(report::tableY + tableTwips())));

    // Page number.
    p.setPen(Qt::black);
    p.setFont(arialFont(report::footerPoints));
    QTextOption footer(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    footer.setTextDirection(Qt::LeftToRight);
    footer.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(x(report::margin), y(report::footerY), pageWidth - x(report::margin), y(600)),
               report::footerText(m_page), footer);

    p.restore();
}

int DirectoryReport::tableTwips() const
{
    int height = report::rowTwips;
    for (int r = 0; r < m_pageTable.rows.size(); ++r)
        height += m_pageTable.detailOf(r).isEmpty() ? report::rowTwips : 2 * report::rowTwips;
    return height;
}

void DirectoryReport::drawTable(double top)
{
    QPainter& p = m_painter;
    const int cols = m_pageTable.cols();
    const double left = x(report::margin);
    const double width = std::max(0.0, pageWidth() - 2 * x(report::margin));
    double designWidth = 0;
    for (int w : m_pageTable.colTwips)
        designWidth += w;
    if (cols == 0 || designWidth <= 0)
        return;
    const double scale = width / x(designWidth); // the table is stretched to the page's width
    const double lineHeight = y(report::rowTwips);
    const int tableRows = int(m_pageTable.rows.size()) + 1;
    const double bottom = top + y(tableTwips());

    // Column edges from the left of the page; right to left puts column 0 on the right.
    QList<double> colLeft(cols), colWidth(cols);
    double edge = 0;
    for (int c = 0; c < cols; ++c) {
        colWidth[c] = width * m_pageTable.colTwips.at(c) / designWidth;
        colLeft[c] =
            m_pageTable.direction == Qt::RightToLeft ? left + width - edge - colWidth[c] : left + edge;
        edge += colWidth[c];
    }

    // Backgrounds: grey heading row over white cells.
    p.fillRect(QRectF(left, top, width, lineHeight), m_pageTable.headingBackground);
    p.fillRect(QRectF(left, top + lineHeight, width, bottom - top - lineHeight), Qt::white);

    QFont font = m_pageTable.font;
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * scale : 12 * scale);
    const double pad = x(30);

    QList<QLineF> lines;
    double rowTop = top;
    for (int r = 0; r < tableRows; ++r) {
        const QStringList& texts = r == 0 ? m_pageTable.heading : m_pageTable.rows.at(r - 1);
        for (int c = 0; c < cols && c < texts.size(); ++c) {
            const QString& text = texts.at(c);
            if (text.isEmpty() || colWidth[c] <= 2 * pad)
                continue;
            // Heading cells are centred; data cells keep their column's alignment.
            const Qt::Alignment align = r == 0
                                            ? Qt::Alignment(Qt::AlignCenter)
                                            : m_pageTable.colAlign.value(c, Qt::AlignLeft | Qt::AlignVCenter);
            drawFitted(QRectF(colLeft[c] + pad, rowTop, colWidth[c] - 2 * pad, lineHeight), text, align,
                       font);
        }
        // The cells' sides, then the row's second line across the table.
        for (int c = 0; c < cols; ++c) {
            if (colWidth[c] > 0)
                lines.append(QLineF(colLeft[c], rowTop, colLeft[c], rowTop + lineHeight));
        }
        rowTop += lineHeight;
        const QString detail = r == 0 ? QString() : m_pageTable.detailOf(r - 1);
        if (!detail.isEmpty()) {
            const Qt::Alignment side =
                m_pageTable.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
            drawFitted(QRectF(left + pad, rowTop, width - 2 * pad, lineHeight), detail,
                       side | Qt::AlignVCenter, font);
            rowTop += lineHeight;
        }
        lines.append(QLineF(left, rowTop, left + width, rowTop));
    }

    // Grid lines: one thin black line round every cell.
    p.setPen(QPen(Qt::black, x(15) / 2));
    lines.append(QLineF(left, top, left + width, top));
    lines.append(QLineF(left, top, left, bottom));
    lines.append(QLineF(left + width, top, left + width, bottom));
    p.drawLines(lines);
}

void DirectoryReport::drawFitted(const QRectF& box, const QString& value, Qt::Alignment align,
                                 const QFont& font)
{
    QPainter& p = m_painter;
    QTextOption option;
    // A number or an e-mail keeps its order inside the Hebrew page, and so does a number
    // inside a Hebrew text.
    option.setTextDirection(textdirection::of(value));
    const QString text = textdirection::shown(value);
    option.setAlignment(align | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);

    // One line in the cell's type, or down to four fifths of it.
    QFont sized = font;
    for (const double factor : {1.0, 0.9, 0.8}) {
        sized.setPointSizeF(font.pointSizeF() * factor);
        if (QFontMetricsF(sized, &m_device).horizontalAdvance(text) <= box.width()) {
            p.setFont(sized);
            p.drawText(box, text, option);
            return;
        }
    }
    // Two lines broken between words, in a smaller type.
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.7);
    const QFontMetricsF smallMetrics(small, &m_device);
    const QRectF needed = smallMetrics.boundingRect(QRectF(0, 0, box.width(), box.height() * 4),
                                                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    if (text.contains(QLatin1Char(' ')) && needed.width() <= box.width() && needed.height() <= box.height() &&
        smallMetrics.lineSpacing() * 2 <= box.height() + 0.5) {
        option.setWrapMode(QTextOption::WordWrap);
        p.setFont(small);
        p.drawText(box, text, option);
        return;
    }
    // Cut, with an ellipsis where the text goes on.
    const QFontMetricsF metrics(sized, &m_device);
    p.setFont(sized);
    p.drawText(box, metrics.elidedText(text, Qt::ElideRight, box.width()), option);
}

} // namespace

bool printDirectoryReport(QPagedPaintDevice& device, const ReportTable& table, QString* error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("המדפסת לא התחילה את ההדפסה");
        return false;
    }
    DirectoryReport report(painter, device, table.title, QDate::currentDate());
    report.printAllPages(report::rowsPerPage, table);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("המדפסת לא סיימה את ההדפסה");
        return false;
    }
    return true;
}
