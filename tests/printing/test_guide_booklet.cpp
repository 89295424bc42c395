// The guide booklet as a PDF file: as many pages as planned, a contents list whose page numbers
// are the pages where the titles really are, bookmarks and contents links to those pages,
// sections kept whole on a page when they fit, red and blue lines still red and blue, and
// pages that shrink to fit a smaller printable area (the lists' report likewise).

#include "printing/DirectoryReport.h"
#include "printing/GuideBooklet.h"
#include "printing/Printers.h"
#include "tests/printing/BookletPdf.h"
#include "tests/printing/GridFixture.h"

#include <QPdfWriter>
#include <QtTest>

using namespace bookletpdf;

namespace
{

// Only the Hebrew letters and single spaces: what survives pdftotext's reordering of brackets,
// digits and punctuation inside a Hebrew line.
QString hebrewWords(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA) ? c : QChar(u' ');
    return out.simplified();
}

bool isRed(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool isBlue(QRgb p)
{
    return qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90;
}

// One page rendered in colour.
QImage renderColour(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    pdftools::run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".ppm"));
}

} // namespace

class TestGuideBooklet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void contentsBookmarksAndLinks_data();
    void contentsBookmarksAndLinks();
    void sectionsStayWhole();
    void linesKeepTheirColours();
    void shrinksToThePrintableArea_data();
    void shrinksToThePrintableArea();
    void oneScreenAlone();

private:
    QTemporaryDir m_dir;
};

void TestGuideBooklet::init()
{
    // PDF files on A4 unless a test says otherwise.
    printers::setTestPrinters({}, {}, m_dir.path(), QPageSize::A4);
}

void TestGuideBooklet::cleanup()
{
    printers::clearTestPrinters();
}

void TestGuideBooklet::contentsBookmarksAndLinks_data()
{
    QTest::addColumn<guide::Telephone>("telephone");
    QTest::newRow("system telephone") << guide::Telephone::System;
    QTest::newRow("ordinary extension") << guide::Telephone::Ordinary;
}

void TestGuideBooklet::contentsBookmarksAndLinks()
{
    QFETCH(guide::Telephone, telephone);
    const std::shared_ptr<GuideBooklet> booklet = GuideBooklet::wholeGuide(telephone);
    const QString pdf = m_dir.filePath(QStringLiteral("booklet.pdf"));
    QString error;
    QVERIFY2(savePdf(*booklet, pdf, &error), qPrintable(error));

    const int pages = pdftools::pageCount(pdf);
    QCOMPARE(pages, int(booklet->plan().pages.size()));
    QVERIFY(pages > 3);
    QStringList titles;
    for (const guide::BookletSection& s : booklet->sections())
        titles.append(key(s.title));

    // The contents as printed: every section in order, each with the page on which its title
    // stands and from which it starts (the title is not on the page before).
    const QList<Entry> entries = contents(pdf, pages);
    QStringList listed;
    for (const Entry& e : entries)
        listed.append(key(e.title));
    QCOMPARE(listed, titles);
    QHash<int, QStringList> text;
    for (int p = 1; p <= pages; ++p)
        text.insert(p, pageLines(pdf, p));
    for (const Entry& e : entries) {
        QVERIFY2(e.page > e.contentsPage && e.page <= pages, qPrintable(e.title));
        QVERIFY2(hasLine(text.value(e.page), e.title),
                 qPrintable(QStringLiteral("%1 not on page %2").arg(e.title).arg(e.page)));
        if (e.page - 1 > entries.constLast().contentsPage) // the contents list every title
            QVERIFY2(!hasLine(text.value(e.page - 1), e.title), qPrintable(e.title));
        QVERIFY(text.value(pages).contains(QStringLiteral("PAGE NUMBER : %1").arg(pages)));
    }

    // The bookmarks: the titles in order, each opening its page.
    const QJsonObject json = qpdfJson(pdf);
    const QList<Bookmark> marks = bookmarks(json);
    QCOMPARE(marks.size(), entries.size());
    for (int i = 0; i < marks.size(); ++i) {
        QCOMPARE(marks.at(i).title, booklet->sections().at(i).title);
        QCOMPARE(marks.at(i).page, entries.at(i).page);
    }

    // The links: one over each contents entry, opening the page its number names.
    const QList<Link> all = links(json);
    QCOMPARE(all.size(), entries.size());
    QHash<int, QList<pdftools::Word>> words;
    for (int i = 0; i < all.size(); ++i) {
        const Link& link = all.at(i);
        const Entry& entry = entries.at(i);
        QCOMPARE(link.page, entry.contentsPage);
        QCOMPARE(link.targetPage, entry.page);
        if (!words.contains(link.page))
            words.insert(link.page, pdftools::words(pdf, link.page));
        QStringList numbersInside;
        for (const pdftools::Word& w : words.value(link.page)) {
            const QPointF middle((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
            const QString t = withoutMarks(w.text);
            if (link.area.contains(middle) && !t.isEmpty() && t.toInt() > 0)
                numbersInside.append(t);
        }
        QCOMPARE(numbersInside, QStringList{QString::number(entry.page)});
    }
}

void TestGuideBooklet::sectionsStayWhole()
{
    const std::shared_ptr<GuideBooklet> booklet = GuideBooklet::wholeGuide(guide::Telephone::System);
    const QString pdf = m_dir.filePath(QStringLiteral("whole.pdf"));
    QVERIFY(savePdf(*booklet, pdf));
    const int pages = pdftools::pageCount(pdf);
    const QList<Entry> entries = contents(pdf, pages);
    const booklet::Geometry g;
    int splitOnes = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const guide::BookletSection& s = booklet->sections().at(i);
        const QList<int> rows = guide::sectionRowTwips(s);
        const int height = g.blockTitleTwips + std::accumulate(rows.cbegin(), rows.cend(), 0);
        const QStringList next = pageLines(pdf, entries.at(i).page + 1);
        // The title again with "continued" (pdftotext may turn the brackets round).
        const bool continues = std::any_of(next.cbegin(), next.cend(), [&](const QString& l) {
            return key(l).contains(key(s.title)) && l.contains(QStringLiteral("המשך"));
        });
        if (height <= g.contentHeight()) {
            // Whole on its page: its last line is there, and no part of it on the next.
            QVERIFY2(!continues, qPrintable(s.title));
            QString last;
            for (const guide::PrintedLine& line : s.lines)
                if (!hebrewWords(line.text).isEmpty())
                    last = hebrewWords(line.text);
            const QStringList lastRow = s.table.isEmpty() ? QStringList() : s.table.constLast();
            if (!lastRow.isEmpty() && !hebrewWords(lastRow.join(u' ')).isEmpty())
                last = hebrewWords(lastRow.constFirst());
            if (last.isEmpty())
                continue;
            const QString page = hebrewWords(pageLines(pdf, entries.at(i).page).join(u' '));
            QVERIFY2(page.contains(last), qPrintable(s.title + QStringLiteral(": ") + last));
        } else {
            // Longer than a page: it goes on over the next one, its title repeated.
            QVERIFY2(continues, qPrintable(s.title));
            ++splitOnes;
        }
    }
    QCOMPARE(splitOnes, 1); // the buttons table, fourteen pictures high
}

void TestGuideBooklet::linesKeepTheirColours()
{
    // A page of the booklet on which a screen prints a red, a blue and a black line: each band
    // of the rendered page holds that colour and not the other.
    const std::shared_ptr<GuideBooklet> booklet = GuideBooklet::wholeGuide(guide::Telephone::System);
    const QString pdf = m_dir.filePath(QStringLiteral("colours.pdf"));
    QVERIFY(savePdf(*booklet, pdf));
    const booklet::Geometry g;
    constexpr int dpi = 100;
    int checked = 0;
    for (const booklet::Page& page : booklet->plan().pages) {
        for (const booklet::Part& part : page.parts) {
            const guide::BookletSection& s = booklet->sections().at(part.block);
            const QList<int> rows = guide::sectionRowTwips(s);
            QList<std::pair<int, QColor>> bands; // top in twips, colour of the line
            int y = g.contentTop + part.top + g.blockTitleTwips;
            for (int r = part.firstRow; r < part.firstRow + part.rowCount && r < s.lines.size(); ++r) {
                if (!s.lines.at(r).text.trimmed().isEmpty())
                    bands.append({y, s.lines.at(r).colour});
                y += rows.at(r);
            }
            const auto has = [&](const QColor& c) {
                return std::any_of(bands.cbegin(), bands.cend(),
                                   [&](const auto& b) { return b.second == c; });
            };
            if (!has(guide::inkRed) || !has(guide::inkBlue) || !has(guide::inkBlack))
                continue;
            const QImage image = renderColour(pdf, page.number, dpi);
            QVERIFY(!image.isNull());
            for (const auto& [top, colour] : bands) {
                int red = 0, blue = 0;
                const int y0 = top * dpi / 1440 + 1,
                          y1 = (top + guide::bookletlook::lineTwips) * dpi / 1440 - 1;
                for (int py = y0; py < y1; ++py)
                    for (int px = 0; px < image.width(); ++px) {
                        const QRgb p = image.pixel(px, py);
                        red += isRed(p);
                        blue += isBlue(p);
                    }
                const QString what = QStringLiteral("page %1, line at %2 twips").arg(page.number).arg(top);
                if (colour == guide::inkRed)
                    QVERIFY2(red > 20 && blue == 0, qPrintable(what));
                else if (colour == guide::inkBlue)
                    QVERIFY2(blue > 20 && red == 0, qPrintable(what));
                else
                    QVERIFY2(red == 0 && blue == 0, qPrintable(what));
            }
            ++checked;
        }
    }
    QVERIFY(checked > 0);
}

void TestGuideBooklet::shrinksToThePrintableArea_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<double>("marginMm");
    QTest::newRow("Letter") << QPageSize::Letter << 0.0;
    QTest::newRow("A4 with 40 mm margins") << QPageSize::A4 << 40.0;
    QTest::newRow("Letter with 25 mm margins") << QPageSize::Letter << 25.0;
}

void TestGuideBooklet::shrinksToThePrintableArea()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(double, marginMm);
    const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait,
                             QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    const QRectF printable = layout.paintRectPoints();

    FlexGrid grid;
    gridfixture::setUp(grid, QStringLiteral("שלוחה מס"), 70);
    const ReportTable list = reportTableOf(grid);
    const std::shared_ptr<GuideBooklet> booklet = GuideBooklet::wholeGuide(guide::Telephone::System);
    struct Case {
        const char* name;
        std::function<bool(QPagedPaintDevice&)> print;
        int pages;
    };
    const Case cases[] = {
        {"list", [&](QPagedPaintDevice& d) { return printDirectoryReport(d, list); },
         int(planPages(70, report::rowsPerPage).size())},
        {"booklet", [&](QPagedPaintDevice& d) { return booklet->print(d); },
         int(booklet->plan().pages.size())},
    };
    for (const Case& c : cases) {
        const QString pdf = m_dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(layout);
            QVERIFY(c.print(writer));
        }
        // The same pages as on A4 (nothing moved to another page), every word within the
        // printable area and the page number on every page.
        QCOMPARE(pdftools::pageCount(pdf), c.pages);
        for (int p = 1; p <= c.pages; ++p) {
            const QList<pdftools::Word> words = pdftools::words(pdf, p);
            QVERIFY(!words.isEmpty());
            for (const pdftools::Word& w : words) {
                const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
                QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box),
                         qPrintable(QStringLiteral("%1 page %2: \"%3\" outside the printable area")
                                        .arg(QString::fromLatin1(c.name))
                                        .arg(p)
                                        .arg(w.text)));
            }
            QVERIFY(pageLines(pdf, p).contains(QStringLiteral("PAGE NUMBER : %1").arg(p)));
        }
    }
}

void TestGuideBooklet::oneScreenAlone()
{
    // The screen on display: its own pages, no title page or contents, the section's title
    // and lines, and its bookmark.
    const guide::Subject* subject = guide::findSubject(QStringLiteral("שיחת ועידה"));
    QVERIFY(subject);
    const auto section = guide::sectionForSubject(*subject, guide::Telephone::System);
    QVERIFY(section);
    const std::shared_ptr<GuideBooklet> one = GuideBooklet::oneSection(*section, guide::Telephone::System);
    const QString pdf = m_dir.filePath(QStringLiteral("one.pdf"));
    QVERIFY(savePdf(*one, pdf));
    QCOMPARE(pdftools::pageCount(pdf), 1);
    const QStringList lines = pageLines(pdf, 1);
    QVERIFY(hasLine(lines, section->title));
    QVERIFY(!lines.contains(QStringLiteral("תוכן העניינים")));
    QVERIFY(lines.contains(QStringLiteral("PAGE NUMBER : 1")));
    const QList<Bookmark> marks = bookmarks(qpdfJson(pdf));
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.constFirst().title, section->title);
    QCOMPARE(marks.constFirst().page, 1);
}

QTEST_MAIN(TestGuideBooklet)
#include "test_guide_booklet.moc"
