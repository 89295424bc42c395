#pragma once
// Roles that the program's grid models answer beside Qt's own.

#include <Qt>

namespace gridroles
{

// headerData(column, Qt::Horizontal, ColumnAlignmentRole): the alignment of the column's data
// cells, also when the grid has no data row (a printed report copies it).
constexpr int ColumnAlignmentRole = Qt::UserRole + 64;

} // namespace gridroles
