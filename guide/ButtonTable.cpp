// The buttons table of the system telephone: each button's picture, name and purpose.
#include "guide/ReferenceTables.h"
#include "guide/frm02KVR.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QIcon>

namespace
{

struct ButtonRow {
    const char16_t* name;    // column 1; "\r\n" breaks the cell into lines
    const char16_t* purpose; // column 2
};

// Row n shows picture 100 + n.
constexpr ButtonRow buttonRows[] = {
    {u"PAUSE\r\nהשהיה", u"הוספת השהיה במספר מאוחסן"},
    {u"FWD \\ DND\r\nעקוב אחרי / נא לא להפריע",
     u"משמש לביצוע עקוב אחרי או נא לא להפריע\r\nכאשר מהבהב - מצב עקב אחרי פעיל\r\n"
     u"כאשר דלוק - מצב נא לא להפריע פעיל"},
    {u"CONF\r\nשיחת ועידה", u"משמש לביצוע שיחת ועידה"},
    {u"INTERCOM\r\nאינטרקום", u"משמש לביצוע או קבלת שיחות פנימיות"},
    {u"A ANS\\MUTE\r\nמענה אוטומטי / השתק",
     u"משמש לקבלת שיחות נכנסות ישירות לרמקול\r\nמשמש גם להשתקת המקרופון במהלך שיחה"},
    {u"A DAIL\\STORE\r\nחיוג אוטומטי / אחסן", u"משמש לחיוג מהיר מסיפריה\r\nמשמש גם לאחסון שינויים"},
    {u"TRANSFER\r\nהעברה", u"משמש להעברת שיחה"},
    {u"REDAIL\r\nחיוג חוזר", u"משמש לביצוע חיוג חוזר למספר אחרון שחויג"},
    {u"FLASH\\RECALL\r\nאיתות/ביטל שיחה", u"משמש לניתוק שיחה קיימת ולביצוע שיחה אחרת, ללא ניתוק"},
    {u"HOLD\r\nהמתנה", u"מעביר שיחה להמתנה"},
    {u"SP-PHONE\r\nרמקול", u"משמש לפתיחת הרמקול / מענה לשיחות"},
    {u"לחצן ניווט", u"משמש לכיווני עוצמות:\r\nעוצמת שמע, עוצמת תצוגה\r\nאו לבחירת פריטים על המסך"},
    {u"co\r\nקו חוץ", u"משמש לביצוע או קבלת שיחות בקו חוץ\r\nמשמש גם כלחצן הניתן לתכנות"},
    {u"נורית הודעה\r\nצלצול", u"מהמהבת בירוק שנכנסת שיחה פנימית\r\nמהמהבת באדום שנכנסת שיחה חיצונית\r\n"
                              u"דלוקה באדום אם ישנה הודעה לשלוחה"},
};

constexpr int buttonCount = int(std::size(buttonRows));
constexpr int dataRowTwips = 1035;
const QColor headerGrey(196, 196, 196);
// The table is laid out right to left like its panel, so its left alignment is mirrored onto
// the right edge of the cell, where the Hebrew lines begin.
constexpr Qt::Alignment mirroredLeft = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void Fill_GridButtons()
{
    frm02KVR* guide = frm02KVR::instance();
    if (!guide)
        return;
    FlexGrid& grid = *guide->GridButtons;

    if (grid.cols() != 3)
        grid.setCols(3);
    grid.setFixedBackground(headerGrey);
    grid.setColWidthTwips(0, 1300);
    grid.setColWidthTwips(1, 2000);
    grid.setColWidthTwips(2, 4700);
    grid.setColAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    grid.setColAlignment(2, mirroredLeft);
    // The pictures are shown at their own size, 83 pixels wide.
    grid.setIconSize(QSize(83, 71));

    grid.setRows(buttonCount + 1);
    for (int n = 1; n < grid.rows(); ++n) {
        grid.setRowHeightTwips(n, dataRowTwips);
        grid.setCellPicture(n, 0, QIcon(QStringLiteral(":/buttons/%1.svg").arg(100 + n)));
    }

    const QString headers[] = {QStringLiteral("הלחצן"), QStringLiteral("שם הלחצן"),
                               QStringLiteral("ייעוד הלחצן")};
    for (int c = 0; c < 3; ++c) {
        grid.setTextMatrix(0, c, headers[c]);
        grid.setCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (int n = 1; n <= buttonCount; ++n)
        grid.setTextMatrix(n, 1, QString::fromUtf16(buttonRows[n - 1].name));
    for (int n = 1; n <= buttonCount; ++n)
        grid.setTextMatrix(n, 2, QString::fromUtf16(buttonRows[n - 1].purpose));
}
