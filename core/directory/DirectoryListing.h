#pragma once
// Turning the records of a directory cursor into grid rows: number, name, department and the
// position at which the record was read (the hidden fourth column).

#include "store/Cursor.h"

#include <QList>
#include <QStringList>

namespace listing
{

// The table shown for a list kind: 0 extensions, 1 outside lines.
schema::Table tableFor(int listKind);

// Column of the grid that holds each record's position.
constexpr int positionColumn = 3;

// The cursor's positions in the generic ascending order of the number column (equal keys in
// read order): the order that sorting the filled grid on that column gives.
QList<int> numberOrder(const Cursor& cursor);

// Appends the rows for the positions order[first, last) of the cursor to out.
void appendRows(const Cursor& cursor, const QList<int>& order, int first, int last, QList<QStringList>& out);

} // namespace listing
