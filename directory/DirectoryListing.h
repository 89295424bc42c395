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

// Appends the rows for positions [first, last) of the cursor to out.
void appendRows(const Cursor& cursor, int first, int last, QList<QStringList>& out);

} // namespace listing
