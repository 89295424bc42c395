#include "core/common/GenericOrder.h"

namespace genericorder
{

Key keyOf(const QString& s)
{
    // Plain digit strings (the usual case) are read directly.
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
    return {v, ok && !t.isEmpty()};
}

int compare(const Key& a, const QString& textA, const Key& b, const QString& textB)
{
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    return textA.compare(textB);
}

} // namespace genericorder
