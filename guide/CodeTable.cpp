// The feature codes of the programmable-button panel.
#include "guide/ReferenceTables.h"

#include "core/guide/ReferenceRows.h"
#include "widgets/FlexGrid.h"

namespace
{

const QColor headerBlue(192, 192, 255);
constexpr int codeRowTwips = 315;
// The table is laid out right to left like its panel, so its left alignment is mirrored onto
// the right edge of the cell, where the Hebrew lines begin.
constexpr Qt::Alignment mirroredLeft = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void guide::fillCodesTable(FlexGrid& grid)
{
    if (grid.cols() != 2)
        grid.setCols(2);
    grid.setFixedBackground(headerBlue);
    grid.setColWidthTwips(0, 3000);
    grid.setColWidthTwips(1, 5000);
    grid.setColAlignment(0, mirroredLeft);
    grid.setColAlignment(1, mirroredLeft);
    grid.setRows(1);
    for (int c = 0; c < 2; ++c) {
        grid.setCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignVCenter);
        grid.setCellBold(0, c, true);
    }
    grid.setTextMatrix(0, 0, QStringLiteral("תכונה"));
    grid.setTextMatrix(0, 1, QStringLiteral("קוד התכונה"));
    for (const char16_t* row : featureCodeRows())
        grid.addItem(QString::fromUtf16(row));
    // Eight rows of 315 fit the table's height, so the whole list is in sight.
    for (int r = 0; r < grid.rows(); ++r)
        grid.setRowHeightTwips(r, codeRowTwips);
    grid.fitContentToWidth();
}
