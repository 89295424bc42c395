#pragma once
// The words a list window uses while its search hides rows: how many rows are shown of how
// many, that nothing matched, and the choice between the rows shown and the whole list that
// printing and export offer.

#include <QString>

namespace shownrows
{

// "12 מתוך 340"
inline QString countText(int shown, int total)
{
    return QStringLiteral("%1 מתוך %2").arg(shown).arg(total);
}

// Under an empty list when the search matched nothing.
inline QString nothingFoundInDirectory()
{
    return QStringLiteral("לא נמצאו רשומות מתאימות לחיפוש");
}
inline QString nothingFoundInPhoneBook()
{
    return QStringLiteral("לא נמצאו שמות מתאימים לחיפוש");
}

// The two choices of printing and export.
inline QString shownChoice(int shown)
{
    return QStringLiteral("הרשומות המוצגות (%1)").arg(shown);
}
inline QString wholeChoice(int total)
{
    return QStringLiteral("כל הרשימה (%1)").arg(total);
}

// An entry of the export menu for one of them: "ייצוא כל הרשימה (340)...".
inline QString exportChoice(const QString& choice)
{
    return QStringLiteral("ייצוא ") + choice + QStringLiteral("...");
}

} // namespace shownrows
