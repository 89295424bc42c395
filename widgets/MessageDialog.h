#pragma once
// The program's one message box: tells the user something (OK alone) or asks before a delete
// (OK and cancel). Every showing starts from the dialog's design.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Answer { Ok, Cancel };

    // Shows text with OK alone, modally, over the active window.
    static void tell(const QString& text);
    // Shows text with OK and cancel; Ok only when OK was pressed (cancel, Escape and closing
    // the window answer Cancel). Enter presses OK, or cancel when that is the default: for a
    // question whose OK cannot be taken back lightly.
    enum class DefaultButton { Ok, Cancel };
    static Answer ask(const QString& text, DefaultButton defaultButton = DefaultButton::Ok);

    // Tells that a file was saved, naming it whole, with OK and "פתיחת התיקייה", which opens
    // the folder that holds it in the desktop's file manager.
    static void tellSaved(const QString& path);
    // A path inside a Hebrew text, kept left to right as a whole (its slashes stay between its
    // parts).
    static QString leftToRight(const QString& path);

    // Test seam: when set, called with each dialog right after it is shown, so that a test
    // can press its real buttons (found by objectName) or close it without a person.
    static void setShownHook(std::function<void(MessageDialog&)> hook);

private:
    explicit MessageDialog(QWidget* parent = nullptr);
    static Answer show(const QString& text, bool withCancel, DefaultButton defaultButton = DefaultButton::Ok,
                       const QString& folder = QString());
    void fitText();

    QWidget* m_panel;
    QWidget* m_frame;

    QLabel* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_openFolder;
    Answer m_answer = Answer::Cancel;
};
