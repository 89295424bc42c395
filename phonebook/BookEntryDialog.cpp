#include "phonebook/BookEntryDialog.h"

#include "core/common/StoreMessages.h"
#include "phonebook/NoteEdit.h"
#include "widgets/FieldBoxes.h"
#include "widgets/MessageDialog.h"
#include "widgets/Palette.h"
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
// The note has its own box of several lines, after the one-line boxes.
constexpr int noteField = schema::phonebook::Note;
static_assert(noteField == schema::phonebook::FieldCount - 1);

QRect fromRight(int right, int top, int width, int height)
{
    return twips::fromRight(formWidth, right, top, width, height);
}

} // namespace

BookEntryDialog::BookEntryDialog(Store& store, QWidget* parent) : QDialog(parent), m_store(store)
{
    buildControls();
    loadEntry(RecordIdentity());
    m_lineBoxes[schema::phonebook::Name]->setFocus();
}

BookEntryDialog::BookEntryDialog(Store& store, int position, const RecordIdentity& shown, QWidget* parent)
    : QDialog(parent), m_store(store), m_position(position)
{
    buildControls();
    loadEntry(shown);
    m_lineBoxes[schema::phonebook::Name]->setFocus();
}

BookEntryDialog::~BookEntryDialog() = default;

void BookEntryDialog::buildControls()
{
    setObjectName(QStringLiteral("frm14AddP"));
    setWindowTitle(QApplication::applicationDisplayName());
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::size(formWidth, formHeight));
    setFont(arialFont(10));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setGeometry(fromRight(240, 120, formWidth - 480, 420));
    m_title->setFont(arialFont(14, true));
    m_title->setAlignment(Qt::AlignCenter);

    // The plain grey panel behind the boxes.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setGeometry(fromRight(240, 660, formWidth - 480, 4440));
    palette::setBackground(panel, QColor(224, 224, 224));

    static const char* const captions[schema::phonebook::FieldCount] = {"שם",    "טלפון 1", "טלפון 2",
                                                                        "כתובת", "דוא\"ל",  "הערה"};
    int top = 840;
    for (int i = 0; i < schema::phonebook::FieldCount; ++i) {
        m_captions[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_captions[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        m_captions[i]->setGeometry(fromRight(360, top, 1320, 360));
        m_captions[i]->setFont(arialFont(10, true));
        m_captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QWidget* box;
        if (i != noteField) {
            m_lineBoxes[i] = new QLineEdit(this);
            m_lineBoxes[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
            // The limit binds typing and pasting only: a longer stored text is shown whole.
            m_lineLimits[i] = new TypingLimit(lineLength, m_lineBoxes[i]);
            m_lineBoxes[i]->setValidator(m_lineLimits[i]);
            m_lineBoxes[i]->setGeometry(fromRight(1800, top, 5340, 360));
            box = m_lineBoxes[i];
            top += 600;
        } else {
            m_noteBox = new NoteEdit(noteLength, this);
            m_noteBox->setObjectName(QStringLiteral("Text1_5"));
            m_noteBox->setGeometry(fromRight(1800, top, 5340, 1080));
            box = m_noteBox;
        }
        box->setAccessibleName(m_captions[i]->text());
        m_captions[i]->setBuddy(box);
        box->installEventFilter(this);
    }
    for (int i = 0; i + 1 < lineCount; ++i)
        setTabOrder(m_lineBoxes[i], m_lineBoxes[i + 1]);
    setTabOrder(m_lineBoxes[lineCount - 1], m_noteBox);

    m_okButton = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("אישור"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setGeometry(fromRight(1200, 5280, 1695, 615));
    m_okButton->setToolTip(QStringLiteral("אישור"));
    // Enter in a text box of one line acts on OK; on a focused button it acts on that button.
    m_okButton->setDefault(true);
    m_cancelButton = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("ביטול"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdQuit"));
    m_cancelButton->setGeometry(fromRight(formWidth - 1200 - 1695, 5280, 1695, 615));
    m_cancelButton->setToolTip(QStringLiteral("ביטול"));
    setTabOrder(m_noteBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &BookEntryDialog::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void BookEntryDialog::loadEntry(const RecordIdentity& shown)
{
    if (m_position < 0) {
        m_position = -1;
        m_title->setText(QStringLiteral("הוספת שם חדש"));
        return;
    }
    m_title->setText(QStringLiteral("עריכת שם קיים"));
    // The entry must still be the record the book's list showed; another program may have
    // changed the table since the book's fill. Only that record is read.
    try {
        if (!shown.isValid() || !m_store.stillMatches(table, shown)) {
            m_stale = true;
            return;
        }
    } catch (const StoreError& e) {
        m_loadError = storemessages::textFor(e);
        return;
    }
    m_record = shown;
    const QStringList& values = shown.values;
    for (int i = 0; i < schema::phonebook::FieldCount; ++i) {
        const QString v = values.value(i);
        if (i != noteField) {
            m_lineLimits[i]->allowLength(int(v.size()));
            m_lineBoxes[i]->setText(v);
        } else {
            m_noteBox->setText(v);
        }
    }
    m_storedValues = values;
    m_shownValues = enteredValues();
}

BookEntryDialog::Outcome BookEntryDialog::run()
{
    if (!m_loadError.isEmpty()) {
        MessageDialog::tell(m_loadError);
        return Outcome::NotOpened;
    }
    if (m_stale) {
        MessageDialog::tell(storemessages::listChanged());
        return Outcome::ListChanged;
    }
    m_outcome = Outcome::Cancelled;
    exec();
    return m_outcome;
}

QStringList BookEntryDialog::enteredValues() const
{
    QStringList values;
    for (int i = 0; i < schema::phonebook::FieldCount; ++i)
        values << (i != noteField ? m_lineBoxes[i]->text() : m_noteBox->text());
    return values;
}

bool BookEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Whenever a box gets the focus its whole text is selected, also after a mouse click
    // has placed the caret.
    if (event->type() == QEvent::FocusIn) {
        if (auto* line = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        else if (watched == m_noteBox)
            QTimer::singleShot(0, m_noteBox, &QPlainTextEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

QStringList BookEntryDialog::valuesToWrite() const
{
    QStringList values = enteredValues();
    // A field the user left as it was shown is written back as it was stored, whole.
    for (int i = 0; i < m_shownValues.size() && i < values.size(); ++i) {
        if (values.at(i) == m_shownValues.at(i))
            values[i] = m_storedValues.value(i);
    }
    return values;
}

void BookEntryDialog::save()
{
    const QStringList values = valuesToWrite();
    if (values.at(schema::phonebook::Name).trimmed().isEmpty()) {
        // Nothing is written and nothing typed is lost: the user adds the name.
        MessageDialog::tell(QStringLiteral("יש למלא שם"));
        m_lineBoxes[schema::phonebook::Name]->setFocus();
        return;
    }
    try {
        if (m_position < 0) {
            m_store.insert(table, values);
        } else {
            QList<int> fields;
            for (int i = 0; i < schema::phonebook::FieldCount; ++i)
                fields << i;
            m_store.change(table, m_record, fields, values);
        }
    } catch (const RecordChangedError& e) {
        // The entry was changed or removed by another program: nothing was written.
        MessageDialog::tell(storemessages::textFor(e));
        m_outcome = Outcome::ListChanged;
        reject();
        return;
    } catch (const StoreError& e) {
        // The store refused the write: the dialog stays open with what the user typed.
        MessageDialog::tell(storemessages::writeFailed(e));
        return;
    }
    m_savedValues = values;
    m_outcome = Outcome::Saved;
    accept();
}
