#pragma once
// Hebrew in the legacy code page, as older programs write it: the letters א to ת are the bytes
// 0xE0 to 0xFA, everything else here is ASCII.

#include <QByteArray>
#include <QString>

inline QByteArray windows1255(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out += u >= 0x05D0 && u <= 0x05EA ? char(0xE0 + (u - 0x05D0)) : char(u);
    }
    return out;
}
