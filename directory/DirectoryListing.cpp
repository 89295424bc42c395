#include "directory/DirectoryListing.h"

namespace listing
{

QString tableFor(int listKind)
{
    return listKind == 1 ? QStringLiteral("lines") : QStringLiteral("stations");
}

void appendRows(const Cursor& cursor, int first, int last, QList<QStringList>& out)
{
    const int num = int(cursor.fieldNames().indexOf(numberField));
    const int name = int(cursor.fieldNames().indexOf(nameField));
    const int group = int(cursor.fieldNames().indexOf(groupField));
    if (num < 0 || name < 0 || group < 0)
        throw StoreError(QStringLiteral("Item not found in this collection."));
    out.reserve(out.size() + (last - first));
    for (int p = first; p < last; ++p) {
        out.append(QStringList{cursor.fieldAt(p, num), cursor.fieldAt(p, name), cursor.fieldAt(p, group),
                               QString::number(p)});
    }
}

} // namespace listing
