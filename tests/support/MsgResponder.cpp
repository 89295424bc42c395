#include "tests/support/MsgResponder.h"

#include "shell/common/frm42MSG.h"

#include <QLabel>
#include <QPushButton>

MsgResponder::MsgResponder()
{
    frm42MSG::setShownHook([this](frm42MSG& dlg) {
        m_seen.append({dlg.lblMSG->text(), dlg.cmdCancel->isVisible()});
        const Action a = m_actions.isEmpty() ? PressOK : m_actions.takeFirst();
        if (a == PressOK)
            dlg.cmdOK->click();
        else if (a == PressCancel)
            dlg.cmdCancel->click();
        else
            dlg.close();
    });
}

MsgResponder::~MsgResponder()
{
    frm42MSG::setShownHook({});
}

QStringList MsgResponder::texts() const
{
    QStringList t;
    for (const Seen& s : m_seen)
        t << s.text;
    return t;
}
