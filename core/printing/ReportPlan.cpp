/*
 * Splits the report's data rows into pages and supplies the page footer and print scale. planPages
 * counts rows, while planPagesByHeight adds up their twip heights. Both number pages from 1 and
 * return at least one page, even for no rows.
 */
#include "core/printing/ReportPlan.h"

#include <algorithm>

QList<ReportPage> planPages(int dataRows, int rowsPerPage)
{
    // One table row per page is the heading, so 30 rows hold 29 records. For example, 60 records
    // give pages of 29, 29 and 2.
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

QList<ReportPage> planPagesByHeight(const QList<int>& dataRowTwips, int headingTwips, int tableTwips)
{
    QList<ReportPage> pages;
    const int dataRows = int(dataRowTwips.size());
    int first = 0;
    do {
        int used = headingTwips, count = 0;
        while (first + count < dataRows &&
               (count == 0 || used + dataRowTwips.at(first + count) <= tableTwips)) {
            used += dataRowTwips.at(first + count);
            ++count;
        }
        pages.append(ReportPage{int(pages.size()) + 1, first, count});
        first += count;
    } while (first < dataRows);
    return pages;
}

namespace report
{

QString footerText(int page)
{
    return QStringLiteral("PAGE NUMBER : ") + QString::number(page);
}

double fitScale(double printableWidth, double printableHeight, double fitWidth, double fitHeight)
{
    double scale = 1;
    if (fitWidth > 0)
        scale = std::min(scale, printableWidth / fitWidth);
    if (fitHeight > 0)
        scale = std::min(scale, printableHeight / fitHeight);
    // The 0.05 floor keeps the scale positive for a tiny printable area.
    return std::max(scale, 0.05);
}

} // namespace report
