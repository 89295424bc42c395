// The report's page plan, without any window: which records go on which page, the heading row
// repeated on every page.

#include "core/printing/ReportPlan.h"

#include <QtTest>

class TestReportPlan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagePlan_data();
    void pagePlan();
};

void TestReportPlan::pagePlan_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::newRow("empty list: the heading alone") << 0 << QList<int>{0};
    QTest::newRow("1") << 1 << QList<int>{1};
    QTest::newRow("29") << 29 << QList<int>{29};
    QTest::newRow("30") << 30 << QList<int>{29, 1};
    QTest::newRow("58") << 58 << QList<int>{29, 29};
    QTest::newRow("59") << 59 << QList<int>{29, 29, 1};
}

void TestReportPlan::pagePlan()
{
    QFETCH(int, records);
    QFETCH(QList<int>, rowsPerPage);
    const QList<ReportPage> pages = planPages(records, report::rowsPerPage);
    QList<int> counts;
    int next = 0;
    for (const ReportPage& p : pages) {
        QCOMPARE(p.number, int(counts.size()) + 1);
        QCOMPARE(p.firstRow, next); // no record skipped or repeated
        next += p.rowCount;
        counts.append(p.rowCount);
    }
    QCOMPARE(counts, rowsPerPage);
}

QTEST_GUILESS_MAIN(TestReportPlan)
#include "test_report_plan.moc"
