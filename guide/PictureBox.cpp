/*
 * Draws a resource SVG stretched to fill the widget, loading it on the first paint.
 */
#include "guide/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(const QString& picture, QWidget* parent) : QWidget(parent), m_picture(picture) {}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (!m_picture.isEmpty()) {
        m_svg.load(m_picture);
        m_svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
        // Cleared so later paints skip the reload.
        m_picture.clear();
    }
    QPainter p(this);
    m_svg.render(&p, QRectF(rect()));
}
