#include "tests/support/MsgResponder.h"

#include "widgets/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <utility>

MsgResponder::MsgResponder()
{
    MessageDialog::setShownHook([this](MessageDialog& dlg) {
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* cancel = dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        const auto* text = dlg.findChild<QLabel*>(QStringLiteral("lblMSG"));
        m_seen.append({text->text(), cancel->isVisible(), text->contentsRect().width(), text->font()});
        if (m_whileShown)
            std::exchange(m_whileShown, {})();
        const Action a = m_actions.isEmpty() ? PressOK : m_actions.takeFirst();
        if (a == PressOK)
            ok->click();
        else if (a == PressCancel)
            cancel->click();
        else if (a == PressOpenFolder)
            dlg.findChild<QPushButton*>(QStringLiteral("cmdOpenFolder"))->click();
        else if (a == PressEnter)
            QTest::keyClick(dlg.focusWidget() ? dlg.focusWidget() : &dlg, Qt::Key_Return);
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
