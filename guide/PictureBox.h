#pragma once
// A picture from the resources, stretched over the whole widget.

#include <QSvgRenderer>
#include <QWidget>

class PictureBox : public QWidget
{
public:
    PictureBox(const QString& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSvgRenderer m_svg;
};
