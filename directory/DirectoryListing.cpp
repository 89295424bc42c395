/*
 * Builds grid rows from a directory cursor. It finds the number, name and group columns, orders
 * the read positions by a number key with numeric values ahead of other text, then appends rows
 * for a slice of that order, each ending with the record's position as text.
 */
#include "directory/DirectoryListing.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace listing
{

// Kind 1 gives "lines"; any other value, including out-of-range ones, gives "stations".
QString tableFor(int listKind)
{
    return listKind == 1 ? QStringLiteral("lines") : QStringLiteral("stations");
}

namespace
{
struct Fields {
    int number, name, group;
};

Fields fieldsOf(const Cursor& cursor)
{
    const Fields f{int(cursor.fieldNames().indexOf(numberField)), int(cursor.fieldNames().indexOf(nameField)),
                   int(cursor.fieldNames().indexOf(groupField))};
    // A cursor lacking any of the three fields throws.
    if (f.number < 0 || f.name < 0 || f.group < 0)
        throw StoreError(QStringLiteral("Item not found in this collection."));
    return f;
}

struct NumberKey {
    double value = 0;
    bool isNumber = false;
};

// Plain digit strings (the usual case) are read directly; anything else as the grid reads it.
NumberKey numberKey(const QString& s)
{
    // Up to 15 digits fit a double exactly, so "0042" reads as 42 without parsing.
    if (!s.isEmpty() && s.size() <= 15) {
        double v = 0;
        bool digits = true;
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (u - u'0');
        }
        if (digits)
            return {v, true};
    }
    const QString t = s.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Blank text is not a number; " 7" trims and reads as 7.
    return {v, ok && !t.isEmpty()};
}
} // namespace

QList<int> numberOrder(const Cursor& cursor)
{
    const int col = fieldsOf(cursor).number;
    const int n = cursor.recordCount();
    std::vector<NumberKey> keys(n);
    for (int p = 0; p < n; ++p)
        keys[p] = numberKey(cursor.fieldAt(p, col));
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Example: "9" before "10" by value, both before "abc", text compared by characters.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const NumberKey& ka = keys[a];
        const NumberKey& kb = keys[b];
        if (ka.isNumber && kb.isNumber)
            return ka.value < kb.value;
        if (ka.isNumber != kb.isNumber)
            return ka.isNumber;
        return cursor.fieldAt(a, col).compare(cursor.fieldAt(b, col)) < 0;
    });
    return order;
}

void appendRows(const Cursor& cursor, const QList<int>& order, int first, int last, QList<QStringList>& out)
{
    const Fields f = fieldsOf(cursor);
    // Expects first <= last <= order.size().
    out.reserve(out.size() + (last - first));
    for (int i = first; i < last; ++i) {
        const int p = order.at(i);
        // The fourth entry is the position, at listing::positionColumn.
        out.append(QStringList{cursor.fieldAt(p, f.number), cursor.fieldAt(p, f.name),
                               cursor.fieldAt(p, f.group), QString::number(p)});
    }
}

} // namespace listing
