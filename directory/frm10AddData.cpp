/*
 * Adds a record with a number, a name and a department to the table picked by gListKind (1 means
 * outside lines, anything else extensions). The constructor builds the boxes and tries to open a
 * cursor on that table, quietly leaving it null on failure. cmdOK_Click reopens the cursor if
 * needed, runs checkAddRecord with a number lookup on that cursor, and writes with addNewUnique.
 * After a successful write it fills the owner's grid again and accepts. A store error or a failed
 * check keeps the dialog open with the typed texts.
 */
#include "directory/frm10AddData.h"

#include "core/common/StoreMessages.h"
#include "core/directory/DirectoryListing.h"
#include "core/directory/RecordChecks.h"
#include "directory/DialogLayout.h"
#include "directory/Frm09UpDate.h"
#include "store/Cursor.h"
#include "widgets/FieldBoxes.h"
#include "widgets/Globals.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>

frm10AddData::frm10AddData(Frm09UpDate* owner) : QDialog(owner), m_owner(owner)
{
    const bool lines = gListKind == 1;
    lblKoteret = recorddialog::makeFrame(this, QStringLiteral("frm10AddData"),
                                         lines ? QStringLiteral("הוספת קו") : QStringLiteral("הוספת שלוחה"));

    lblNum = recorddialog::makeCaption(this, QStringLiteral("lblNum"),
                                       lines ? QStringLiteral("מספר קו") : QStringLiteral("שלוחה"), 0);
    txtInput = recorddialog::makeBox(this, QStringLiteral("txtInput"), 0, lblNum);
    txtInput->setMaxLength(8);

    lblName = recorddialog::makeCaption(this, QStringLiteral("lblName"), QStringLiteral("שם"), 1);
    txtName = recorddialog::makeBox(this, QStringLiteral("txtName"), 1, lblName);
    txtName->setMaxLength(30);

    lblGroup = recorddialog::makeCaption(this, QStringLiteral("lblGroup"), QStringLiteral("מחלקה"), 2);
    txtGroup = recorddialog::makeBox(this, QStringLiteral("txtGroup"), 2, lblGroup);
    txtGroup->setMaxLength(30);
    // The default department depends on the list kind, and select-all on focus lets typing replace
    // it at once.
    txtGroup->setText(lines ? QStringLiteral("קו בזק") : QStringLiteral("כללי"));
    selectAllOnFocus(txtGroup);

    recorddialog::makeButtons(this, cmdOK, cmdQuit);
    connect(cmdOK, &QPushButton::clicked, this, &frm10AddData::cmdOK_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frm10AddData::cmdQuit_Click);

    setTabOrder(txtInput, txtName);
    setTabOrder(txtName, txtGroup);
    setTabOrder(txtGroup, cmdOK);
    setTabOrder(cmdOK, cmdQuit);
    txtInput->setFocus();

    // On failure m_cursor stays null, and cmdOK_Click opens it again.
    try {
        if (gDB)
            m_cursor = std::make_unique<Cursor>(*gDB, listing::tableFor(gListKind));
    } catch (const StoreError&) {
        // Opened again on OK, which then tells the user what the store answers.
    }
}

frm10AddData::~frm10AddData() = default;

void frm10AddData::cmdQuit_Click()
{
    reject();
}

void frm10AddData::cmdOK_Click()
{
    const QString number = txtInput->text();
    const QString name = txtName->text();
    const QString group = txtGroup->text();
    CheckResult result;
    QString failure;
    try {
        // The cursor is null if the constructor could not open it. A null gDB is raised as a
        // StoreError so that it reaches the same message path as any other store failure.
        if (!m_cursor) {
            if (!gDB)
                throw StoreError(QStringLiteral("The store is not open."));
            m_cursor = std::make_unique<Cursor>(*gDB, listing::tableFor(gListKind));
        }
        namespace field = schema::directory;
        // The lambda tells checkAddRecord whether the number is already in the table. The result
        // names the box to focus when a check fails.
        result = checkAddRecord(number, name, group,
                                [&](const QString& n) { return m_cursor->fileHasText(field::Number, n); });
        if (result.passed()) {
            // The list is sized to FieldCount, so any field not set here is written as an empty
            // string.
            QStringList values(field::FieldCount);
            values[field::Number] = number;
            values[field::Name] = name;
            values[field::Group] = group;
            // The number is checked again inside the write, in case another program took it
            // since the check above.
            if (!m_cursor->addNewUnique(values, field::Number))
                result = numberTakenResult();
        }
    } catch (const StoreError& e) {
        failure = storemessages::textFor(e);
    }
    if (!failure.isEmpty()) {
        // Nothing was written; the user's texts stay for another try.
        MessageDialog::tell(failure);
        return;
    }
    if (!result.passed()) {
        MessageDialog::tell(result.message);
        // Any focus other than Name or Group falls back to the number box.
        QLineEdit* box = result.focus == RecordBox::Name    ? txtName
                         : result.focus == RecordBox::Group ? txtGroup
                                                            : txtInput;
        box->setFocus();
        if (result.selectAll)
            box->selectAll();
        return;
    }
    // The grid is filled again before accept so that the list shows the new record. With no owner,
    // the dialog only accepts.
    if (m_owner)
        m_owner->Fill_Grid();
    accept();
}
