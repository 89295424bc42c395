#include "directory/frm11EditData.h"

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

frm11EditData::frm11EditData(Frm09UpDate* owner) : QDialog(owner), m_owner(owner)
{
    const bool lines = gListKind == 1;
    setObjectName(QStringLiteral("frm11EditData"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::size(recorddialog::width, recorddialog::height));
    setFont(arialFont(12));

    lblKoteret = new QLabel(lines ? QStringLiteral("עריכת קו") : QStringLiteral("עריכת שלוחה"), this);
    lblKoteret->setObjectName(QStringLiteral("lblKoteret"));
    lblKoteret->setGeometry(recorddialog::title());
    lblKoteret->setFont(arialFont(14, true));
    lblKoteret->setAlignment(Qt::AlignCenter);
    setWindowTitle(lblKoteret->text());

    lblNum = new QLabel(lines ? QStringLiteral("קו מספר") : QStringLiteral("שלוחה"), this);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->setGeometry(recorddialog::caption(0));
    LblDataFromList = new QLabel(this);
    LblDataFromList->setObjectName(QStringLiteral("LblDataFromList"));
    LblDataFromList->setGeometry(recorddialog::box(0));
    LblDataFromList->setFrameShape(QFrame::Panel);
    LblDataFromList->setFrameShadow(QFrame::Sunken);
    LblDataFromList->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblDataFromList->setFont(arialFont(12, true));

    lblName = new QLabel(QStringLiteral("שם"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(recorddialog::caption(1));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(recorddialog::box(1));
    m_nameLimit = new TypingLimit(20, txtName);
    txtName->setValidator(m_nameLimit);
    lblName->setBuddy(txtName);
    selectAllOnFocus(txtName);

    lblGroup = new QLabel(QStringLiteral("מחלקה"), this);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    lblGroup->setGeometry(recorddialog::caption(2));
    txtGroup = new QLineEdit(this);
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    txtGroup->setGeometry(recorddialog::box(2));
    m_groupLimit = new TypingLimit(30, txtGroup);
    txtGroup->setValidator(m_groupLimit);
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
    connect(cmdOK, &QPushButton::clicked, this, &frm11EditData::cmdOK_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frm11EditData::cmdQuit_Click);

    setTabOrder(txtName, txtGroup);
    setTabOrder(txtGroup, cmdOK);
    setTabOrder(cmdOK, cmdQuit);
    txtName->setFocus();

    // The record at the chosen position must be the one the list showed in that row: another
    // program may have changed the file since the list was filled.
    try {
        if (!gDB)
            throw StoreError(QStringLiteral("The store is not open."));
        m_cursor = std::make_unique<Cursor>(*gDB, listing::tableFor(gListKind));
    } catch (const StoreError& e) {
        m_loadProblem = e.text();
        return;
    }
    const RecordIdentity here = m_cursor->identityAt(gSelNumber);
    const Cursor* list = m_owner ? m_owner->listCursor() : nullptr;
    if (!here.isValid() || !list || list->identityAt(gSelNumber) != here) {
        m_loadProblem = recordChangedText();
        return;
    }
    m_cursor->moveFirst();
    m_cursor->move(gSelNumber);
    LblDataFromList->setText(m_cursor->field(listing::numberField));
    // A stored text longer than the typing limit is shown whole and kept unless shortened.
    const QString name = m_cursor->field(listing::nameField);
    const QString group = m_cursor->field(listing::groupField);
    m_nameLimit->allowLength(int(name.size()));
    txtName->setText(name);
    m_groupLimit->allowLength(int(group.size()));
    txtGroup->setText(group);
}

frm11EditData::~frm11EditData() = default;

void frm11EditData::cmdQuit_Click()
{
    reject();
}

void frm11EditData::cmdOK_Click()
{
    if (!m_loadProblem.isEmpty() || !m_cursor)
        return;
    const QString name = txtName->text();
    const QString group = txtGroup->text();
    const CheckResult result = checkEditRecord(name, group);
    if (!result.passed()) {
        frm42MSG::Mmsg(result.message, 1);
        (result.focus == RecordBox::Group ? txtGroup : txtName)->setFocus();
        return;
    }
    QString failure;
    bool recordGone = false;
    try {
        m_cursor->update({listing::nameField, listing::groupField}, {name, group});
    } catch (const RecordChangedError& e) {
        failure = e.text();
        recordGone = true;
    } catch (const StoreError& e) {
        failure = e.text();
    }
    if (recordGone) {
        // Nothing was written: the record is no longer what the list showed.
        frm42MSG::Mmsg(failure, 1);
        if (m_owner)
            m_owner->Fill_Grid();
        reject();
        return;
    }
    if (!failure.isEmpty()) {
        // Nothing was written; the dialog keeps what the user typed.
        frm42MSG::Mmsg(failure, 1);
        return;
    }
    if (m_owner)
        m_owner->Fill_Grid();
    accept();
}
