// The letter-entry table: for each key of the telephone, the character that each number of
// presses gives when a name is keyed in.
#include "guide/ReferenceTables.h"

#include "core/guide/ReferenceRows.h"
#include "widgets/FlexGrid.h"

#include <QFontDatabase>

namespace
{

constexpr int letterCols = 10;
constexpr int letterRowTwips = 360;
constexpr int spaceRow = 10; // "רווח": the space character, written smaller to fit its cell
constexpr int starRow = 11;  // the two cells of the star key
constexpr int starCols[] = {0, 7};

} // namespace

QString guide::starKeyFontFamily()
{
    // The telephone's own key font where the machine has it; otherwise a face whose bold
    // asterisk is large and centred enough to read as the star key.
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("WST_Czec"))
                                      ? QStringLiteral("WST_Czec")
                                      : QStringLiteral("DejaVu Sans");
    return family;
}

bool guide::starKeyFontInstalled()
{
    return starKeyFontFamily() == QLatin1String("WST_Czec");
}

void guide::fillLetterTable(FlexGrid& grid)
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
    for (const char16_t* row : letterRows())
        grid.addItem(QString::fromUtf16(row));

    // Thirteen rows of 360 fill the table's height without a scroll bar.
    for (int r = 0; r < grid.rows(); ++r)
        grid.setRowHeightTwips(r, letterRowTwips);
    // The last column takes what the others leave, so that the table needs no sideways scrolling.
    grid.fitContentToWidth();

    grid.setCellFontSize(spaceRow, 1, 10);
    for (int c : starCols) {
        grid.setCellFontName(starRow, c, starKeyFontFamily());
        if (!starKeyFontInstalled()) {
            grid.setCellBold(starRow, c, true);
            grid.setCellFontSize(starRow, c, 16);
        }
    }
}
