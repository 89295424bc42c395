/*
 * The checks stop at the first failure, whose message comes back with the box to focus and whether
 * to select its text; a result with an empty message means every check passed.
 */
#include "core/directory/RecordChecks.h"

bool isNotDigit(QChar c)
{
    return c.unicode() < u'0' || c.unicode() > u'9';
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString recordtexts::deleteQuestionFor(const QString& number, const QString& name)
{
    return deleteQuestion + QLatin1Char('\n') + number + QLatin1Char(' ') + name;
}

CheckResult numberTakenResult()
{
    return {recordtexts::numberTaken, RecordBox::Number, true};
}

CheckResult checkAddRecord(const QString& number, const QString& name, const QString& group,
                           const std::function<bool(const QString&)>& numberExists)
{
    // Unlike name and department, the number is tested with isEmpty, so a number of spaces passes
    // here and then fails in the digit loop, with its text selected.
    if (number.isEmpty())
        return {recordtexts::noNumber, RecordBox::Number, false};
    if (isBlank(name))
        return {recordtexts::noName, RecordBox::Name, false};
    if (isBlank(group))
        return {recordtexts::noGroup, RecordBox::Group, false};
    for (const QChar c : number) {
        if (isNotDigit(c))
            return {recordtexts::digitsOnly, RecordBox::Number, true};
    }
    // An empty function is skipped, so a caller may leave the table unasked.
    if (numberExists && numberExists(number))
        return numberTakenResult();
    return {};
}

CheckResult checkEditRecord(const QString& name, const QString& group)
{
    if (isBlank(name))
        return {recordtexts::noName, RecordBox::Name, false};
    if (isBlank(group))
        return {recordtexts::noGroup, RecordBox::Group, false};
    return {};
}
