// The buttons table of the system telephone: each button's picture, name and purpose.
#include "guide/ReferenceTables.h"

#include "core/guide/ReferenceRows.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QIcon>

namespace
{

constexpr int dataRowTwips = 1035;
const QColor headerGrey(196, 196, 196);
// The table is laid out right to left like its panel, so its left alignment is mirrored onto
// the right edge of the cell, where the Hebrew lines begin.
constexpr Qt::Alignment mirroredLeft = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void guide::fillButtonsTable(FlexGrid& grid)
{
    const std::span<const ButtonRow> buttons = buttonRows();
    const int buttonCount = int(buttons.size());

    if (grid.cols() != 3)
        grid.setCols(3);
    grid.setFixedBackground(headerGrey);
    grid.setColWidthTwips(0, 1300);
    grid.setColWidthTwips(1, 2000);
    grid.setColWidthTwips(2, 4700);
    grid.setColAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    grid.setColAlignment(2, mirroredLeft);
    // The pictures are shown at their own size, 83 pixels wide.
    grid.setIconSize(QSize(83, 71));

    grid.setRows(buttonCount + 1);
    for (int n = 1; n < grid.rows(); ++n)
        grid.setRowHeightTwips(n, dataRowTwips);

    const QString headers[] = {QStringLiteral("הלחצן"), QStringLiteral("שם הלחצן"),
                               QStringLiteral("ייעוד הלחצן")};
    for (int c = 0; c < 3; ++c) {
        grid.setTextMatrix(0, c, headers[c]);
        grid.setCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (int n = 1; n <= buttonCount; ++n)
        grid.setTextMatrix(n, 1, QString::fromUtf16(buttons[std::size_t(n - 1)].name));
    for (int n = 1; n <= buttonCount; ++n)
        grid.setTextMatrix(n, 2, QString::fromUtf16(buttons[std::size_t(n - 1)].purpose));
}

void guide::completeButtonsTable(FlexGrid& grid)
{
    for (int n = 1; n < grid.rows(); ++n)
        grid.setCellPicture(n, 0, QIcon(QStringLiteral(":/buttons/%1.svg").arg(100 + n)));
    // The purposes take the width the table leaves them, on as many lines as they need.
    grid.fitContentToWidth();
}
