#include "directory/EditRecordDialog.h"

#include "core/common/StoreMessages.h"
#include "core/directory/RecordChecks.h"
#include "directory/DialogLayout.h"
#include "store/Cursor.h"
#include "widgets/FieldBoxes.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>

EditRecordDialog::EditRecordDialog(Store& store, schema::Table table, int position, const Cursor* list,
                                   QWidget* parent)
    : QDialog(parent), m_position(position)
{
    const bool lines = table == schema::Table::OutsideLines;
    m_title = recorddialog::makeFrame(this, QStringLiteral("frm11EditData"),
                                      lines ? QStringLiteral("עריכת קו") : QStringLiteral("עריכת שלוחה"));

    m_numberCaption = recorddialog::makeCaption(
        this, QStringLiteral("lblNum"), lines ? QStringLiteral("קו מספר") : QStringLiteral("שלוחה"), 0);
    m_numberShown = new QLabel(this);
    m_numberShown->setObjectName(QStringLiteral("LblDataFromList"));
    m_numberShown->setGeometry(recorddialog::box(0));
    m_numberShown->setFrameShape(QFrame::Panel);
    m_numberShown->setFrameShadow(QFrame::Sunken);
    m_numberShown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A stored number is text, whatever markup it may look like.
    m_numberShown->setTextFormat(Qt::PlainText);
    m_numberShown->setFont(arialFont(12, true));

    m_nameCaption = recorddialog::makeCaption(this, QStringLiteral("lblName"), QStringLiteral("שם"), 1);
    m_nameBox = recorddialog::makeBox(this, QStringLiteral("txtName"), 1, m_nameCaption);
    m_nameLimit = new TypingLimit(20, m_nameBox);
    m_nameBox->setValidator(m_nameLimit);
    selectAllOnFocus(m_nameBox);

    m_groupCaption = recorddialog::makeCaption(this, QStringLiteral("lblGroup"), QStringLiteral("מחלקה"), 2);
    m_groupBox = recorddialog::makeBox(this, QStringLiteral("txtGroup"), 2, m_groupCaption);
    m_groupLimit = new TypingLimit(30, m_groupBox);
    m_groupBox->setValidator(m_groupLimit);
    selectAllOnFocus(m_groupBox);

    recorddialog::makeButtons(this, m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &EditRecordDialog::saveRecord);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_nameBox, m_groupBox);
    setTabOrder(m_groupBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    m_nameBox->setFocus();

    // The record at the chosen position must be the one the list showed in that row: another
    // program may have changed the file since the list was filled.
    try {
        m_cursor = std::make_unique<Cursor>(store, table);
    } catch (const StoreError& e) {
        m_loadProblem = storemessages::readFailed(e);
        m_loadFailedToRead = true;
        return;
    }
    const RecordIdentity here = m_cursor->identityAt(position);
    if (!here.isValid() || !list || list->identityAt(position) != here) {
        // Nothing was being saved yet: the user only has to choose the row again.
        m_loadProblem = storemessages::listChangedBeforeOpening();
        return;
    }
    m_cursor->moveFirst();
    m_cursor->move(position);
    m_numberShown->setText(m_cursor->field(schema::directory::Number));
    // A stored text longer than the typing limit is shown whole and kept unless shortened.
    const QString name = m_cursor->field(schema::directory::Name);
    const QString group = m_cursor->field(schema::directory::Group);
    m_nameLimit->allowLength(int(name.size()));
    m_nameBox->setText(name);
    m_groupLimit->allowLength(int(group.size()));
    m_groupBox->setText(group);
}

EditRecordDialog::~EditRecordDialog() = default;

void EditRecordDialog::saveRecord()
{
    if (!m_loadProblem.isEmpty() || !m_cursor)
        return;
    const QString name = m_nameBox->text();
    const QString group = m_groupBox->text();
    const CheckResult result = checkEditRecord(name, group);
    if (!result.passed()) {
        MessageDialog::tell(result.message);
        (result.focus == RecordBox::Group ? m_groupBox : m_nameBox)->setFocus();
        return;
    }
    QString failure;
    bool recordGone = false;
    try {
        m_cursor->update({schema::directory::Name, schema::directory::Group}, {name, group});
    } catch (const RecordChangedError& e) {
        failure = storemessages::textFor(e);
        recordGone = true;
    } catch (const StoreError& e) {
        failure = storemessages::writeFailed(e);
    }
    if (recordGone) {
        // Nothing was written: the record is no longer what the list showed.
        MessageDialog::tell(failure);
        done(ListChanged);
        return;
    }
    if (!failure.isEmpty()) {
        // Nothing was written; the dialog keeps what the user typed.
        MessageDialog::tell(failure);
        return;
    }
    done(Saved);
}
