/*
 * Prepares text for comparison: fold drops Hebrew combining marks and direction marks, maps final
 * letters to their ordinary forms and case-folds characters below the Hebrew block, and foldQuery
 * decomposes typed text before folding it. digitsOf and numberDigitsOf reduce text to ASCII
 * digits; the first skips anything that is not a digit, the second refuses a text holding anything
 * but digits and separators.
 */
#include "core/common/SearchText.h"

namespace searchtext
{

namespace
{

// Points, cantillation marks and the other combining marks of the Hebrew block.
bool hebrewMark(char16_t c)
{
    // The category test keeps the punctuation that shares this range, such as maqaf, so only marks
    // are dropped.
    return c >= 0x0591 && c <= 0x05C7 && QChar(c).category() == QChar::Mark_NonSpacing;
}

bool directionMark(char16_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

char16_t ordinaryForm(char16_t c)
{
    switch (c) {
    case 0x05DA: // final kaf
    case 0x05DD: // final mem
    case 0x05DF: // final nun
    case 0x05E3: // final pe
    case 0x05E5: // final tsadi
        // Each final letter sits just before its ordinary form: final kaf 0x05DA becomes kaf
        // 0x05DB.
        return char16_t(c + 1);
    default:
        return c;
    }
}

bool numberSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'-':
    case u'.':
    case u'/':
    case u'(':
    case u')':
    case u'+':
    case u'*':
    case u'#':
    case 0x2010: // the dashes a word processor puts in place of a minus
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x00A0:
        return true;
    default:
        return directionMark(c.unicode());
    }
}

} // namespace

QString fold(QStringView text, QList<int>* origins)
{
    QString out;
    out.reserve(text.size());
    if (origins) {
        origins->clear();
        origins->reserve(text.size() + 1);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (hebrewMark(c) || directionMark(c))
            continue;
        QChar folded(ordinaryForm(c));
        if (c < 0x0590) // Latin (and other alphabetic scripts before Hebrew): without case
            folded = folded.toCaseFolded();
        out.append(folded);
        if (origins)
            origins->append(int(i));
    }
    if (origins)
        origins->append(int(text.size()));
    return out;
}

QString foldQuery(QStringView typed)
{
    return fold(QStringView(typed.toString().normalized(QString::NormalizationForm_D)));
}

QString digitsOf(QStringView text)
{
    QString out;
    for (const QChar c : text) {
        const int value = c.digitValue();
        // The category test leaves out characters that have a digit value but are not decimal
        // digits.
        if (value >= 0 && c.category() == QChar::Number_DecimalDigit)
            out.append(QChar(u'0' + value));
    }
    return out;
}

QString numberDigitsOf(QStringView typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c.category() == QChar::Number_DecimalDigit && c.digitValue() >= 0)
            digits.append(QChar(u'0' + c.digitValue()));
        else if (!numberSeparator(c))
            return {};
    }
    return digits;
}

} // namespace searchtext
