#include "core/common/TextDirection.h"

namespace textdirection
{

Qt::LayoutDirection of(const QString& text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString isolated(const QString& text)
{
    if (text.isEmpty() || of(text) == Qt::RightToLeft)
        return text;
    return QChar(0x2066) + text + QChar(0x2069); // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE
}

} // namespace textdirection
