#pragma once
// Geometry shared by the two record dialogs, in twips, placed from the right edge because the
// dialogs read right to left.

#include "widgets/Twips.h"

class PictureButton;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace recorddialog
{

constexpr int width = 6015;
constexpr int height = 3840;

inline QRect fromRight(int right, int top, int w, int h)
{
    return twips::fromRight(width, right, top, w, h);
}

inline QRect title()
{
    return fromRight(240, 180, 5535, 495);
}
// Caption and box of the n-th row (0-based).
inline QRect caption(int n)
{
    return fromRight(240, 900 + n * 600, 1455, 435);
}
inline QRect box(int n)
{
    return fromRight(1815, 900 + n * 600, 3960, 435);
}
inline QRect okButton()
{
    return fromRight(600, 2880, 1695, 615);
}
inline QRect cancelButton()
{
    return fromRight(3720, 2880, 1695, 615);
}

// The dialog's common frame: fixed size, right-to-left, its title label (also the window title).
QLabel* makeFrame(QDialog* dialog, const QString& objectName, const QString& title);
// The caption of row n.
QLabel* makeCaption(QWidget* parent, const QString& objectName, const QString& text, int n);
// The text box of row n, with its caption as buddy.
QLineEdit* makeBox(QWidget* parent, const QString& objectName, int n, QLabel* caption);
// The OK and cancel picture buttons: OK the default one (Enter in a text box), cancel taking
// Enter while it has the focus.
void makeButtons(QDialog* dialog, PictureButton*& ok, PictureButton*& cancel);

} // namespace recorddialog
