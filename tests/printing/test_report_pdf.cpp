// The directory report written as a real PDF and read back with poppler's tools.

#include "printing/DirectoryReport.h"
#include "printing/Printers.h"
#include "tests/printing/GridFixture.h"
#include "tests/printing/PdfTools.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds its own grid and writes its PDFs into m_dir, which lasts for the whole run;
// file names carry the record count so data rows do not share files.
class TestReportPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesAndTexts_data();
    void pagesAndTexts();
    void ruleAndTableHeight_data();
    void ruleAndTableHeight();
    void longReportLetsEventsRun();
    void placesOnThePage();

private:
    QString writeReport(const FlexGrid& grid, const QString& name);
    QTemporaryDir m_dir;
};

// Answers the path of the written PDF, or an empty string on failure. The error is logged with
// qWarning so the reason shows in the output, and callers check for the empty result.
QString TestReportPdf::writeReport(const FlexGrid& grid, const QString& name)
{
    const QString path = m_dir.filePath(name);
    const auto pdf = printers::openPdf(path);
    QString error;
    const bool ok = printDirectoryReport(*pdf, reportTableOf(grid), &error);
    if (!ok)
        qWarning() << error;
    return ok ? path : QString();
}

void TestReportPdf::pagesAndTexts_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("heading0");
    QTest::addColumn<int>("sortColumn"); // -1: the order of the fill
    QTest::addColumn<int>("pages");
    // The rows bracket the page size of 29 records: 29 fit on one page, 30 need two, 58 fill two,
    // and 59 need three.
    QTest::newRow("1 extension") << 1 << QStringLiteral("שלוחה מס") << -1 << 1;
    QTest::newRow("29 extensions") << 29 << QStringLiteral("שלוחה מס") << -1 << 1;
    QTest::newRow("30 lines") << 30 << QStringLiteral("קו מס") << -1 << 2;
    QTest::newRow("58 extensions sorted by name") << 58 << QStringLiteral("שלוחה מס") << 1 << 2;
    QTest::newRow("59 lines sorted by name") << 59 << QStringLiteral("קו מס") << 1 << 3;
}

void TestReportPdf::pagesAndTexts()
{
    QFETCH(int, records);
    QFETCH(QString, heading0);
    QFETCH(int, sortColumn);
    QFETCH(int, pages);

    FlexGrid grid;
    gridfixture::setUp(grid, heading0, records);
    if (sortColumn >= 0)
        grid.sortOn(sortColumn, false);
    const QStringList order = gridfixture::numbersInOrder(grid);
    if (sortColumn >= 0) {
        QStringList fillOrder;
        for (int i = 0; i < records; ++i)
            fillOrder.append(gridfixture::number(i));
        // If the sort left the fill order unchanged, the order check below could not show that the
        // report follows the grid.
        QVERIFY(order != fillOrder); // the sort really moved rows
    }

    const QString pdf = writeReport(grid, QStringLiteral("report-%1.pdf").arg(records));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdftools::pageCount(pdf), pages);

    // The title carries today's date in the system locale's short format, so the expected text
    // matches wherever the test runs.
    const QString title = QStringLiteral("רשימת שלוחות/קווים נכון לתאריך") +
                          QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QRegularExpression numberToken(QStringLiteral("\\b5\\d\\d\\d\\b"));
    QStringList printed;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdftools::text(pdf, page);
        QVERIFY2(text.contains(heading0), qPrintable(QStringLiteral("page %1 lacks the heading").arg(page)));
        QVERIFY(text.contains(QStringLiteral("שם")));
        QVERIFY(text.contains(QStringLiteral("מחלקה")));
        // On failure the whole page text is printed, showing what the PDF holds instead.
        QVERIFY2(text.contains(QStringLiteral("PAGE NUMBER : %1").arg(page)), qPrintable(text));
        QVERIFY2(text.contains(title), qPrintable(text));
        // 29 records to a full page, the rest on the last.
        int onPage = 0;
        for (auto it = numberToken.globalMatch(text); it.hasNext();) {
            printed.append(it.next().captured());
            ++onPage;
        }
        // Example: with 59 records and 3 pages, pages 1 and 2 hold 29 each, and page 3 holds 59 -
        // 29*2 = 1.
        QCOMPARE(onPage, page < pages ? 29 : records - 29 * (pages - 1));
        // The hidden position column is not printed.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(records - 1))) ||
                records - 1 < 10);
    }
    // Every record once, in the grid's order.
    QCOMPARE(printed, order);
    // Names travel with their numbers.
    const QString all = pdftools::text(pdf);
    // Row 0 is the heading, so scanning starts at 1. section takes the second space-separated word
    // of column 1, which must appear somewhere in the PDF.
    for (int r = 1; r < grid.rows(); ++r)
        QVERIFY(all.contains(grid.textMatrix(r, 1).section(u' ', 1)));
}

void TestReportPdf::ruleAndTableHeight_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("tableRows"); // on the last page, heading included
    // tableRows is the records on the last page plus the heading row; for example, 30 records
    // leave 1 record on page 2, giving 2 rows.
    QTest::newRow("1 record: 2 rows") << 1 << 1 << 2;
    QTest::newRow("29 records: full page") << 29 << 1 << 30;
    QTest::newRow("30 records: 2 rows on page 2") << 30 << 2 << 2;
}

void TestReportPdf::ruleAndTableHeight()
{
    QFETCH(int, records);
    QFETCH(int, lastPage);
    QFETCH(int, tableRows);

    FlexGrid grid;
    gridfixture::setUp(grid, QStringLiteral("שלוחה מס"), records);
    const QString pdf = writeReport(grid, QStringLiteral("rule-%1.pdf").arg(records));
    QVERIFY(!pdf.isEmpty());

    // At 144 dpi one pixel is 10 twips: the rule at x = 1500 runs from y1 = 2335 down
    // 404 twips per table row.
    const QImage page = pdftools::render(pdf, lastPage, 144);
    QVERIFY(!page.isNull());
    const int x = 150;
    auto dark = [&](int y) { return qGray(page.pixel(x, y)) < 96; };
    int top = -1, bottom = -1;
    for (int y = 200; y < page.height(); ++y) { // below the logo
        if (dark(y)) {
            if (top < 0)
                top = y;
            bottom = y;
        } else if (top >= 0 && y - bottom > 2) {
            break;
        }
    }
    QVERIFY(top >= 0);
    QVERIFY2(qAbs(top - 233.5) <= 2, qPrintable(QString::number(top)));
    // Example: 2 rows give 404*2/10 = 80.8 px, and 30 rows give 1212 px.
    const double expectedLength = 404.0 * tableRows / 10;
    QVERIFY2(qAbs(bottom - top + 1 - expectedLength) <= 3,
             qPrintable(QStringLiteral("rule %1 px, expected %2").arg(bottom - top + 1).arg(expectedLength)));
}

void TestReportPdf::longReportLetsEventsRun()
{
    FlexGrid grid;
    gridfixture::setUp(grid, QStringLiteral("שלוחה מס"), 3000);
    int ticks = 0;
    QTimer timer;
    // A zero-interval timer fires on each turn of the event loop, so ticks counts how often events
    // ran while the report was written.
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start();
    QElapsedTimer took;
    took.start();
    const QString pdf = writeReport(grid, QStringLiteral("long.pdf"));
    const qint64 ms = took.elapsed();
    timer.stop();
    QVERIFY(!pdf.isEmpty());
    // 3000 records at 29 per page need 103 full pages plus one page of 13 records, which is 104.
    QCOMPARE(pdftools::pageCount(pdf), 104);
    // The user interface got its turn while the pages were laid out (about every 50 ms).
    QVERIFY2(ticks >= 1, qPrintable(QStringLiteral("no events in %1 ms").arg(ms)));
    // The upper bound, for example 52 ticks for 1000 ms, catches events being processed far more
    // often than about every 50 ms.
    QVERIFY2(ticks <= ms / 20 + 2, qPrintable(QStringLiteral("%1 event turns in %2 ms").arg(ticks).arg(ms)));
}

void TestReportPdf::placesOnThePage()
{
    FlexGrid grid;
    gridfixture::setUp(grid, QStringLiteral("שלוחה מס"), 1);
    const QString pdf = writeReport(grid, QStringLiteral("places.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QList<pdftools::Word> words = pdftools::words(pdf, 1);
    QVERIFY(!words.isEmpty());

    // A4 in points (20 twips each). The table spans 1500 .. 10406 twips; its columns, from the
    // right: number 1559.7, name 3672.9, department 3672.9 twips (1550 : 3650 : 3650 stretched).
    const double pageMid = 595.0 / 2;
    // numberLeft is 10406 - 1559.7 and nameLeft is 8846.3 - 3672.9, both divided by 20 to give
    // points. The pad is 30 twips, which is 1.5 pt.
    const double numberLeft = 8846.3 / 20, nameLeft = 5173.4 / 20, tableLeft = 1500.0 / 20, pad = 30.0 / 20;
    // Heading and first-row bands step by the same 404-twip row height that ruleAndTableHeight
    // measures.
    const double headingTop = 2335.0 / 20, rowTop = 2739.0 / 20, rowBottom = 3143.0 / 20;
    struct Extent {
        // If no word falls in the band, mid() is 0, so any centring check fails instead of passing
        // silently.
        double left = 1e9, right = -1e9;
        double mid() const { return (left + right) / 2; }
    };
    auto extent = [&](double top, double bottom, double from, double to) {
        Extent e;
        for (const pdftools::Word& w : words) {
            // Each word is assigned to a band by its centre, so a word that straddles a border is
            // counted once.
            const double y = (w.yMin + w.yMax) / 2, x = (w.xMin + w.xMax) / 2;
            if (y > top && y < bottom && x > from && x < to) {
                e.left = std::min(e.left, w.xMin);
                e.right = std::max(e.right, w.xMax);
            }
        }
        return e;
    };
    auto near = [](double a, double b, double tol) { return std::abs(a - b) <= tol; };

    // The title band runs from 2035 twips down to the table's heading.
    const Extent title = extent(2035.0 / 20, headingTop, 0, 595);
    QVERIFY2(near(title.mid(), pageMid, 3), qPrintable(QString::number(title.mid())));
    // Right to left: column 0 on the right, its cells centred.
    const Extent number = extent(rowTop, rowBottom, numberLeft, 595);
    // The number cell must be centred between numberLeft and the table's right edge at 10406
    // twips.
    QVERIFY2(near(number.mid(), (numberLeft + 10406.0 / 20) / 2, 3),
             qPrintable(QString::number(number.mid())));
    // Name and department cells keep their left alignment.
    const Extent name = extent(rowTop, rowBottom, nameLeft, numberLeft);
    QVERIFY2(near(name.left, nameLeft + pad, 3), qPrintable(QString::number(name.left)));
    const Extent group = extent(rowTop, rowBottom, tableLeft, nameLeft);
    QVERIFY2(near(group.left, tableLeft + pad, 3), qPrintable(QString::number(group.left)));
    // Heading cells are centred.
    const Extent groupHeading = extent(headingTop, rowTop, tableLeft, nameLeft);
    QVERIFY2(near(groupHeading.mid(), (tableLeft + nameLeft) / 2, 3),
             qPrintable(QString::number(groupHeading.mid())));
    const Extent nameHeading = extent(headingTop, rowTop, nameLeft, numberLeft);
    QVERIFY2(near(nameHeading.mid(), (nameLeft + numberLeft) / 2, 3),
             qPrintable(QString::number(nameHeading.mid())));
    // The page number at x = 1500, y = 2035 + 12600.
    const auto page = std::find_if(words.begin(), words.end(),
                                   [](const pdftools::Word& w) { return w.text == QLatin1String("PAGE"); });
    QVERIFY(page != words.end());
    QVERIFY2(near(page->xMin, tableLeft, 2), qPrintable(QString::number(page->xMin)));
    // The page number is expected at 2035 + 12600 = 14635 twips, and the first word "PAGE" is
    // checked there.
    QVERIFY2(near(page->yMin, 14635.0 / 20, 4), qPrintable(QString::number(page->yMin)));
}

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
