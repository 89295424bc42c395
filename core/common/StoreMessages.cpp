#include "core/common/StoreMessages.h"

namespace storemessages
{
namespace
{
// The reason, then the store's own text after a blank line.
QString withStoreText(const QString& lead, const StoreError& error)
{
    return lead + QStringLiteral("\n\n") + error.text();
}
} // namespace

QString listChanged()
{
    return QStringLiteral("הרשימה השתנתה בינתיים על ידי תוכנה אחרת. הנתון לא נשמר והרשימה תוצג מחדש.");
}

QString listChangedBeforeOpening()
{
    return QStringLiteral(
        "הרשומה השתנתה בינתיים על ידי תוכנה אחרת. הרשימה תוצג מחדש; יש לבחור את השורה שוב.");
}

QString reason(StoreError::Kind kind)
{
    using Kind = StoreError::Kind;
    switch (kind) {
    case Kind::Locked:
        return QStringLiteral(
            "הנתונים תפוסים כעת על ידי תוכנה אחרת או על ידי משתמש אחר. אפשר לנסות שוב בעוד רגע.");
    case Kind::ReadOnly:
        return QStringLiteral("מאגר הנתונים פתוח לקריאה בלבד, ולכן שינויים אינם נשמרים.");
    case Kind::NotFound:
        return QStringLiteral("מאגר הנתונים לא נמצא במקום שצוין.");
    case Kind::NotAStore:
        return QStringLiteral("במקום שצוין אין מאגר נתונים של התוכנה, או שהסיסמה אינה מתאימה לו.");
    case Kind::Damaged:
        return QStringLiteral("מאגר הנתונים פגום. אפשר לשחזר אותו מגיבוי.");
    case Kind::Unreachable:
        return QStringLiteral("אין חיבור לשרת הנתונים. יש לוודא שהשרת פועל ושהרשת זמינה, ולנסות שוב.");
    case Kind::ConnectionLost:
        return QStringLiteral(
            "החיבור לשרת הנתונים נותק. התוכנה תתחבר אליו שוב בפעולה הבאה; אפשר לנסות שוב בעוד רגע.");
    case Kind::TimedOut:
        return QStringLiteral("שרת הנתונים הפסיק את הפעולה כי נמשכה זמן רב מדי. אפשר לנסות שוב; אם "
                              "הבעיה חוזרת, יש לפנות למנהל המערכת.");
    case Kind::NoPermission:
        return QStringLiteral("אין הרשאה לפעולה זו במאגר הנתונים. יש לפנות למנהל המערכת.");
    case Kind::RecordChanged:
        return listChanged();
    case Kind::DiskFull:
        return QStringLiteral("אין די מקום פנוי לשמירת הנתונים, בדיסק או בשרת הנתונים.");
    case Kind::Other:
        break;
    }
    return QStringLiteral("מאגר הנתונים דחה את הפעולה. אפשר לנסות שוב; אם הבעיה חוזרת, יש לפנות לתמיכה.");
}

QString textFor(const StoreError& error)
{
    if (error.kind() == StoreError::Kind::RecordChanged)
        return listChanged();
    return withStoreText(reason(error.kind()), error);
}

QString writeFailed(const StoreError& error)
{
    if (error.kind() == StoreError::Kind::RecordChanged)
        return listChanged();
    return withStoreText(QStringLiteral("הנתון לא נשמר. ") + reason(error.kind()), error);
}

QString readFailed(const StoreError& error)
{
    return withStoreText(QStringLiteral("לא ניתן לקרוא כעת את הרשימה; מוצגת הרשימה שנקראה לאחרונה, והיא "
                                        "תיקרא שוב בפעולה הבאה. ") +
                             reason(error.kind()),
                         error);
}

QString openFailed(const QString& shownLocation, const StoreError& error)
{
    return QStringLiteral("לא ניתן לפתוח את מאגר הנתונים:\n%1\n\n%2")
        .arg(shownLocation, withStoreText(reason(error.kind()), error));
}

QString readOnlyNotice()
{
    return QStringLiteral("הרשימות פתוחות לקריאה בלבד (קובץ הנתונים מוגן מפני כתיבה, או שבשרת הנתונים יש "
                          "לך הרשאת קריאה בלבד): אפשר לעיין ברשימות, לחפש ולהדפיס; הוספה, עריכה, מחיקה "
                          "וייבוא אינם זמינים.");
}

} // namespace storemessages
