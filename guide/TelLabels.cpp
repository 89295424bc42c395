#include "guide/TelLabels.h"

#include "guide/frm02KVR.h"

#include <QLabel>

void Fill_TelLabels()
{
    frm02KVR* w = frm02KVR::instance();
    if (!w)
        return;
    // A line break on this platform is a newline; a carriage return would show as a blank glyph
    // and push a right-aligned line past the label's edge.
    const QString br = QStringLiteral("\n");
    const QString smart = QStringLiteral("מכשיר טלפון חכם");
    w->lblTel[3]->setText(smart + br + QStringLiteral("תצוגה מוארת") + br + QStringLiteral("בת 3 שורות"));
    w->lblTel[4]->setText(smart + br + QStringLiteral("תצוגה לא מוארת") + br + QStringLiteral("בת שורה אחת"));
    w->lblTel[5]->setText(smart + br + QStringLiteral("ללא תצוגה") + br + QStringLiteral("וללא מקרופון"));
    w->lblTel[6]->setText(QStringLiteral("לכל הדגמים ניתן להוסיף:") + br + br + QChar(0x2022) +
                          QStringLiteral(" יחידת תוספת לחצנים הניתנים לתכנות"));
}
