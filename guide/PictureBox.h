#pragma once
// A picture from the resources, stretched over the whole widget. The picture is read when it
// is first drawn, so that a panel not yet shown costs nothing at start.

#include <QSvgRenderer>
#include <QWidget>

class PictureBox : public QWidget
{
public:
    PictureBox(const QString& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_picture;
    QSvgRenderer m_svg;
};
