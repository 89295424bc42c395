#include "core/printing/ReportPlan.h"

#include <algorithm>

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

QString footerText(int page)
{
    return QStringLiteral("PAGE NUMBER : ") + QString::number(page);
}

} // namespace report
