#include "core/directory/DirectoryListing.h"

#include "core/common/GenericOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace listing
{

namespace field = schema::directory;

schema::Table tableFor(int listKind)
{
    return listKind == 1 ? schema::Table::OutsideLines : schema::Table::Extensions;
}

QList<int> numberOrder(const Cursor& cursor)
{
    const int n = cursor.recordCount();
    std::vector<genericorder::Key> keys(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p)
        keys[std::size_t(p)] = genericorder::keyOf(cursor.fieldAt(p, field::Number));
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return genericorder::compare(keys[std::size_t(a)], cursor.fieldAt(a, field::Number),
                                     keys[std::size_t(b)], cursor.fieldAt(b, field::Number)) < 0;
    });
    return order;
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
