#pragma once
// Answers the message dialog in tests: each showing is recorded and answered by pressing its
// real OK or cancel button, or by closing it, in the order queued. Unqueued showings get OK.

#include <QList>
#include <QString>
#include <functional>

class MsgResponder
{
public:
    enum Action { PressOK, PressCancel, CloseWindow };
    struct Seen {
        QString text;
        bool cancelVisible;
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
