/*
 * Builds the message dialog from fixed twips positions and runs it modally. Mmsg makes a new
 * dialog for each call, adjusts it when OK stands alone, and returns m_answer, which the button
 * slots set. A static hook, when set, is handed each dialog once its modal loop is running.
 */
#include "shell/common/frm42MSG.h"

#include "shell/common/PictureButton.h"
#include "shell/common/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace
{
std::function<void(frm42MSG&)>& shownHook()
{
    // A function-local static exists from its first use, whatever the order in which file statics
    // are initialised.
    static std::function<void(frm42MSG&)> hook;
    return hook;
}

const QColor darkBlue(21, 43, 127);
const QColor lightBlue(204, 223, 255);
} // namespace

void frm42MSG::setShownHook(std::function<void(frm42MSG&)> hook)
{
    shownHook() = std::move(hook);
}

frm42MSG::frm42MSG(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QApplication::applicationDisplayName());
    setFixedSize(twips::size(5085, 2115));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, darkBlue);
    setPalette(pal);

    auto* panel = new QWidget(this);
    panel->setGeometry(twips::rect(120, 120, 4845, 1875));
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, lightBlue);
    panel->setPalette(pp);

    auto* frame = new QWidget(panel);
    // Panel children are placed in dialog coordinates less the panel's 120-twip offset: the frame
    // at 375,240 lands at 255,120.
    frame->setGeometry(twips::rect(375 - 120, 240 - 120, 4335, 855));
    frame->setAutoFillBackground(true);
    frame->setPalette(pal);

    lblMSG = new QLabel(panel);
    lblMSG->setObjectName(QStringLiteral("lblMSG"));
    lblMSG->setGeometry(twips::rect(435 - 120, 300 - 120, 4215, 735));
    lblMSG->setAutoFillBackground(true);
    QPalette lp = lblMSG->palette();
    lp.setColor(QPalette::Window, Qt::white);
    lp.setColor(QPalette::WindowText, darkBlue);
    lblMSG->setPalette(lp);
    lblMSG->setFont(arialFont(12));
    lblMSG->setAlignment(Qt::AlignCenter);
    lblMSG->setWordWrap(true);

    cmdOK = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("אישור"), panel);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(2775 - 120, 1200 - 120, 1695, 615));
    // OK is the default button, so Enter presses it.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    cmdCancel = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("ביטול"), panel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips::rect(615 - 120, 1200 - 120, 1695, 615));
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frm42MSG::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frm42MSG::cmdCancel_Click);
}

void frm42MSG::cmdOK_Click()
{
    m_answer = 1;
    accept();
}

// Escape reaches QDialog::reject through here as well: the cancel button's answer.
void frm42MSG::cmdCancel_Click()
{
    m_answer = 2;
    reject();
}

int frm42MSG::Mmsg(const QString& txt, int btype)
{
    // A new dialog for every call: both buttons visible and OK in its designed place.
    frm42MSG dlg(QApplication::activeWindow());
    if (btype == 1) {
        dlg.cmdCancel->hide();
        // With cancel hidden, OK moves to 1515 twips across the panel and keeps its height.
        dlg.cmdOK->move(twips::toPx(1635 - 120), dlg.cmdOK->y());
    }
    dlg.lblMSG->setText(txt);
    QApplication::beep();
    if (shownHook()) {
        // The zero timer fires only once exec's loop runs with the dialog shown; the hook is
        // tested again because it may be cleared in between.
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (shownHook())
                shownHook()(dlg);
        });
    }
    dlg.exec();
    // m_answer starts at 2, so closing from the window frame also answers 2.
    return dlg.m_answer;
}
