/*
 * Builds the Hebrew texts shown when the store fails or a record changed under a list. writeFailed
 * and textFor turn a RecordChangedError into the list-changed text; otherwise writeFailed and
 * readFailed put their own advice first, then a blank line, then the store's text.
 */
#include "core/common/StoreMessages.h"

namespace storemessages
{

QString listChanged()
{
    return QStringLiteral("הרשימה השתנתה בינתיים על ידי תוכנה אחרת. הנתון לא נשמר והרשימה תוצג מחדש.");
}

QString listChangedBeforeOpening()
{
    return QStringLiteral(
        "הרשומה השתנתה בינתיים על ידי תוכנה אחרת. הרשימה תוצג מחדש; יש לבחור את השורה שוב.");
}

QString writeFailed(const StoreError& error)
{
    // The pointer cast gives null for every other error, so only a RecordChangedError, or a type
    // derived from it, loses the store's own text.
    if (dynamic_cast<const RecordChangedError*>(&error))
        return listChanged();
    return QStringLiteral("הנתון לא נשמר. אפשר לנסות שוב; אם הבעיה חוזרת, יש לוודא שקובץ הנתונים אינו "
                          "מוגן מפני כתיבה ואינו תפוס על ידי תוכנה אחרת.\n\n") +
           error.text();
}

QString readFailed(const StoreError& error)
{
    return QStringLiteral("לא ניתן לקרוא כעת את הרשימה מקובץ הנתונים; מוצגת הרשימה שנקראה לאחרונה. "
                          "הרשימה תיקרא שוב בפעולה הבאה.\n\n") +
           error.text();
}

QString readOnlyNotice()
{
    return QStringLiteral("הרשימות פתוחות לקריאה בלבד (קובץ הנתונים מוגן מפני כתיבה, או שבשרת הנתונים יש "
                          "לך הרשאת קריאה בלבד): אפשר לעיין ברשימות, לחפש ולהדפיס; הוספה, עריכה, מחיקה "
                          "וייבוא אינם זמינים.");
}

QString textFor(const StoreError& error)
{
    // The same test as in writeFailed, but without the advice around the store's text.
    if (dynamic_cast<const RecordChangedError*>(&error))
        return listChanged();
    return error.text();
}

} // namespace storemessages
