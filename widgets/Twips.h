#pragma once
// Sizes in this program are given in twips (1/1440 inch). On screen 15 twips make one
// device-independent pixel (96 dpi); on a printer they scale with its resolution.
// This is the one place that converts them.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QtMath>

namespace twips
{

constexpr int perInch = 1440;
constexpr int perPixel = 15;

constexpr int toPx(int t)
{
    return (t >= 0 ? t + perPixel / 2 : t - perPixel / 2) / perPixel;
}
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}
inline QSize size(int width, int height)
{
    return QSize(toPx(width), toPx(height));
}
// Twips to device units on a paint device with the given resolution (dots per inch).
inline double toDevice(double t, int dpi)
{
    return t * dpi / perInch;
}

} // namespace twips

// "Arial" at a point size; fontconfig answers with a metric-compatible face with Hebrew glyphs.
inline QFont arialFont(double pointSize, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

namespace twips
{
// A rectangle placed by its distance from the right edge of an area areaWidth twips wide:
// the windows read right to left, so their controls are laid out from the right.
inline QRect fromRight(int areaWidth, int right, int top, int width, int height)
{
    return rect(areaWidth - right - width, top, width, height);
}
} // namespace twips
