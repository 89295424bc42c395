#include "core/common/GenericOrder.h"

namespace genericorder
{

namespace
{
// A number is written with ASCII digits only: an optional leading minus, digits, and at most
// one decimal point. Words the number parser would also take ("Nan", "Inf", "1e3", "0x10")
// are text.
bool readNumber(QStringView t, double* value)
{
    if (t.startsWith(u'-'))
        t = t.mid(1);
    int digits = 0;
    int points = 0;
    for (const QChar c : t) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok;
}
} // namespace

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
    const QStringView t = QStringView(s).trimmed();
    double v = 0;
    if (!readNumber(t, &v))
        return {};
    // The minus belongs to the value.
    return {t.startsWith(u'-') ? -v : v, true};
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
