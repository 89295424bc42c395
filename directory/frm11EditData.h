#pragma once
// Changes the name and department of the directory record at position gSelNumber of the list
// shown (gListKind). The number is shown and cannot be changed.

#include <QDialog>
#include <memory>

class Cursor;
class Frm09UpDate;
class QLabel;
class QLineEdit;
class PictureButton;
class TypingLimit;

class frm11EditData : public QDialog
{
    Q_OBJECT
public:
    // owner is the directory window whose chosen row is edited and whose list is filled
    // again after a save.
    explicit frm11EditData(Frm09UpDate* owner);
    ~frm11EditData() override;

    // Empty when the dialog holds the record of the chosen row; otherwise the text to tell the
    // user (the list changed meanwhile, or the store's own error), and the dialog must not be
    // shown.
    QString loadProblem() const { return m_loadProblem; }

    QLabel* lblKoteret;
    QLabel* lblNum;
    QLabel* LblDataFromList;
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
    QString m_loadProblem;
    TypingLimit* m_nameLimit;
    TypingLimit* m_groupLimit;
};
