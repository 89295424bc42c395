#include "guide/TelLabels.h"

#include "guide/frm02KVR.h"

#include <QLabel>

void Fill_TelLabels()
{
    frm02KVR* w = frm02KVR::instance();
    if (!w)
        return;
    const QString crlf = QStringLiteral("\r\n");
    const QString smart = QStringLiteral("מכשיר טלפון חכם");
    w->lblTel[3]->setText(smart + crlf + QStringLiteral("תצוגה מוארת") + crlf + QStringLiteral("בת 3 שורות"));
    w->lblTel[4]->setText(smart + crlf + QStringLiteral("תצוגה לא מוארת") + crlf +
                          QStringLiteral("בת שורה אחת"));
    w->lblTel[5]->setText(smart + crlf + QStringLiteral("ללא תצוגה") + crlf + QStringLiteral("וללא מקרופון"));
    w->lblTel[6]->setText(QStringLiteral("לכל הדגמים ניתן להוסיף:") + crlf + crlf + QChar(0x2022) +
                          QStringLiteral(" יחידת תוספת לחצנים הניתנים לתכנות"));
}
