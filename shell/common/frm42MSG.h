#pragma once
// The program's one message box: tells the user something (OK alone) or asks before a delete
// (OK and cancel). Every showing starts from the dialog's design.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class frm42MSG : public QDialog
{
    Q_OBJECT
public:
    // Shows txt modally; btype 1 shows OK alone, anything else OK and cancel.
    // Returns 1 when OK was pressed during this showing, else 2.
    static int Mmsg(const QString& txt, int btype);

    // Test seam: when set, called with each dialog right after it is shown, so that a test
    // can press its real buttons or close it without a person.
    static void setShownHook(std::function<void(frm42MSG&)> hook);

    QLabel* lblMSG;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    int answer() const { return m_answer; }

private:
    explicit frm42MSG(QWidget* parent = nullptr);
    void cmdOK_Click();
    void cmdCancel_Click();

    int m_answer = 2;
};
