/*
 * Prints the guide booklet on a paged device and writes it as a PDF with bookmarks and links. The
 * constructor turns each section into a block of row heights and keeps the page plan made from
 * them. BookletPainter walks the plan's pages in order and draws each page in twips: first its
 * content (the title page, a contents page or the parts of body pages), then the frame, header and
 * footer on top. While it draws contents entries it records their areas as links. print keeps
 * those links in m_links, and writePdf hands them to pdfnavigation together with bookmarks taken
 * from the plan's blockPage.
 */
#include "printing/GuideBooklet.h"

#include "core/printing/ReportPlan.h"
#include "widgets/Twips.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QTextOption>

#include <map>

namespace
{

using guide::BookletSection;

// The page is drawn in twips; fonts are sized in twips too (20 to the point).
constexpr int pointTwips = 20;
constexpr int frameInset = 1000; // the frame's distance from the page's sides
constexpr int framePad = 250;    // between the frame and the text inside it
// titleBlue colours the title page, the contents heading and section titles. headingGrey fills the
// buttons table's heading row, and headingBlue fills the other headings and the letters table's
// key column. ruleGrey is used for the underlines and the contents dots.
const QColor titleBlue(0, 66, 136);
const QColor headingGrey(196, 196, 196);
const QColor headingBlue(192, 192, 255);
const QColor ruleGrey(160, 160, 160);

// The pixel size is set in twips so that the painter's twips transform scales the font with
// everything else; 12 points gives a pixel size of 240.
QFont pageFont(double points, bool bold = false)
{
    QFont f = arialFont(points, bold);
    f.setPixelSize(int(points * pointTwips));
    return f;
}

// Built on the first call and reused for every page afterwards.
QSvgRenderer& logo()
{
    static QSvgRenderer renderer(QStringLiteral(":/logo.svg"));
    return renderer;
}

// One renderer per table row, created on first use and kept for the program's life. Row 1 (the
// first row under the heading) loads the resource named 101.
QSvgRenderer& buttonPicture(int row)
{
    static std::map<int, std::unique_ptr<QSvgRenderer>> pictures;
    std::unique_ptr<QSvgRenderer>& r = pictures[row];
    if (!r)
        r = std::make_unique<QSvgRenderer>(QStringLiteral(":/buttons/%1.svg").arg(100 + row));
    return *r;
}

// Text in a box, never wrapped, right to left unless told otherwise.
void drawText(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align,
              Qt::LayoutDirection direction = Qt::RightToLeft)
{
    // AlignAbsolute keeps AlignLeft and AlignRight on the page's left and right sides instead of
    // flipping them for right-to-left text.
    QTextOption o(align | Qt::AlignAbsolute);
    o.setTextDirection(direction);
    o.setWrapMode(QTextOption::NoWrap);
    p.drawText(box, text, o);
}

// Column widths of a reference table, in twips, column 0 first (drawn at the right).
QList<double> columnWidths(const BookletSection& s, double room)
{
    // The letters table is 1100 + 9 × 600 = 6500 twips wide and is not stretched. The other
    // designs are stretched in proportion to fill room: the buttons widths add up to 8000, so a
    // room of 9000 gives 1462.5, 2250 and 5287.5, and codes and screen tables get 3/8 and 5/8 of
    // the room.
    QList<double> design;
    switch (s.kind) {
    case BookletSection::Kind::Letters:
        design = {1100};
        for (int c = 1; c < 10; ++c)
            design.append(600);
        return design; // at its own size
    case BookletSection::Kind::Buttons:
        design = {1300, 2000, 4700};
        break;
    case BookletSection::Kind::Codes:
    case BookletSection::Kind::Screen:
        design = {3000, 5000};
        break;
    }
    double total = 0;
    for (double w : design)
        total += w;
    for (double& w : design)
        w *= room / total; // across the frame
    return design;
}

// Used for one print only: it draws every page of the booklet on the painter and collects the
// contents links on the way.
class BookletPainter
{
public:
    BookletPainter(QPainter& painter, QPagedPaintDevice& device, const GuideBooklet& booklet,
                   const QString& headerTitle, const QString& dateText, guide::Telephone telephone)
        : m_p(painter), m_device(device), m_booklet(booklet), m_header(headerTitle), m_date(dateText),
          m_telephone(telephone)
    {
        // Device pixels are converted to twips as pixels × perInch ÷ dpi.
        const double widthTwips = double(device.width()) * twips::perInch / device.logicalDpiX();
        const double heightTwips = double(device.height()) * twips::perInch / device.logicalDpiY();
        m_scale = report::fitScale(widthTwips, heightTwips, m_geometry.pageWidth, m_geometry.designHeight);
        // This is the page width in drawing units at that scale; a 10800-twip page at scale 0.9 is
        // 12000 wide.
        m_width = widthTwips / m_scale;
        m_offset = device.pageLayout().paintRectPoints().topLeft();
    }

    void printAll();
    QList<pdfnavigation::Link> links() const { return m_links; }

private:
    // The text sits 1250 twips inside each side of the page: the frame inset plus its padding.
    double textLeft() const { return frameInset + framePad; }
    double textRight() const { return m_width - frameInset - framePad; }
    double textWidth() const { return textRight() - textLeft(); }

    void pageFrame(int number, bool withHeader);
    void titlePage();
    void contentsPage(const booklet::Page& page);
    void bodyPage(const booklet::Page& page);
    void drawPart(const booklet::Part& part);
    void drawLine(const guide::PrintedLine& line, double top, double height);
    void drawTableRow(const BookletSection& s, int row, double top, double height);
    // A rectangle in twips on the page, in points from the corner of the sheet.
    QRectF toPoints(const QRectF& twipsRect) const;

    QPainter& m_p;
    QPagedPaintDevice& m_device;
    const GuideBooklet& m_booklet;
    booklet::Geometry m_geometry;
    QString m_header;
    QString m_date;
    guide::Telephone m_telephone;
    double m_scale = 1;
    double m_width = 0; // the page's width in twips at the drawing scale
    QPointF m_offset;   // the printable area's corner on the sheet, in points
    QList<pdfnavigation::Link> m_links;
};

QRectF BookletPainter::toPoints(const QRectF& r) const
{
    // This converts design twips to points (20 twips to the point) at the drawing scale, then adds
    // the printable area's corner. At scale 1, a left edge of 1250 twips lands 62.5 points from
    // that corner.
    const double k = m_scale / pointTwips;
    return QRectF(m_offset.x() + r.left() * k, m_offset.y() + r.top() * k, r.width() * k, r.height() * k);
}

void BookletPainter::printAll()
{
    bool first = true;
    for (const booklet::Page& page : m_booklet.plan().pages) {
        // Each page after the first needs a new page; the first one is the page the painter's
        // begin opened.
        if (!first)
            m_device.newPage();
        first = false;
        // save and restore make each page start from the unscaled transform, so the scale is not
        // compounded from one page to the next.
        m_p.save();
        m_p.scale(m_scale * m_device.logicalDpiX() / twips::perInch,
                  m_scale * m_device.logicalDpiY() / twips::perInch);
        m_p.setLayoutDirection(Qt::RightToLeft); // a painter on a printer does not take the program's
        switch (page.kind) {
        case booklet::PageKind::Title:
            titlePage();
            break;
        case booklet::PageKind::Contents:
            contentsPage(page);
            break;
        case booklet::PageKind::Body:
            bodyPage(page);
            break;
        }
        // The frame and header are drawn after the content so they lie over it; the title page
        // gets only the frame and the footer.
        pageFrame(page.number, page.kind != booklet::PageKind::Title);
        m_p.restore();
    }
}

void BookletPainter::pageFrame(int number, bool withHeader)
{
    QPainter& p = m_p;
    p.setPen(QPen(Qt::black, 15));
    p.setBrush(Qt::NoBrush);
    // The frame reaches from 200 twips above contentTop to 150 twips below contentBottom, because
    // its height is the content height + 350.
    p.drawRect(QRectF(frameInset, m_geometry.contentTop - 200, m_width - 2 * frameInset,
                      m_geometry.contentBottom - m_geometry.contentTop + 350));
    if (withHeader) {
        logo().render(&p, QRectF(report::logoX, report::logoY, report::logoWidth, report::logoHeight));
        p.setFont(pageFont(report::titlePoints));
        drawText(p, QRectF(0, report::titleY - 250, m_width, 400), m_header + QLatin1Char(' ') + m_date,
                 Qt::AlignHCenter | Qt::AlignTop);
    }
    p.setFont(pageFont(report::footerPoints));
    // The page number is laid out left to right from the frame's left inset.
    drawText(p, QRectF(frameInset, report::footerY, m_width - frameInset, 400), report::footerText(number),
             Qt::AlignLeft | Qt::AlignTop, Qt::LeftToRight);
}

void BookletPainter::titlePage()
{
    QPainter& p = m_p;
    // The logo is drawn at 1.6 times its header size and centred across the page.
    const double logoWidth = report::logoWidth * 1.6, logoHeight = report::logoHeight * 1.6;
    logo().render(&p, QRectF((m_width - logoWidth) / 2, 3200, logoWidth, logoHeight));
    p.setPen(titleBlue);
    p.setFont(pageFont(28, true));
    drawText(p, QRectF(0, 5600, m_width, 900), QStringLiteral("מדריך הפעלה"),
             Qt::AlignHCenter | Qt::AlignTop);
    p.setPen(Qt::black);
    p.setFont(pageFont(20));
    drawText(p, QRectF(0, 6800, m_width, 700), guide::telephoneTitle(m_telephone),
             Qt::AlignHCenter | Qt::AlignTop);
    p.setFont(pageFont(14));
    drawText(p, QRectF(0, 7900, m_width, 500), QStringLiteral("נכון לתאריך") + QLatin1Char(' ') + m_date,
             Qt::AlignHCenter | Qt::AlignTop);
    p.setPen(QPen(titleBlue, 30));
    // The rule is 5000 twips long, centred, and placed between the main title and the telephone
    // title.
    p.drawLine(QPointF(m_width / 2 - 2500, 6650), QPointF(m_width / 2 + 2500, 6650));
}

void BookletPainter::contentsPage(const booklet::Page& page)
{
    QPainter& p = m_p;
    const double top = m_geometry.contentTop;
    p.setPen(titleBlue);
    p.setFont(pageFont(16, true));
    drawText(p, QRectF(textLeft(), top, textWidth(), m_geometry.contentsHeadingTwips - 200),
             QStringLiteral("תוכן העניינים"), Qt::AlignHCenter | Qt::AlignVCenter);

    const QFont font = pageFont(12);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    const QList<guide::BookletSection>& sections = m_booklet.sections();
    const booklet::Plan& plan = m_booklet.plan();
    const double numberWidth = 700;
    for (int i = 0; i < page.entryCount; ++i) {
        // Each contents entry is a section index, which also indexes plan.blockPage to find the
        // page that section starts on.
        const int entry = page.firstEntry + i;
        const int target = plan.blockPage.at(entry);
        const QRectF row(textLeft(),
                         top + m_geometry.contentsHeadingTwips + i * m_geometry.contentsEntryTwips,
                         textWidth(), m_geometry.contentsEntryTwips);
        const QString& title = sections.at(entry).title;
        p.setPen(Qt::black);
        drawText(p, row, title, Qt::AlignRight | Qt::AlignVCenter);
        drawText(p, row, QString::number(target), Qt::AlignLeft | Qt::AlignVCenter, Qt::LeftToRight);
        // Dots lead the eye from the title to its page number.
        const double dotsRight = row.right() - metrics.horizontalAdvance(title) - 120;
        const double dotsLeft = row.left() + numberWidth;
        if (dotsRight > dotsLeft) {
            QPen dots(ruleGrey, 20, Qt::DotLine);
            p.setPen(dots);
            const double baseline = row.center().y() + metrics.ascent() / 2 - 10;
            p.drawLine(QPointF(dotsLeft, baseline), QPointF(dotsRight, baseline));
        }
        // The link covers the whole row, title and number alike, converted to points on the page
        // where the entry is drawn.
        m_links.append({page.number, toPoints(row), target});
    }
}

void BookletPainter::bodyPage(const booklet::Page& page)
{
    for (const booklet::Part& part : page.parts)
        drawPart(part);
}

void BookletPainter::drawPart(const booklet::Part& part)
{
    QPainter& p = m_p;
    const guide::BookletSection& s = m_booklet.sections().at(part.block);
    const QList<int> rowTwips = guide::sectionRowTwips(s);
    // part.top is measured from contentTop. The row heights are the section's lines first and then
    // its table rows.
    double y = m_geometry.contentTop + part.top;

    // The section's title, underlined.
    p.setPen(titleBlue);
    p.setFont(pageFont(13, true));
    // A part that carries on a section from an earlier page gets a suffix after its title.
    const QString title = part.continued ? s.title + QStringLiteral(" (המשך)") : s.title;
    drawText(p, QRectF(textLeft(), y, textWidth(), m_geometry.blockTitleTwips - 160), title,
             Qt::AlignRight | Qt::AlignVCenter);
    p.setPen(QPen(ruleGrey, 15));
    // The underline sits 120 twips above the bottom of the title's band.
    const double rule = y + m_geometry.blockTitleTwips - 120;
    p.drawLine(QPointF(textLeft(), rule), QPointF(textRight(), rule));
    y += m_geometry.blockTitleTwips;

    const int lineCount = int(s.lines.size());
    // Rows below lineCount are printed lines and the rest are table rows. With 5 lines, row 7 is
    // table row 2, and table row 0 is the heading.
    for (int r = part.firstRow; r < part.firstRow + part.rowCount; ++r) {
        const double h = rowTwips.at(r);
        if (r < lineCount)
            drawLine(s.lines.at(r), y, h);
        else
            drawTableRow(s, r - lineCount, y, h);
        y += h;
    }
}

void BookletPainter::drawLine(const guide::PrintedLine& line, double top, double height)
{
    // A blank line still takes up its height but draws nothing.
    if (line.text.trimmed().isEmpty())
        return;
    QFont font = pageFont(11);
    // A line wider than the frame is printed smaller rather than cut or wrapped.
    const double wide = QFontMetricsF(font).horizontalAdvance(line.text);
    if (wide > textWidth())
        font.setPixelSize(std::max(1, int(font.pixelSize() * textWidth() / wide)));
    m_p.setFont(font);
    m_p.setPen(line.colour);
    drawText(m_p, QRectF(textLeft(), top, textWidth(), height), line.text, Qt::AlignRight | Qt::AlignVCenter);
}

void BookletPainter::drawTableRow(const BookletSection& s, int row, double top, double height)
{
    QPainter& p = m_p;
    const QStringList& cells = s.table.at(row);
    // Columns are laid from the frame's right edge leftward. Because the letters widths are not
    // stretched, that table ends short of the left edge.
    const QList<double> widths = columnWidths(s, textWidth());
    const bool heading = row == 0;
    double right = textRight();
    for (int c = 0; c < widths.size(); ++c) {
        const QRectF cell(right - widths.at(c), top, widths.at(c), height);
        right -= widths.at(c);
        // Backgrounds: the heading row, and the letters table's key column.
        if (heading && s.kind == BookletSection::Kind::Buttons)
            p.fillRect(cell, headingGrey);
        else if (heading || (s.kind == BookletSection::Kind::Letters && c == 0))
            p.fillRect(cell, headingBlue);
        p.setPen(QPen(Qt::black, 10));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell);

        const QRectF inside = cell.adjusted(60, 30, -60, -30);
        // Column 0 of a buttons row shows that row's picture, fitted into the cell with its aspect
        // ratio kept, in place of any text.
        if (s.kind == BookletSection::Kind::Buttons && c == 0 && !heading) {
            QSvgRenderer& picture = buttonPicture(row);
            QSizeF size = picture.defaultSize();
            size.scale(inside.size(), Qt::KeepAspectRatio);
            picture.render(&p, QRectF(inside.center().x() - size.width() / 2,
                                      inside.center().y() - size.height() / 2, size.width(), size.height()));
            continue;
        }
        // A missing or empty cell keeps its border and background only.
        if (c >= cells.size() || cells.at(c).isEmpty())
            continue;
        const bool letters = s.kind == BookletSection::Kind::Letters;
        // Letters use 11 points and the other tables 10; only the codes table's heading is bold.
        p.setFont(pageFont(letters ? 11 : 10, heading && s.kind == BookletSection::Kind::Codes));
        p.setPen(Qt::black);
        Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
        // Headings, every letters cell and the buttons table's second column are centred; the rest
        // are aligned right.
        if (heading || letters || (s.kind == BookletSection::Kind::Buttons && c == 1))
            align = Qt::AlignHCenter | Qt::AlignVCenter;
        drawText(p, inside, cells.at(c), align);
    }
}

QString dateText(const QDate& date)
{
    // Kept whole as a left-to-right unit inside the Hebrew line.
    return QChar(0x2066) + QLocale::system().toString(date, QLocale::ShortFormat) + QChar(0x2069);
}

QList<booklet::Block> blocksOf(const QList<BookletSection>& sections)
{
    QList<booklet::Block> blocks;
    blocks.reserve(sections.size());
    // There is one block per section in the same order, so a block index is a section index.
    // drawPart, contentsPage and bookmarks all rely on that.
    for (const BookletSection& s : sections)
        blocks.append({s.title, guide::sectionRowTwips(s)});
    return blocks;
}

} // namespace

GuideBooklet::GuideBooklet(QList<guide::BookletSection> sections, guide::Telephone telephone, bool whole)
    : m_sections(std::move(sections)), m_telephone(telephone), m_whole(whole)
{
    const QList<booklet::Block> blocks = blocksOf(m_sections);
    // The plan is made once here; the sections cannot change afterwards.
    m_plan = whole ? booklet::planBooklet(blocks) : booklet::planBody(blocks);
}

std::shared_ptr<GuideBooklet> GuideBooklet::wholeGuide(guide::Telephone telephone)
{
    // The constructor is private, so the pointer is built from new rather than with make_shared.
    return std::shared_ptr<GuideBooklet>(
        new GuideBooklet(guide::bookletSections(telephone), telephone, true));
}

std::shared_ptr<GuideBooklet> GuideBooklet::oneSection(guide::BookletSection section,
                                                       guide::Telephone telephone)
{
    return std::shared_ptr<GuideBooklet>(new GuideBooklet({std::move(section)}, telephone, false));
}

QString GuideBooklet::documentName() const
{
    // A lone section is named by its title; the whole guide, or an empty list, gets the fixed
    // prefix and the telephone's title.
    if (!m_whole && !m_sections.isEmpty())
        return m_sections.constFirst().title;
    return QStringLiteral("מדריך הפעלה - ") + guide::telephoneTitle(m_telephone);
}

QList<pdfnavigation::Bookmark> GuideBooklet::bookmarks() const
{
    QList<pdfnavigation::Bookmark> out;
    for (int i = 0; i < m_sections.size(); ++i)
        out.append({m_sections.at(i).title, m_plan.blockPage.at(i)});
    return out;
}

bool GuideBooklet::print(QPagedPaintDevice& device, QString* error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("המדפסת לא התחילה את ההדפסה");
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The date is not part of the header title: pageFrame appends it after a space.
    BookletPainter pages(painter, device, *this,
                         QStringLiteral("מדריך הפעלה - ") + guide::telephoneTitle(m_telephone) +
                             QStringLiteral(" נכון לתאריך"),
                         dateText(m_date), m_telephone);
    pages.printAll();
    // m_links is replaced by this print's links even when ending the job fails afterwards.
    m_links = pages.links();
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("המדפסת לא סיימה את ההדפסה");
        return false;
    }
    return true;
}

bool GuideBooklet::writePdf(QIODevice& out, QString* error)
{
    // Qt writes the pages into a scratch file; the bookmarks and links are added to it there.
    QTemporaryFile pages;
    if (!pages.open()) {
        if (error)
            *error = pages.errorString();
        return false;
    }
    if (!PrintDocument::writePdf(pages, error))
        return false;
    // The file is closed so that the written pages are on disk before the plugin rewrites the
    // file.
    pages.close();
    if (!pdfnavigation::addNavigation(pages.fileName(), bookmarks(), m_links, error))
        return false;
    // The file is reopened by name because the plugin replaces the file at that path.
    QFile done(pages.fileName());
    if (!done.open(QIODevice::ReadOnly)) {
        if (error)
            *error = done.errorString();
        return false;
    }
    const QByteArray pdf = done.readAll();
    // A short write counts as a failure.
    if (out.write(pdf) != pdf.size()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}
