#pragma once
// A grid set up as the directory window sets up its list: four columns (number, name,
// department, hidden position), right to left, filled with numbered records.

#include "widgets/FlexGrid.h"

#include <QString>

namespace gridfixture
{

// The number of record i (from 0); four digits, so that no number is part of another.
inline QString number(int i)
{
    return QString::number(5000 + i);
}
// Names in an order unlike the numbers, so that a sort on them moves the rows.
inline QString name(int i, int count)
{
    return QStringLiteral("לוי %1").arg((i * 37) % std::max(count, 1) + 100);
}

inline void setUp(FlexGrid& grid, const QString& heading0, int records)
{
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.setCols(4);
    grid.setRows(1);
    grid.setTextMatrix(0, 0, heading0);
    grid.setTextMatrix(0, 1, QStringLiteral("שם"));
    grid.setTextMatrix(0, 2, QStringLiteral("מחלקה"));
    const int widths[] = {1550, 3650, 3650, 1};
    for (int c = 0; c < 4; ++c)
        grid.setColWidthTwips(c, widths[c]);
    grid.setColAlignment(0, Qt::AlignCenter);
    grid.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    grid.setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < 4; ++c)
        grid.setCellBold(0, c, true);
    for (int i = 0; i < records; ++i)
        grid.addItem(number(i) + u'\t' + name(i, records) + QStringLiteral("\tמכירות\t") +
                     QString::number(i));
}

// The record numbers in the grid's current order.
inline QStringList numbersInOrder(const FlexGrid& grid)
{
    QStringList n;
    for (int r = 1; r < grid.rows(); ++r)
        n.append(grid.textMatrix(r, 0));
    return n;
}

} // namespace gridfixture
