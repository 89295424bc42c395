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
    : QDialog(parent), m_store(store), m_table(table), m_position(position)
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
    // program may have changed the store since the list was filled. Only that record is read.
    if (list)
        m_record = list->identityAt(position);
    try {
        if (!m_record.isValid() || !store.stillMatches(table, m_record)) {
            // Nothing was being saved yet: the user only has to choose the row again.
            m_loadProblem = storemessages::listChangedBeforeOpening();
            return;
        }
    } catch (const StoreError& e) {
        m_loadProblem = storemessages::readFailed(e);
        m_loadFailedToRead = true;
        return;
    }
    m_numberShown->setText(m_record.values.value(schema::directory::Number));
    // A stored text longer than the typing limit is shown whole and kept unless shortened.
    const QString name = m_record.values.value(schema::directory::Name);
    const QString group = m_record.values.value(schema::directory::Group);
    m_nameLimit->allowLength(int(name.size()));
    m_nameBox->setText(name);
    m_groupLimit->allowLength(int(group.size()));
    m_groupBox->setText(group);
}

EditRecordDialog::~EditRecordDialog() = default;

void EditRecordDialog::saveRecord()
{
    if (!m_loadProblem.isEmpty())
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
        m_store.change(m_table, m_record, {schema::directory::Name, schema::directory::Group}, {name, group});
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
