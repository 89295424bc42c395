// The lists printed from the command line (read straight from the store) keep the directory
// window's columns: the same headings, widths, alignments, direction and rows as the report
// the window prints from its grid.

#include "printing/DirectoryReport.h"
#include "printing/StoreReports.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/TempStore.h"

#include <QtTest>

class TestStoreReportColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameColumnsAsTheWindow_data();
    void sameColumnsAsTheWindow();
};

void TestStoreReportColumns::sameColumnsAsTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("extensions") << 0;
    QTest::newRow("outside lines") << 1;
}

void TestStoreReportColumns::sameColumnsAsTheWindow()
{
    QFETCH(int, kind);
    TempStore ts;
    ts.insert(QStringLiteral("stations"),
              {{"100", "דן", "מכירות"}, {"9", "אבי", "מחסן"}, {"10", "בן", "הנהלה"}});
    ts.insert(QStringLiteral("lines"), {{"3", "קו שלוש", "ראשי"}, {"1", "קו אחד", "פקס"}});
    DirectoryWindow w(ts.db(), nullptr);
    kit::listButton(w, kind)->click();
    QCOMPARE(int(w.shownTable()), int(kind == 0 ? schema::Table::Extensions : schema::Table::OutsideLines));

    const ReportTable shown = reportTableOf(*kit::grid(w));
    const ReportTable stored = storereports::directoryTable(ts.db(), kind);
    QCOMPARE(stored.heading, shown.heading);
    QCOMPARE(stored.colTwips, shown.colTwips);
    QCOMPARE(stored.colAlign, shown.colAlign);
    QCOMPARE(stored.direction, shown.direction);
    QCOMPARE(stored.headingBackground, shown.headingBackground);
    QCOMPARE(stored.font.family(), shown.font.family());
    QCOMPARE(stored.font.pointSizeF(), shown.font.pointSizeF());
    QCOMPARE(stored.title, shown.title);
    // The window opens each list in number order, as the command prints it.
    QCOMPARE(stored.rows, shown.rows);
}

QTEST_MAIN(TestStoreReportColumns)
#include "test_store_report_columns.moc"
