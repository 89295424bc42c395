#pragma once
// Geometry shared by the two record dialogs, in twips, placed from the right edge because the
// dialogs read right to left.

#include "shell/common/Twips.h"

namespace recorddialog
{

constexpr int width = 6015;
constexpr int height = 3840;

inline QRect fromRight(int right, int top, int w, int h)
{
    return twips::rect(width - right - w, top, w, h);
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

} // namespace recorddialog
