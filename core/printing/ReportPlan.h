#pragma once
// The plan of the directory report, without any window: the table it prints (a copy of the
// directory list's texts and looks), which rows go on which page, and the page's layout in
// twips.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// The part of the directory list that the report prints: texts, column widths and alignments,
// the heading look and the direction in which the columns run.
struct ReportTable {
    QStringList heading;           // the heading row
    QList<QStringList> rows;       // the data rows, in the list's current order
    QList<int> colTwips;           // column widths as on screen
    QList<Qt::Alignment> colAlign; // data cell alignment per column, absolute (left is left)
    Qt::LayoutDirection direction = Qt::RightToLeft; // right to left: column 0 on the right
    QColor headingBackground = QColor(196, 196, 196);
    QFont font; // the list's cell font
    // A second line under a data row, across the whole table (the phone book's address and
    // note); rows without one, or beyond the list, are one line high.
    QStringList details;
    // The words before the date in the page title; the directory list's unless set.
    QString title = QStringLiteral("רשימת שלוחות/קווים נכון לתאריך");
    // The job's name in the printer queue and the title of a PDF file.
    QString documentName = QStringLiteral("רשימת שלוחות/קווים");

    int cols() const { return int(colTwips.size()); }
    QString detailOf(int row) const { return row < details.size() ? details.at(row) : QString(); }
};

// Which data rows go on which page.
struct ReportPage {
    int number = 1;   // page number in the job, from 1
    int firstRow = 0; // index into ReportTable::rows
    int rowCount = 0; // data rows on this page
};

// Pages for a list of dataRows records, rowsPerPage table rows to a page (the heading row plus
// rowsPerPage - 1 records). An empty list still gives one page with the heading row.
QList<ReportPage> planPages(int dataRows, int rowsPerPage);

// Pages for data rows of the given heights under a heading row, as many rows to a page as
// fit into tableTwips (at least one). An empty list still gives one page.
QList<ReportPage> planPagesByHeight(const QList<int>& dataRowTwips, int headingTwips, int tableTwips);

// Layout constants of a page, in twips.
namespace report
{
constexpr int rowsPerPage = 30; // heading row + 29 records
constexpr int logoX = 1000, logoY = 1000, logoWidth = 3615, logoHeight = 735;
constexpr int titleY = logoHeight + 1000 + 300;    // y0 = 2035
constexpr int tableY = titleY + 300;               // y1
constexpr int margin = 1500;                       // table margins at both sides
constexpr int rowTwips = 404;                      // height of one table row and of the rule per row
constexpr int tableTwips = rowsPerPage * rowTwips; // the room of the table above the page number
constexpr int footerY = titleY + 12600;
// The page's height down to below the page number: what has to fit on the printable area.
constexpr int designHeight = footerY + 400;
constexpr double titlePoints = 14, footerPoints = 12;
// The rule along the table's left edge is 8 printer dots wide, taken at 600 dots per inch
// so that it looks the same whatever the device's resolution.
constexpr double ruleTwips = 8 * 1440.0 / 600;
QString footerText(int page); // "PAGE NUMBER : " + page

// The factor that shrinks a design of fitWidth x fitHeight twips to fit a printable area of
// the given size: 1 when it fits (a design is never enlarged). A fitWidth or fitHeight of 0 is
// not checked.
double fitScale(double printableWidth, double printableHeight, double fitWidth, double fitHeight);
} // namespace report
