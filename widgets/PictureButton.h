#pragma once
// A button that shows a picture; its tooltip, when it has one, is also its accessible name.

#include <QPushButton>

class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    PictureButton(const QString& picture, const QString& accessibleName, QWidget* parent = nullptr);
    void setPicture(const QString& picture);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_picture;
};
