/*
 * Builds the add-record dialog from the recorddialog layout helpers and stores a new extension or
 * outside line. The constructor picks the title, number caption and default group text according
 * to whether the table is OutsideLines, and caps the three boxes' lengths. OK runs saveRecord,
 * which validates the texts with checkAddRecord and then inserts with a second uniqueness check
 * inside the store. On success it keeps the number and accepts. A store failure or a failed check
 * shows a message and leaves the dialog open with the texts in place.
 */
#include "directory/AddRecordDialog.h"

#include "core/common/StoreMessages.h"
#include "core/directory/RecordChecks.h"
#include "directory/DialogLayout.h"
#include "store/Store.h"
#include "widgets/FieldBoxes.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>

AddRecordDialog::AddRecordDialog(Store& store, schema::Table table, QWidget* parent)
    : QDialog(parent), m_store(store), m_table(table)
{
    // Any table other than OutsideLines gets the extension texts here.
    const bool lines = table == schema::Table::OutsideLines;
    m_title = recorddialog::makeFrame(this, QStringLiteral("frm10AddData"),
                                      lines ? QStringLiteral("הוספת קו") : QStringLiteral("הוספת שלוחה"));

    m_numberCaption = recorddialog::makeCaption(
        this, QStringLiteral("lblNum"), lines ? QStringLiteral("מספר קו") : QStringLiteral("שלוחה"), 0);
    m_numberBox = recorddialog::makeBox(this, QStringLiteral("txtInput"), 0, m_numberCaption);
    limitLength(m_numberBox, 8);

    m_nameCaption = recorddialog::makeCaption(this, QStringLiteral("lblName"), QStringLiteral("שם"), 1);
    m_nameBox = recorddialog::makeBox(this, QStringLiteral("txtName"), 1, m_nameCaption);
    limitLength(m_nameBox, 30);

    m_groupCaption = recorddialog::makeCaption(this, QStringLiteral("lblGroup"), QStringLiteral("מחלקה"), 2);
    m_groupBox = recorddialog::makeBox(this, QStringLiteral("txtGroup"), 2, m_groupCaption);
    limitLength(m_groupBox, 30);
    m_groupBox->setText(lines ? QStringLiteral("קו בזק") : QStringLiteral("כללי"));
    selectAllOnFocus(m_groupBox);

    recorddialog::makeButtons(this, m_okButton, m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &AddRecordDialog::saveRecord);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Each call links one pair, giving the chain number, name, group, OK, cancel.
    setTabOrder(m_numberBox, m_nameBox);
    setTabOrder(m_nameBox, m_groupBox);
    setTabOrder(m_groupBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    m_numberBox->setFocus();
}

AddRecordDialog::~AddRecordDialog() = default;

void AddRecordDialog::saveRecord()
{
    const QString number = m_numberBox->text();
    const QString name = m_nameBox->text();
    const QString group = m_groupBox->text();
    CheckResult result;
    QString failure;
    try {
        namespace field = schema::directory;
        result = checkAddRecord(number, name, group,
                                [&](const QString& n) { return m_store.containsNumber(m_table, n); });
        if (result.passed()) {
            QStringList values(field::FieldCount);
            values[field::Number] = number;
            values[field::Name] = name;
            values[field::Group] = group;
            // The number is checked again inside the write, in case another program took it
            // since the check above.
            if (!m_store.insertUnique(m_table, values, field::Number))
                result = numberTakenResult();
        }
    } catch (const StoreError& e) {
        failure = storemessages::writeFailed(e);
    }
    if (!failure.isEmpty()) {
        // Nothing was written; the user's texts stay for another try.
        MessageDialog::tell(failure);
        return;
    }
    if (!result.passed()) {
        MessageDialog::tell(result.message);
        // The failed check names the box to return to. Any value other than Name or Group falls
        // back to the number box.
        QLineEdit* box = result.focus == RecordBox::Name    ? m_nameBox
                         : result.focus == RecordBox::Group ? m_groupBox
                                                            : m_numberBox;
        box->setFocus();
        if (result.selectAll)
            box->selectAll();
        return;
    }
    // addedNumber is set only on this path, just before accept, so it is meaningful only after
    // Accepted.
    m_addedNumber = number;
    accept();
}
