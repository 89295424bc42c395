#pragma once
// Adds an extension or an outside line (by gListKind) to the directory.

#include <QDialog>
#include <memory>

class Cursor;
class Frm09UpDate;
class QLabel;
class QLineEdit;
class PictureButton;

class frm10AddData : public QDialog
{
    Q_OBJECT
public:
    // owner is the directory window whose list is filled again after a save.
    explicit frm10AddData(Frm09UpDate* owner);
    ~frm10AddData() override;

    QLabel* lblKoteret;
    QLabel* lblNum;
    QLineEdit* txtInput;
    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblGroup;
    QLineEdit* txtGroup;
    PictureButton* cmdOK;
    PictureButton* cmdQuit;

    void cmdOK_Click();
    void cmdQuit_Click();

private:
    Frm09UpDate* m_owner;
    std::unique_ptr<Cursor> m_cursor;
};
