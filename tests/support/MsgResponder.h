#pragma once
// Answers the message dialog in tests: each showing is recorded and answered by pressing its
// real OK or cancel button, by Enter, or by closing it, in the order queued. Unqueued showings
// get OK.

#include <QFont>
#include <QList>
#include <QString>
#include <functional>

class MsgResponder
{
public:
    // PressEnter presses the Enter key where the dialog's keyboard focus is, as a hurried user
    // would: the answer is that of the button Enter reaches.
    enum Action { PressOK, PressCancel, CloseWindow, PressEnter, PressOpenFolder };
    struct Seen {
        QString text;
        bool cancelVisible;
        int textWidth; // the width the text has on screen
        QFont font;
    };

    MsgResponder();
    ~MsgResponder();

    void queue(Action a) { m_actions.append(a); }
    // Runs once, while the next dialog is shown, before it is answered: what happens elsewhere
    // while the user reads the question.
    void whileShown(std::function<void()> action) { m_whileShown = std::move(action); }
    const QList<Seen>& seen() const { return m_seen; }
    QStringList texts() const;
    void clear() { m_seen.clear(); }

private:
    QList<Action> m_actions;
    QList<Seen> m_seen;
    std::function<void()> m_whileShown;
};
