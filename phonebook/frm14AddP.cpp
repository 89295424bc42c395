/*
 * Builds the dialog that adds or edits one phone book record and writes it through its own Cursor.
 * The constructor lays out six captioned boxes and calls load, which reads gSelBookId, opens the
 * cursor and, when editing, checks the record is still the one the book's list showed before
 * copying its six fields into the boxes. exec reports a load failure or a stale entry instead of
 * opening. On OK, cmdOK_Click adds or updates from texts(), and every path there that closes the
 * dialog fills the book's list again.
 */
#include "phonebook/frm14AddP.h"

#include "core/common/StoreMessages.h"
#include "phonebook/NoteEdit.h"
#include "phonebook/frm13Book.h"
#include "store/Cursor.h"
#include "widgets/Globals.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace
{

constexpr int formWidth = 7500;
constexpr int formHeight = 6300;
constexpr schema::Table table = schema::Table::PhoneBook;

QRect fromRight(int right, int top, int width, int height)
{
    // Worked: fromRight(1800, top, 5340, 360) gives a left edge of 7500 - 1800 - 5340 = 360 twips.
    return twips::rect(formWidth - right - width, top, width, height);
}

} // namespace

frm14AddP::frm14AddP(frm13Book* book, QWidget* parent) : QDialog(parent), m_book(book)
{
    setObjectName(QStringLiteral("frm14AddP"));
    setWindowTitle(QApplication::applicationDisplayName());
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::size(formWidth, formHeight));
    setFont(arialFont(10));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The title spans the width less 240 twips on each side: 7500 - 480 = 7020.
    Label1->setGeometry(fromRight(240, 120, formWidth - 480, 420));
    Label1->setFont(arialFont(14, true));
    Label1->setAlignment(Qt::AlignCenter);

    // The plain grey panel behind the boxes.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setGeometry(fromRight(240, 660, formWidth - 480, 4440));
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, QColor(224, 224, 224));
    panel->setPalette(pp);

    static const char* const captions[fieldCount] = {"שם", "טלפון 1", "טלפון 2", "כתובת", "דוא\"ל", "הערה"};
    // Each line box adds 600, so the note's row starts at 840 + 5 * 600 = 3840 and its 1080-tall
    // box ends at 4920, inside the panel (660 to 5100).
    int top = 840;
    for (int i = 0; i < fieldCount; ++i) {
        Label2[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setGeometry(fromRight(360, top, 1320, 360));
        Label2[i]->setFont(arialFont(10, true));
        Label2[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QWidget* box;
        // Fields 0 to 4 are single lines of at most 40 characters; field 5, the note, is a
        // NoteEdit capped at 140.
        if (i < 5) {
            Text1[i] = new QLineEdit(this);
            Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
            Text1[i]->setMaxLength(lineLength);
            Text1[i]->setGeometry(fromRight(1800, top, 5340, 360));
            box = Text1[i];
            top += 600;
        } else {
            Text1Note = new NoteEdit(noteLength, this);
            Text1Note->setObjectName(QStringLiteral("Text1_5"));
            Text1Note->setGeometry(fromRight(1800, top, 5340, 1080));
            box = Text1Note;
        }
        box->setAccessibleName(Label2[i]->text());
        Label2[i]->setBuddy(box);
        // Every box's events pass through eventFilter, which selects its text on focus.
        box->installEventFilter(this);
    }
    for (int i = 0; i + 1 < 5; ++i)
        setTabOrder(Text1[i], Text1[i + 1]);
    setTabOrder(Text1[4], Text1Note);

    cmdOK = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("אישור"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(fromRight(1200, 5280, 1695, 615));
    cmdOK->setToolTip(QStringLiteral("אישור"));
    cmdQuit = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("ביטול"), this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    // Worked: the right offset 7500 - 1200 - 1695 = 4605 puts Cancel's left edge at 1200, so the
    // two buttons sit 1200 twips in from opposite sides.
    cmdQuit->setGeometry(fromRight(formWidth - 1200 - 1695, 5280, 1695, 615));
    cmdQuit->setToolTip(QStringLiteral("ביטול"));
    setTabOrder(Text1Note, cmdOK);
    setTabOrder(cmdOK, cmdQuit);
    connect(cmdOK, &QPushButton::clicked, this, &frm14AddP::cmdOK_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frm14AddP::cmdQuit_Click);

    // load writes into the title and boxes, so it must run after they exist.
    load();
    Text1[0]->setFocus();
}

// Unloading releases the dialog's cursor.
frm14AddP::~frm14AddP() = default;

void frm14AddP::load()
{
    // gSelBookId is read only here; changing it later does not affect this dialog.
    m_position = gSelBookId;
    try {
        if (!gDB)
            throw StoreError(QStringLiteral("The store is not open."));
        m_cursor = std::make_unique<Cursor>(*gDB, table);
    } catch (const StoreError& e) {
        // m_cursor stays null; exec reports the message and refuses to open.
        m_loadError = e.text();
        return;
    }
    if (m_position < 0) {
        // Any negative value means adding and is held as -1.
        m_position = -1;
        Label1->setText(QStringLiteral("הוספת שם חדש"));
        return;
    }
    Label1->setText(QStringLiteral("עריכת שם קיים"));
    // The record at this position must be the one the book's entry stood for; another
    // program may have changed the table since the book's fill.
    const Cursor* shown = m_book ? m_book->cursor() : nullptr;
    const RecordIdentity here = m_cursor->identityAt(m_position);
    // A record missing at this position, or one whose identity differs from the book's cursor at
    // the same position, marks the entry stale. Without a book only the first test applies.
    if (!here.isValid() || (shown && shown->identityAt(m_position) != here)) {
        m_stale = true;
        return;
    }
    m_cursor->moveFirst();
    m_cursor->move(m_position);
    const QStringList values = m_cursor->record();
    for (int i = 0; i < fieldCount; ++i) {
        // Fields the record lacks leave their boxes empty.
        const QString v = i < values.size() ? values.at(i) : QString();
        if (i < 5)
            Text1[i]->setText(v);
        else
            Text1Note->setText(v);
    }
}

int frm14AddP::exec()
{
    if (!m_loadError.isEmpty()) {
        MessageDialog::tell(m_loadError);
        return QDialog::Rejected;
    }
    if (m_stale) {
        MessageDialog::tell(storemessages::listChanged());
        // The book is filled again so the user chooses from the records as they are now.
        if (m_book)
            m_book->Fill_listB();
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

QStringList frm14AddP::texts() const
{
    QStringList t;
    for (QLineEdit* box : Text1)
        t << box->text();
    t << Text1Note->text();
    return t;
}

bool frm14AddP::eventFilter(QObject* watched, QEvent* event)
{
    // Whenever a box gets the focus its whole text is selected, also after a mouse click
    // has placed the caret.
    if (event->type() == QEvent::FocusIn) {
        // A zero-delay timer runs selectAll after the focus and mouse press are handled; selecting
        // at once would be undone by the click's caret placement.
        if (auto* line = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        else if (watched == Text1Note)
            QTimer::singleShot(0, Text1Note, &QPlainTextEdit::selectAll);
    }
    // The event is not consumed, so the box still takes the focus.
    return QDialog::eventFilter(watched, event);
}

void frm14AddP::cmdOK_Click()
{
    const QStringList values = texts();
    // An empty name writes nothing, yet the list is still filled again and the dialog accepted
    // below.
    if (!values.at(0).isEmpty()) {
        try {
            if (m_position < 0) {
                m_cursor->addNew(values);
            } else {
                // The record is reached again by position, then all six fields are updated in
                // field order.
                m_cursor->moveFirst();
                m_cursor->move(m_position);
                m_cursor->update({0, 1, 2, 3, 4, 5}, values);
            }
        } catch (const RecordChangedError& e) {
            // The entry was changed or removed by another program: nothing was written.
            MessageDialog::tell(storemessages::textFor(e));
            if (m_book)
                m_book->Fill_listB();
            // After the refill the dialog closes as rejected; nothing was written.
            reject();
            return;
        } catch (const StoreError& e) {
            // The store refused the write: the dialog stays open with what the user typed.
            MessageDialog::tell(e.text());
            // Returning without accept keeps the dialog open with the typed text.
            return;
        }
    }
    // Fill_listB leaves nothing chosen in the book's list.
    if (m_book)
        m_book->Fill_listB();
    accept();
}

void frm14AddP::cmdQuit_Click()
{
    reject();
}
