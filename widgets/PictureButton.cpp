/*
 * A push button whose picture is drawn as an icon that grows with the button.
 */
#include "widgets/PictureButton.h"

#include "widgets/SvgIcon.h"

PictureButton::PictureButton(const QString& picture, const QString& accessibleName, QWidget* parent)
    : QPushButton(parent)
{
    setAccessibleName(accessibleName);
    setPicture(picture);
}

void PictureButton::setPicture(const QString& picture)
{
    m_picture = picture;
    setIcon(svgicon::fromFile(picture));
}

void PictureButton::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    // Six pixels stay free on each side, with at least 8: a 40 by 30 button gets an 18-pixel icon.
    const int side = std::max(8, std::min(width(), height()) - 12);
    setIconSize(QSize(side, side));
}
