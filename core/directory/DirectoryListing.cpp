/*
 * Reads a directory cursor into list rows: numberOrder gathers each position's number field and
 * sorts those values, and appendRows then walks a slice of that order, so a caller can add rows in
 * batches.
 */
#include "core/directory/DirectoryListing.h"

#include "core/common/GenericOrder.h"

namespace listing
{

namespace field = schema::directory;

schema::Table tableFor(int listKind)
{
    // Any kind other than 1, not only 0, gives the extensions.
    return listKind == 1 ? schema::Table::OutsideLines : schema::Table::Extensions;
}

QList<int> numberOrder(const Cursor& cursor)
{
    const int n = cursor.recordCount();
    QList<QString> numbers;
    numbers.reserve(n);
    for (int p = 0; p < n; ++p)
        numbers.append(cursor.fieldAt(p, field::Number));
    return genericorder::sortedOrder(numbers, true);
}

void appendRows(const Cursor& cursor, const QList<int>& order, int first, int last, QList<QStringList>& out)
{
    out.reserve(out.size() + (last - first));
    for (int i = first; i < last; ++i) {
        const int p = order.at(i);
        out.append(QStringList{cursor.fieldAt(p, field::Number), cursor.fieldAt(p, field::Name),
                               cursor.fieldAt(p, field::Group)});
    }
}

} // namespace listing
