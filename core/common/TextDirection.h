#pragma once
// The direction a single value reads in: a telephone number, an e-mail address or a Latin name
// reads left to right even inside a Hebrew window or page, a Hebrew text right to left. The
// first letter of a strong direction decides, as browsers do for dir="auto"; a value without
// any letter (digits, "+", "*", brackets) reads left to right.

#include <QString>
#include <Qt>

namespace textdirection
{

Qt::LayoutDirection of(const QString& text);

// The text wrapped in a left-to-right isolate when it reads left to right, so that it keeps
// its order inside a right-to-left line; a right-to-left text is returned as it is.
QString isolated(const QString& text);

} // namespace textdirection
