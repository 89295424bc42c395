/*
 * Builds the program's modal message box from fixed twip positions, grows it to fit each text and
 * runs it. Every public call goes through show, which makes a fresh dialog, hides or swaps buttons
 * for the kind of message, lets fitText widen and heighten it, and returns the answer set by the
 * button that closed it. A process-wide hook, when set, is called once the dialog is running.
 */
#include "widgets/MessageDialog.h"

#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace
{
std::function<void(MessageDialog&)>& shownHook()
{
    static std::function<void(MessageDialog&)> hook;
    return hook;
}

const QColor darkBlue(21, 43, 127);
const QColor lightBlue(204, 223, 255);
} // namespace

void MessageDialog::setShownHook(std::function<void(MessageDialog&)> hook)
{
    shownHook() = std::move(hook);
}

MessageDialog::MessageDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm42MSG"));
    setWindowTitle(QApplication::applicationDisplayName());
    setFixedSize(twips::size(5085, 2115));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, darkBlue);
    setPalette(pal);

    auto* panel = m_panel = new QWidget(this);
    panel->setGeometry(twips::rect(120, 120, 4845, 1875));
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, lightBlue);
    panel->setPalette(pp);

    auto* frame = m_frame = new QWidget(panel);
    // The panel sits at 120 twips in the dialog, so its children take their designed dialog
    // positions less 120: the frame's 375, 240 becomes 255, 120 within the panel.
    frame->setGeometry(twips::rect(375 - 120, 240 - 120, 4335, 855));
    frame->setAutoFillBackground(true);
    frame->setPalette(pal);

    m_text = new QLabel(panel);
    m_text->setObjectName(QStringLiteral("lblMSG"));
    m_text->setGeometry(twips::rect(435 - 120, 300 - 120, 4215, 735));
    m_text->setAutoFillBackground(true);
    QPalette lp = m_text->palette();
    lp.setColor(QPalette::Window, Qt::white);
    lp.setColor(QPalette::WindowText, darkBlue);
    m_text->setPalette(lp);
    m_text->setFont(arialFont(12));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    // Messages carry stored texts (a name in a question): shown as they are, never as markup.
    m_text->setTextFormat(Qt::PlainText);

    m_ok = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("אישור"), panel);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(twips::rect(2775 - 120, 1200 - 120, 1695, 615));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    m_cancel = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("ביטול"), panel);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twips::rect(615 - 120, 1200 - 120, 1695, 615));
    // Enter acts on the button that has the focus: on cancel it cancels.
    m_cancel->setAutoDefault(true);

    m_openFolder = new QPushButton(QStringLiteral("פתיחת התיקייה"), panel);
    m_openFolder->setObjectName(QStringLiteral("cmdOpenFolder"));
    m_openFolder->setGeometry(m_cancel->geometry());
    m_openFolder->setFont(arialFont(10));
    m_openFolder->setAutoDefault(true);
    m_openFolder->hide();

    // m_answer starts as Cancel, so only this button and the folder button set in show yield Ok.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Ok;
        accept();
    });
    // Escape and closing the window reach QDialog::reject as well: the cancel button's answer.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Cancel;
        reject();
    });
}

void MessageDialog::fitText()
{
    // A word longer than the frame's width (a file's path) makes the dialog wider, as far as
    // the screen allows, so that it is shown whole on one line instead of broken apart.
    const QFontMetrics metrics(m_text->font());
    // Each word is measured on its own: word wrap breaks only at spaces, so the widest word sets
    // the narrowest label that shows every word whole.
    int widest = 0;
    for (const QString& line : m_text->text().split(QLatin1Char('\n')))
        for (const QString& word : line.split(QLatin1Char(' ')))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, room is 0 and the dialog never widens; 40 pixels stay free at the screen's
    // edge.
    const int room = screen ? screen->availableGeometry().width() - width() - 40 : 0;
    // Two average characters leave a margin. For a 500-pixel word, 8-pixel characters and a
    // 300-pixel label, wider is 500 + 16 - 300 = 216, unless the screen has less room.
    const int wider = std::min(widest + 2 * metrics.averageCharWidth() - m_text->width(), room);
    if (wider > 0) {
        for (QWidget* w : {static_cast<QWidget*>(m_text), m_frame, m_panel})
            w->resize(w->width() + wider, w->height());
        for (QWidget* w : {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel),
                           static_cast<QWidget*>(m_openFolder)})
            w->move(w->x() + wider / 2, w->y());
        setFixedSize(width() + wider, height());
    }

    // A text longer than the frame's lines makes the dialog taller: a message is never cut.
    const int extra = m_text->heightForWidth(m_text->width()) - m_text->height();
    // Measured after any widening, so the height is for the final width; a text that already fits
    // gives extra of zero or less and nothing changes.
    if (extra <= 0)
        return;
    m_text->resize(m_text->width(), m_text->height() + extra);
    for (QWidget* w : {m_frame, m_panel})
        w->resize(w->width(), w->height() + extra);
    for (QWidget* w :
         {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_openFolder)})
        w->move(w->x(), w->y() + extra);
    setFixedSize(width(), height() + extra);
}

void MessageDialog::tell(const QString& text)
{
    show(text, false);
}

MessageDialog::Answer MessageDialog::ask(const QString& text, DefaultButton defaultButton)
{
    return show(text, true, defaultButton);
}

void MessageDialog::tellSaved(const QString& path)
{
    show(QStringLiteral("הקובץ נשמר:\n") + leftToRight(path), false, DefaultButton::Ok,
         QFileInfo(path).absolutePath());
}

QString MessageDialog::leftToRight(const QString& path)
{
    // U+2066 and U+2069 are the Unicode left-to-right isolate and pop directional isolate marks,
    // so the path inside is laid out on its own, unaffected by the Hebrew around it.
    return QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
}

MessageDialog::Answer MessageDialog::show(const QString& text, bool withCancel, DefaultButton defaultButton,
                                          const QString& folder)
{
    // A new dialog for every call: both buttons visible and OK in its designed place.
    MessageDialog dlg(QApplication::activeWindow());
    if (!folder.isEmpty()) {
        // The cancel button's place holds the folder's button.
        dlg.m_cancel->hide();
        dlg.m_openFolder->show();
        // Captures dlg by reference; the connection's context object is dlg, so the connection
        // goes with the dialog.
        connect(dlg.m_openFolder, &QPushButton::clicked, &dlg, [&dlg, folder] {
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
            dlg.m_answer = Answer::Ok;
            dlg.accept();
        });
    } else if (!withCancel) {
        dlg.m_cancel->hide();
        // OK alone moves to its single-button place, again in panel coordinates (1635 - 120
        // twips).
        dlg.m_ok->move(twips::toPx(1635 - 120), dlg.m_ok->y());
    }
    // Only with cancel shown; the focus puts Enter on cancel as well, since cancel is
    // auto-default.
    if (withCancel && defaultButton == DefaultButton::Cancel) {
        dlg.m_ok->setDefault(false);
        dlg.m_cancel->setDefault(true);
        dlg.m_cancel->setFocus();
    }
    dlg.m_text->setText(text);
    dlg.fitText();
    QApplication::beep();
    if (shownHook()) {
        // A zero timer fires only once exec has started the dialog's own event loop, so the hook
        // gets a shown dialog; the hook is checked again in case it was cleared meanwhile.
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (shownHook())
                shownHook()(dlg);
        });
    }
    dlg.exec();
    return dlg.m_answer;
}
