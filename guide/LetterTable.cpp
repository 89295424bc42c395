// The letter-entry table: for each key of the telephone, the character that each number of
// presses gives when a name is keyed in.
#include "guide/ReferenceTables.h"
#include "widgets/FlexGrid.h"

#include <QFontDatabase>

namespace
{

// Rows 1 to 12, cells separated by tabs, column 0 first.
constexpr const char16_t* letterRows[] = {
    u"לחיץ 1\t!\t?\t\"\t1",
    u"לחיץ 2\tA\tB\tC\ta\tb\tc\t2",
    u"לחיץ 3\tD\tE\tF\td\te\tf\t3",
    u"לחיץ 4\tG\tH\tI\tg\th\ti\t4",
    u"לחיץ 5\tJ\tK\tL\tj\tk\tl\t5",
    u"לחיץ 6\tM\tN\tO\tm\tn\to\t6",
    u"לחיץ 7\tP\tQ\tR\tS\tp\tq\tr\ts\t7",
    u"לחיץ 8\tT\tU\tV\tt\tu\tv\t8",
    u"לחיץ 9\tW\tX\tY\tZ\tw\tx\ty\tz\t9",
    u"לחיץ 0\tרווח\t.\t,\t'\t:\t;\t0",
    u"*\t/\t+\t-\t=\t<\t>\t*",
    u"#\t$\t%\t&\t@\t(\t)\t\u20AC\t\u00A3\t#",
};

constexpr int letterCols = 10;
constexpr int letterRowTwips = 360;
constexpr int spaceRow = 10; // "רווח": the space character, written smaller to fit its cell
constexpr int starRow = 11;  // the two cells of the star key
constexpr int starCols[] = {0, 7};

} // namespace

QString starKeyFontFamily()
{
    // The telephone's own key font where the machine has it; otherwise a face whose bold
    // asterisk is large and centred enough to read as the star key.
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("WST_Czec"))
                                      ? QStringLiteral("WST_Czec")
                                      : QStringLiteral("DejaVu Sans");
    return family;
}

bool starKeyFontInstalled()
{
    return starKeyFontFamily() == QLatin1String("WST_Czec");
}

void fillLetterTable(FlexGrid& grid)
{
    if (grid.cols() != letterCols)
        grid.setCols(letterCols);
    for (int c = 0; c < letterCols; ++c) {
        grid.setColWidthTwips(c, 400);
        grid.setColAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    grid.setColWidthTwips(0, 740);

    grid.setRows(1);
    // Cells as narrow as these show their whole text on one line rather than an ellipsis.
    grid.setTextElideMode(Qt::ElideNone);
    grid.setWordWrap(false);
    for (int c = 1; c < letterCols; ++c) {
        grid.setTextMatrix(0, c, QString::number(c));
        grid.setCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (const char16_t* row : letterRows)
        grid.addItem(QString::fromUtf16(row));

    // Thirteen rows of 360 fill the table's height without a scroll bar.
    for (int r = 0; r < grid.rows(); ++r)
        grid.setRowHeightTwips(r, letterRowTwips);

    grid.setCellFontSize(spaceRow, 1, 10);
    for (int c : starCols) {
        grid.setCellFontName(starRow, c, starKeyFontFamily());
        if (!starKeyFontInstalled()) {
            grid.setCellBold(starRow, c, true);
            grid.setCellFontSize(starRow, c, 16);
        }
    }
}
