#include "core/common/StoreMessages.h"

namespace storemessages
{

QString listChanged()
{
    return QStringLiteral("הרשימה השתנתה בינתיים על ידי תוכנה אחרת. הנתון לא נשמר והרשימה תוצג מחדש.");
}

QString textFor(const StoreError& error)
{
    if (dynamic_cast<const RecordChangedError*>(&error))
        return listChanged();
    return error.text();
}

} // namespace storemessages
