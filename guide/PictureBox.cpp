#include "guide/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(const QString& picture, QWidget* parent) : QWidget(parent), m_svg(picture)
{
    m_svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_svg.render(&p, QRectF(rect()));
}
