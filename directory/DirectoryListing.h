#pragma once
// Turning the records of a directory cursor into grid rows: number, name, department and the
// position at which the record was read (the hidden fourth column).

#include "directory/store/Cursor.h"

#include <QList>
#include <QStringList>

namespace listing
{

// The table shown for a list kind: 0 extensions, 1 outside lines.
QString tableFor(int listKind);

inline const QString numberField = QStringLiteral("data_number");
inline const QString nameField = QStringLiteral("data_name");
inline const QString groupField = QStringLiteral("data_group");

// Column of the grid that holds each record's position.
constexpr int positionColumn = 3;

// The cursor's positions in the grid's generic ascending order of the number column: numbers
// by value before any other text, other text by its characters, equal keys in read order.
// This is the order that sorting the filled grid on that column gives.
QList<int> numberOrder(const Cursor& cursor);

// Appends the rows for the positions order[first, last) of the cursor to out.
void appendRows(const Cursor& cursor, const QList<int>& order, int first, int last, QList<QStringList>& out);

} // namespace listing
