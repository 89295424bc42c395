/*
 * Edits the name and department of the record at position gSelNumber in the table picked by
 * gListKind; the number is only shown. The constructor opens its own cursor and compares the
 * record identity there with what the owner's list cursor holds at the same position. A store
 * error, an invalid identity, a missing owner or list cursor, or a mismatch sets loadProblem and
 * leaves the boxes empty, and the caller must then not show the dialog. Otherwise the texts are
 * loaded from the record. cmdOK_Click checks the texts, updates the record through the cursor, and
 * fills the owner's grid again both on success and when the record changed meanwhile.
 */
#include "directory/frm11EditData.h"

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

frm11EditData::frm11EditData(Frm09UpDate* owner) : QDialog(owner), m_owner(owner)
{
    const bool lines = gListKind == 1;
    lblKoteret = recorddialog::makeFrame(this, QStringLiteral("frm11EditData"),
                                         lines ? QStringLiteral("עריכת קו") : QStringLiteral("עריכת שלוחה"));

    lblNum = recorddialog::makeCaption(this, QStringLiteral("lblNum"),
                                       lines ? QStringLiteral("קו מספר") : QStringLiteral("שלוחה"), 0);
    // The number is a label rather than a box, so it cannot be edited and is left out of the tab
    // order.
    LblDataFromList = new QLabel(this);
    LblDataFromList->setObjectName(QStringLiteral("LblDataFromList"));
    LblDataFromList->setGeometry(recorddialog::box(0));
    LblDataFromList->setFrameShape(QFrame::Panel);
    LblDataFromList->setFrameShadow(QFrame::Sunken);
    LblDataFromList->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblDataFromList->setFont(arialFont(12, true));

    lblName = recorddialog::makeCaption(this, QStringLiteral("lblName"), QStringLiteral("שם"), 1);
    txtName = recorddialog::makeBox(this, QStringLiteral("txtName"), 1, lblName);
    m_nameLimit = new TypingLimit(20, txtName);
    txtName->setValidator(m_nameLimit);
    selectAllOnFocus(txtName);

    lblGroup = recorddialog::makeCaption(this, QStringLiteral("lblGroup"), QStringLiteral("מחלקה"), 2);
    txtGroup = recorddialog::makeBox(this, QStringLiteral("txtGroup"), 2, lblGroup);
    m_groupLimit = new TypingLimit(30, txtGroup);
    txtGroup->setValidator(m_groupLimit);
    selectAllOnFocus(txtGroup);

    recorddialog::makeButtons(this, cmdOK, cmdQuit);
    connect(cmdOK, &QPushButton::clicked, this, &frm11EditData::cmdOK_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frm11EditData::cmdQuit_Click);

    setTabOrder(txtName, txtGroup);
    setTabOrder(txtGroup, cmdOK);
    setTabOrder(cmdOK, cmdQuit);
    txtName->setFocus();

    // The record at the chosen position must be the one the list showed in that row: another
    // program may have changed the file since the list was filled.
    try {
        // A null gDB is turned into a StoreError so that its text becomes loadProblem like any
        // store failure.
        if (!gDB)
            throw StoreError(QStringLiteral("The store is not open."));
        m_cursor = std::make_unique<Cursor>(*gDB, listing::tableFor(gListKind));
    } catch (const StoreError& e) {
        m_loadProblem = e.text();
        return;
    }
    // If a row before gSelNumber was deleted since the list was filled, this fresh cursor finds a
    // different record there than the list cursor does, and the dialog reports the list as
    // changed.
    const RecordIdentity here = m_cursor->identityAt(gSelNumber);
    const Cursor* list = m_owner ? m_owner->listCursor() : nullptr;
    if (!here.isValid() || !list || list->identityAt(gSelNumber) != here) {
        m_loadProblem = storemessages::listChanged();
        return;
    }
    // moveFirst comes first so that the move by gSelNumber starts from the first record, not from
    // wherever the cursor stood.
    m_cursor->moveFirst();
    m_cursor->move(gSelNumber);
    LblDataFromList->setText(m_cursor->field(schema::directory::Number));
    // A stored text longer than the typing limit is shown whole and kept unless shortened.
    const QString name = m_cursor->field(schema::directory::Name);
    const QString group = m_cursor->field(schema::directory::Group);
    // Raising each limit to the stored length keeps a longer stored text acceptable while the user
    // edits it.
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
    // After a load problem there is no matched record to write to, so OK does nothing.
    if (!m_loadProblem.isEmpty() || !m_cursor)
        return;
    const QString name = txtName->text();
    const QString group = txtGroup->text();
    // Only the name and department are checked, since the number is not changed here.
    const CheckResult result = checkEditRecord(name, group);
    if (!result.passed()) {
        MessageDialog::tell(result.message);
        (result.focus == RecordBox::Group ? txtGroup : txtName)->setFocus();
        return;
    }
    QString failure;
    bool recordGone = false;
    try {
        // Only the two edited fields are written, on the record the cursor was moved to.
        m_cursor->update({schema::directory::Name, schema::directory::Group}, {name, group});
    } catch (const RecordChangedError& e) {
        failure = storemessages::textFor(e);
        recordGone = true;
    } catch (const StoreError& e) {
        failure = e.text();
    }
    if (recordGone) {
        // Nothing was written: the record is no longer what the list showed.
        MessageDialog::tell(failure);
        // The list is refilled so it matches the store again. Rejecting then tells the caller that
        // nothing was saved.
        if (m_owner)
            m_owner->Fill_Grid();
        reject();
        return;
    }
    if (!failure.isEmpty()) {
        // Nothing was written; the dialog keeps what the user typed.
        MessageDialog::tell(failure);
        return;
    }
    // The grid is filled again so that the edited texts show before the dialog accepts.
    if (m_owner)
        m_owner->Fill_Grid();
    accept();
}
