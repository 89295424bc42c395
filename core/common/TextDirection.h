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

// The text as it is laid out on screen and paper: in a right-to-left text, each telephone
// number or feature code in it ("+972-52-1112222", "(03) 555-0031", "*4580", "4580#") is put
// in a left-to-right isolate, so that its "+", brackets and stars stay where they are typed;
// a left-to-right text is returned as it is (it is laid out left to right whole). For showing
// only: the isolates are invisible marks that a stored or compared value never carries.
QString shown(const QString& text);

} // namespace textdirection
