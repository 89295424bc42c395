#pragma once
// Palette helpers: the colours of a widget's text and background.

#include <QColor>
#include <QWidget>

namespace palette
{

// Sets the colour of the widget's text (window text and text roles).
inline void setTextColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

// Fills the widget's background with a colour.
inline void setBackground(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace palette
