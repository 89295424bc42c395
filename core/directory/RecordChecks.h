#pragma once
// The checks that the add and edit dialogs make on OK, in their order, without any window:
// each answers the message to show and the box that gets the focus afterwards.

#include <QChar>
#include <QString>
#include <functional>

// True for every character except the ten ASCII digits "0" to "9"; digits of other scripts
// (Arabic-Indic, Devanagari, full-width, ...) count as not digits.
bool isNotDigit(QChar c);

namespace recordtexts
{
inline const QString noNumber = QStringLiteral("לא נרשם ערך");
inline const QString noName = QStringLiteral("יש למלא שם");
inline const QString noGroup = QStringLiteral("חסר שם מחלקה");
inline const QString digitsOnly = QStringLiteral("יש לכתוב ספרות בלבד");
inline const QString numberTaken = QStringLiteral("נתון קיים בחר מספר שונה");
inline const QString emptyList = QStringLiteral("אין ערכים בטבלה");
inline const QString deleteQuestion = QStringLiteral("נתון זה ימחק. האם להמשיך?");
// The delete question with a second line naming the record: its number and name.
QString deleteQuestionFor(const QString& number, const QString& name);
} // namespace recordtexts

// True for a text with no characters, or with white space only: such a name or department
// says nothing.
bool isBlank(const QString& text);

enum class RecordBox { None, Number, Name, Group };

struct CheckResult {
    QString message; // empty when every check passed
    RecordBox focus = RecordBox::None;
    bool selectAll = false; // select the whole text of the focused box
    bool passed() const { return message.isEmpty(); }
};

// Add dialog: empty number, empty name, empty department, a non-digit in the number, a number
// already in the table (asked through numberExists only when everything before passed).
// A name or department of spaces only counts as empty; otherwise spaces are kept as typed.
CheckResult checkAddRecord(const QString& number, const QString& name, const QString& group,
                           const std::function<bool(const QString&)>& numberExists);

// The answer for a number that is already in the table.
CheckResult numberTakenResult();

// Edit dialog: empty (or blank) name, then empty (or blank) department.
CheckResult checkEditRecord(const QString& name, const QString& group);
