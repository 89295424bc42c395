#pragma once
// Turning the records of a directory cursor into the rows of a printed list: number, name and
// department, in number order.

#include "store/Cursor.h"

#include <QList>
#include <QStringList>

namespace listing
{

// The table shown for a list kind: 0 extensions, 1 outside lines.
schema::Table tableFor(int listKind);

// The cursor's positions in the generic ascending order of the number column (equal keys in
// read order): the order in which the directory window lists them.
QList<int> numberOrder(const Cursor& cursor);

// Appends the rows for the positions order[first, last) of the cursor to out.
void appendRows(const Cursor& cursor, const QList<int>& order, int first, int last, QList<QStringList>& out);

} // namespace listing
