#include "tests/support/MsgResponder.h"

#include "widgets/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

MsgResponder::MsgResponder()
{
    MessageDialog::setShownHook([this](MessageDialog& dlg) {
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* cancel = dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        m_seen.append({dlg.findChild<QLabel*>(QStringLiteral("lblMSG"))->text(), cancel->isVisible()});
        if (m_whileShown)
            std::exchange(m_whileShown, {})();
        const Action a = m_actions.isEmpty() ? PressOK : m_actions.takeFirst();
        if (a == PressOK)
            ok->click();
        else if (a == PressCancel)
            cancel->click();
        else
            dlg.close();
    });
}

MsgResponder::~MsgResponder()
{
    MessageDialog::setShownHook({});
}

QStringList MsgResponder::texts() const
{
    QStringList t;
    for (const Seen& s : m_seen)
        t << s.text;
    return t;
}
