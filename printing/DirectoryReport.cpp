#include "printing/DirectoryReport.h"

#include "widgets/FlexGridModel.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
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

ReportTable ReportTable::fromModel(const FlexGridModel& model, const QList<int>& colTwips,
                                   Qt::LayoutDirection direction)
{
    ReportTable t;
    const int cols = model.cols();
    t.direction = direction;
    t.headingBackground = model.fixedBackground();
    t.font = model.cellFont(1, 0);
    t.font.setBold(false);
    t.colTwips.reserve(cols);
    t.heading.reserve(cols);
    for (int c = 0; c < cols; ++c) {
        t.colTwips.append(c < colTwips.size() ? std::max(0, colTwips.at(c)) : 0);
        t.colAlign.append(model.colAlignment(c));
        t.heading.append(model.text(0, c));
    }
    const int rows = model.rows();
    t.rows.reserve(rows - 1);
    for (int r = 1; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.append(model.text(r, c));
        t.rows.append(std::move(row));
    }
    return t;
}

QList<ReportPage> planPages(int dataRows, int rowsPerPage)
{
    const int perPage = std::max(1, rowsPerPage - 1);
    QList<ReportPage> pages;
    int first = 0;
    do {
        const int count = std::min(perPage, std::max(0, dataRows - first));
        pages.append(ReportPage{int(pages.size()) + 1, first, count});
        first += count;
    } while (first < dataRows);
    return pages;
}

namespace report
{

QString titleText(const QDate& date)
{
    return QStringLiteral("רשימת שלוחות/קווים נכון לתאריך") +
           QLocale::system().toString(date, QLocale::ShortFormat);
}

QString footerText(int page)
{
    return QStringLiteral("PAGE NUMBER : ") + QString::number(page);
}

} // namespace report

DirectoryReport::DirectoryReport(QPainter& painter, QPagedPaintDevice& device, const QDate& date)
    : m_painter(painter), m_device(device)
{
    // The date is kept whole as a left-to-right unit inside the Hebrew line, whatever form
    // the system gives it.
    m_title = QStringLiteral("רשימת שלוחות/קווים נכון לתאריך") + QChar(0x2066) +
              QLocale::system().toString(date, QLocale::ShortFormat) + QChar(0x2069);
}

double DirectoryReport::x(double t) const
{
    return twips::toDevice(t, m_device.logicalDpiX());
}
double DirectoryReport::y(double t) const
{
    return twips::toDevice(t, m_device.logicalDpiY());
}

void DirectoryReport::Print_Grid(int rowsPerPage, const ReportTable& source)
{
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const QList<ReportPage> pages = planPages(int(source.rows.size()), rowsPerPage);

    // GridT takes over the look of the source once; only its rows change from page to page.
    GridT = source;
    GridT.rows.clear();
    for (const ReportPage& page : pages) {
        if (page.number > 1)
            m_device.newPage();
        m_page = page.number;
        GridT.heading = source.heading;
        GridT.rows = source.rows.mid(page.firstRow, page.rowCount);
        Print_Page();
        if (sinceEvents.elapsed() >= eventsEveryMs) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
}

void DirectoryReport::Print_Page()
{
    QPainter& p = m_painter;
    p.save();
    // A painter on a printer does not take the application's direction: the page is Hebrew.
    p.setLayoutDirection(Qt::RightToLeft);
    p.setPen(Qt::black);

    // Logo at its designed size.
    logo().render(&p,
                  QRectF(x(report::logoX), y(report::logoY), x(report::logoWidth), y(report::logoHeight)));

    // Title, centred across the page.
    const double pageWidth = m_device.width();
    p.setFont(arialFont(report::titlePoints));
    QTextOption title(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignAbsolute);
    title.setTextDirection(Qt::RightToLeft);
    title.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(0, y(report::titleY), pageWidth, y(600)), m_title, title);

    // The table between the margins, then the rule along its left edge.
    drawTable(y(report::tableY));
    const int tableRows = int(GridT.rows.size()) + 1;
    QPen rule(Qt::black, x(report::ruleTwips));
    rule.setCapStyle(Qt::FlatCap);
    p.setPen(rule);
    p.drawLine(QPointF(x(report::margin), y(report::tableY)),
               QPointF(x(report::margin), y(report::tableY + report::rowTwips * tableRows)));

    // Page number.
    p.setPen(Qt::black);
    p.setFont(arialFont(report::footerPoints));
    QTextOption footer(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    footer.setTextDirection(Qt::LeftToRight);
    footer.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(x(report::margin), y(report::footerY), pageWidth - x(report::margin), y(600)),
               report::footerText(m_page), footer);

    p.restore();
    ++m_printed;
}

void DirectoryReport::drawTable(double top)
{
    QPainter& p = m_painter;
    const int cols = GridT.cols();
    const double left = x(report::margin);
    const double width = std::max(0.0, m_device.width() - 2 * x(report::margin));
    double designWidth = 0;
    for (int w : GridT.colTwips)
        designWidth += w;
    if (cols == 0 || designWidth <= 0)
        return;
    const double scale = width / x(designWidth); // the table is stretched to the page's width
    const double rowHeight = y(report::rowTwips);
    const int tableRows = int(GridT.rows.size()) + 1;

    // Column edges from the left of the page; right to left puts column 0 on the right.
    QList<double> colLeft(cols), colWidth(cols);
    double edge = 0;
    for (int c = 0; c < cols; ++c) {
        colWidth[c] = width * GridT.colTwips.at(c) / designWidth;
        colLeft[c] = GridT.direction == Qt::RightToLeft ? left + width - edge - colWidth[c] : left + edge;
        edge += colWidth[c];
    }

    // Backgrounds: grey heading row over white cells.
    p.fillRect(QRectF(left, top, width, rowHeight), GridT.headingBackground);
    p.fillRect(QRectF(left, top + rowHeight, width, rowHeight * (tableRows - 1)), Qt::white);

    QFont font = GridT.font;
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * scale : 12 * scale);
    p.setFont(font);
    const QFontMetricsF metrics(font, &m_device);
    const double pad = x(30);

    QTextOption cell;
    cell.setTextDirection(Qt::RightToLeft);
    cell.setWrapMode(QTextOption::NoWrap);
    for (int r = 0; r < tableRows; ++r) {
        const QStringList& texts = r == 0 ? GridT.heading : GridT.rows.at(r - 1);
        const double rowTop = top + r * rowHeight;
        for (int c = 0; c < cols && c < texts.size(); ++c) {
            const QString& text = texts.at(c);
            if (text.isEmpty() || colWidth[c] <= 2 * pad)
                continue;
            // Heading cells are centred; data cells keep their column's alignment.
            const Qt::Alignment align = r == 0 ? Qt::Alignment(Qt::AlignCenter)
                                               : GridT.colAlign.value(c, Qt::AlignLeft | Qt::AlignVCenter);
            cell.setAlignment(align | Qt::AlignAbsolute);
            const QRectF box(colLeft[c] + pad, rowTop, colWidth[c] - 2 * pad, rowHeight);
            // Text wider than its cell is cut at the cell's edge, as on screen.
            if (metrics.horizontalAdvance(text) > box.width()) {
                p.save();
                p.setClipRect(box);
                p.drawText(box, text, cell);
                p.restore();
            } else {
                p.drawText(box, text, cell);
            }
        }
    }

    // Grid lines: one thin black line round every cell.
    p.setPen(QPen(Qt::black, x(15) / 2));
    QList<QLineF> lines;
    lines.reserve(tableRows + cols + 2);
    for (int r = 0; r <= tableRows; ++r)
        lines.append(QLineF(left, top + r * rowHeight, left + width, top + r * rowHeight));
    for (int c = 0; c < cols; ++c) {
        if (colWidth[c] <= 0)
            continue;
        lines.append(QLineF(colLeft[c], top, colLeft[c], top + tableRows * rowHeight));
    }
    lines.append(QLineF(left + width, top, left + width, top + tableRows * rowHeight));
    p.drawLines(lines);
}

bool printDirectoryReport(QPagedPaintDevice& device, const ReportTable& table, QString* error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("the printer could not start the job");
        return false;
    }
    DirectoryReport report(painter, device);
    report.Print_Grid(report::rowsPerPage, table);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("the printer could not finish the job");
        return false;
    }
    return true;
}
