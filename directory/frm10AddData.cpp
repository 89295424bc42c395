#include "directory/frm10AddData.h"

#include "directory/DialogLayout.h"
#include "directory/DirectoryListing.h"
#include "directory/FieldBoxes.h"
#include "directory/Frm09UpDate.h"
#include "directory/RecordChecks.h"
#include "directory/store/Cursor.h"
#include "shell/common/Globals.h"
#include "shell/common/PictureButton.h"
#include "shell/common/frm42MSG.h"

#include <QLabel>
#include <QLineEdit>

frm10AddData::frm10AddData(Frm09UpDate* owner) : QDialog(owner), m_owner(owner)
{
    const bool lines = gListKind == 1;
    setObjectName(QStringLiteral("frm10AddData"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::size(recorddialog::width, recorddialog::height));
    setFont(arialFont(12));

    lblKoteret = new QLabel(lines ? QStringLiteral("הוספת קו") : QStringLiteral("הוספת שלוחה"), this);
    lblKoteret->setObjectName(QStringLiteral("lblKoteret"));
    lblKoteret->setGeometry(recorddialog::title());
    lblKoteret->setFont(arialFont(14, true));
    lblKoteret->setAlignment(Qt::AlignCenter);
    setWindowTitle(lblKoteret->text());

    lblNum = new QLabel(lines ? QStringLiteral("מספר קו") : QStringLiteral("שלוחה"), this);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->setGeometry(recorddialog::caption(0));
    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setGeometry(recorddialog::box(0));
    txtInput->setMaxLength(8);
    lblNum->setBuddy(txtInput);

    lblName = new QLabel(QStringLiteral("שם"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(recorddialog::caption(1));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(recorddialog::box(1));
    txtName->setMaxLength(30);
    lblName->setBuddy(txtName);

    lblGroup = new QLabel(QStringLiteral("מחלקה"), this);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    lblGroup->setGeometry(recorddialog::caption(2));
    txtGroup = new QLineEdit(this);
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    txtGroup->setGeometry(recorddialog::box(2));
    txtGroup->setMaxLength(30);
    txtGroup->setText(lines ? QStringLiteral("קו בזק") : QStringLiteral("כללי"));
    lblGroup->setBuddy(txtGroup);
    selectAllOnFocus(txtGroup);

    cmdOK = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("אישור"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(recorddialog::okButton());
    cmdOK->setToolTip(QStringLiteral("אישור"));
    cmdOK->setDefault(true);
    cmdQuit = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("ביטול"), this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    cmdQuit->setGeometry(recorddialog::cancelButton());
    cmdQuit->setToolTip(QStringLiteral("ביטול"));
    cmdQuit->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frm10AddData::cmdOK_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frm10AddData::cmdQuit_Click);

    setTabOrder(txtInput, txtName);
    setTabOrder(txtName, txtGroup);
    setTabOrder(txtGroup, cmdOK);
    setTabOrder(cmdOK, cmdQuit);
    txtInput->setFocus();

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
        if (!m_cursor) {
            if (!gDB)
                throw StoreError(QStringLiteral("The store is not open."));
            m_cursor = std::make_unique<Cursor>(*gDB, listing::tableFor(gListKind));
        }
        const QStringList& fields = m_cursor->fieldNames();
        const int numberIndex = int(fields.indexOf(listing::numberField));
        result = checkAddRecord(number, name, group,
                                [&](const QString& n) { return m_cursor->fileHasText(numberIndex, n); });
        if (result.passed()) {
            QStringList values(fields.size());
            values[numberIndex] = number;
            values[fields.indexOf(listing::nameField)] = name;
            values[fields.indexOf(listing::groupField)] = group;
            // The number is checked again inside the write, in case another program took it
            // since the check above.
            if (!m_cursor->addNewUnique(values, numberIndex))
                result = numberTakenResult();
        }
    } catch (const StoreError& e) {
        failure = e.text();
    }
    if (!failure.isEmpty()) {
        // Nothing was written; the user's texts stay for another try.
        frm42MSG::Mmsg(failure, 1);
        return;
    }
    if (!result.passed()) {
        frm42MSG::Mmsg(result.message, 1);
        QLineEdit* box = result.focus == RecordBox::Name    ? txtName
                         : result.focus == RecordBox::Group ? txtGroup
                                                            : txtInput;
        box->setFocus();
        if (result.selectAll)
            box->selectAll();
        return;
    }
    if (m_owner)
        m_owner->Fill_Grid();
    accept();
}
