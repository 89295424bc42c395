#pragma once
// Answers the message dialog in tests: each showing is recorded and answered by pressing its
// real OK or cancel button, or by closing it, in the order queued. Unqueued showings get OK.

#include <QList>
#include <QString>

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
    const QList<Seen>& seen() const { return m_seen; }
    QStringList texts() const;
    void clear() { m_seen.clear(); }

private:
    QList<Action> m_actions;
    QList<Seen> m_seen;
};
