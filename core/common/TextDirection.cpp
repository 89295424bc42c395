#include "core/common/TextDirection.h"

#include <QRegularExpression>

namespace textdirection
{

Qt::LayoutDirection of(const QString& text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

namespace
{
const QChar leftToRightIsolate(0x2066);
const QChar popDirectionalIsolate(0x2069);
} // namespace

QString isolated(const QString& text)
{
    if (text.isEmpty() || of(text) == Qt::RightToLeft)
        return text;
    return leftToRightIsolate + text + popDirectionalIsolate;
}

QString shown(const QString& text)
{
    // Runs of digits alone ("054-1234567", "101") keep their order in a right-to-left line by
    // themselves; what a line of Hebrew turns round is a leading "+", a bracketed area code
    // with the space after it, and the star or hash of a feature code.
    static const QRegularExpression number(
        QStringLiteral(R"(\+\d[\d \-.()]*\d|\(\d+\)[ \-]?\d[\d\-. ]*\d|[*#]\d+[*#]?|\d+[*#])"));
    if (text.isEmpty() || of(text) == Qt::LeftToRight || !text.contains(number))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : number.globalMatch(text)) {
        out += QStringView(text).sliced(from, m.capturedStart() - from);
        out += leftToRightIsolate + m.captured() + popDirectionalIsolate;
        from = m.capturedEnd();
    }
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace textdirection
