#pragma once
// The directory report: the list the directory window shows, printed as pages of a table under
// the logo, a dated title and a page number. Window-free: it takes a copy of the grid's texts
// and looks and draws on any paged paint device (a printer or a PDF file), in twips.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

class FlexGridModel;
class QPainter;

// The part of the directory grid that the report prints: texts, column widths and alignments,
// the heading look and the direction in which the columns run.
struct ReportTable {
    QStringList heading;           // grid row 0
    QList<QStringList> rows;       // the data rows, in the grid's current order
    QList<int> colTwips;           // column widths as on screen
    QList<Qt::Alignment> colAlign; // data cell alignment per column, absolute (left is left)
    Qt::LayoutDirection direction = Qt::RightToLeft; // right to left: column 0 on the right
    QColor headingBackground = QColor(196, 196, 196);
    QFont font; // the grid's cell font

    int cols() const { return int(colTwips.size()); }
    // Copies the grid model's rows in their current order, with the given widths and direction.
    static ReportTable fromModel(const FlexGridModel& model, const QList<int>& colTwips,
                                 Qt::LayoutDirection direction);
};

// Which data rows go on which page.
struct ReportPage {
    int number = 1;   // page number in the job, from 1
    int firstRow = 0; // index into ReportTable::rows
    int rowCount = 0; // data rows on this page
};

// Pages for a list of dataRows records, rowsPerPage grid rows to a page (the heading row plus
// rowsPerPage - 1 records). An empty list still gives one page with the heading row.
QList<ReportPage> planPages(int dataRows, int rowsPerPage);

// Layout constants of a page, in twips.
namespace report
{
constexpr int rowsPerPage = 30; // heading row + 29 records
constexpr int logoX = 1000, logoY = 1000, logoWidth = 3615, logoHeight = 735;
constexpr int titleY = logoHeight + 1000 + 300; // y0 = 2035
constexpr int tableY = titleY + 300;            // y1
constexpr int margin = 1500;                    // table margins at both sides
constexpr int rowTwips = 404;                   // height of one table row and of the rule per row
constexpr int footerY = titleY + 12600;
constexpr double titlePoints = 14, footerPoints = 12;
// The rule along the table's left edge is 8 printer dots wide, taken at 600 dots per inch
// so that it looks the same whatever the device's resolution.
constexpr double ruleTwips = 8 * 1440.0 / 600;
QString titleText(const QDate& date); // "רשימת שלוחות/קווים נכון לתאריך" + short date
QString footerText(int page);         // "PAGE NUMBER : " + page
} // namespace report

class DirectoryReport
{
public:
    // Draws with painter, which must be active on device.
    DirectoryReport(QPainter& painter, QPagedPaintDevice& device, const QDate& date = QDate::currentDate());

    // Prints every row of source in its order, rowsPerPage grid rows to a page, starting a new
    // page on the device between pages. Lets pending user-interface events run now and then.
    void Print_Grid(int rowsPerPage, const ReportTable& source);
    // Prints one page from the current content of GridT, numbered pageNumber().
    void Print_Page();

    // The table of the page being printed: heading row plus this page's records.
    ReportTable GridT;

    int pageNumber() const { return m_page; }
    int pagesPrinted() const { return m_printed; }

private:
    double x(double t) const;
    double y(double t) const;
    void drawTable(double top);

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QString m_title;
    int m_page = 1;
    int m_printed = 0;
};

// Prints a whole report on device as one job: begins a painter (starting the job), prints
// every page and ends the painter (sending the job). Returns false with a reason when the
// device could not start or finish the job.
bool printDirectoryReport(QPagedPaintDevice& device, const ReportTable& table, QString* error = nullptr);
