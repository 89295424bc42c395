#pragma once
// How typed text is compared with stored text, wherever the program searches (the guide's
// instructions, the directory, the phone book). Both sides are folded the same way: Hebrew
// points and cantillation marks and direction marks are left out, final letters count as their
// ordinary forms and Latin letters are compared without case. A query written like a telephone
// number is also compared by its digits alone, so that separators never stand in the way.

#include <QList>
#include <QString>
#include <QStringView>

namespace searchtext
{

// The text as it is compared. When origins is given, it receives for each folded character the
// position in text it came from, followed by text.size().
QString fold(QStringView text, QList<int>* origins = nullptr);

// What the user typed, ready to be looked for in folded texts: decomposed first (so that a
// letter typed with its point as one character loses the point too), then folded. Spaces stay:
// the caller decides whether those around it count.
QString foldQuery(QStringView typed);

// The digits of a text, in order (any script's decimal digits, written as ASCII digits).
QString digitsOf(QStringView text);

// The digits of a query written like a telephone number (digits with spaces, dashes, dots,
// slashes, brackets, a plus or a star and hash between them); empty for any other query.
QString numberDigitsOf(QStringView typed);

} // namespace searchtext
