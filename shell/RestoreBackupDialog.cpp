/*
 * Lets the user pick a backup of the store to restore. Every row starts disabled with placeholder
 * counts; a low-priority thread counts the records of each backup file in list order and posts
 * each result back to the dialog's thread as a queued call. There countsRead fills the row and
 * enables it, or unreadable marks it broken. The restore button is on only for a selected, enabled
 * current row. After the dialog ends, chosen and chosenCounts report the pick only when it was
 * accepted; the destructor stops the thread after its current file and waits for it.
 */
#include "shell/RestoreBackupDialog.h"

#include "shell/AppInfo.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
enum Column { DateColumn, ExtensionsColumn, LinesColumn, PhoneBookColumn, ColumnCount };
} // namespace

RestoreBackupDialog::RestoreBackupDialog(const QString& storePath, QWidget* parent)
    : QDialog(parent), m_backups(storebackup::restorable(storePath)), m_counts(m_backups.size())
{
    setObjectName(QStringLiteral("dlgRestoreBackup"));
    setWindowTitle(QStringLiteral("שחזור מגיבוי"));
    setLayoutDirection(Qt::RightToLeft);
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);

    auto* intro =
        new QLabel(m_backups.isEmpty() ? QStringLiteral("אין עדיין גיבויים של קובץ הנתונים.")
                                       : QStringLiteral("בחרו את הגיבוי שיחליף את הנתונים הנוכחיים.\n"
                                                        "הנתונים הנוכחיים יישמרו קודם בתיקיית הגיבויים."),
                   this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstBackups"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QStringLiteral("תאריך"), QStringLiteral("שלוחות"), QStringLiteral("קווים"),
                             QStringLiteral("ספר טלפונים")});
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows are made in the order of m_backups, which the row numbers passed back from the thread
    // rely on.
    for (const storebackup::BackupFile& b : std::as_const(m_backups)) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(DateColumn, shownDate(b));
        item->setToolTip(DateColumn, b.path);
        for (int c = ExtensionsColumn; c < ColumnCount; ++c)
            item->setText(c, QStringLiteral("…"));
        // Chosen only once its counts show that it can be read.
        item->setDisabled(true);
    }
    layout->addWidget(m_list);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &RestoreBackupDialog::updateButton);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && !item->isDisabled())
            accept();
    });

    auto* buttons = new QHBoxLayout;
    m_restore = new QPushButton(QStringLiteral("שחזור"), this);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    auto* cancel = new QPushButton(QStringLiteral("ביטול"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_restore, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With no current item yet the button starts disabled.
    updateButton();

    // The thread works on its own copy of the list and touches no widget; every change to the rows
    // goes through the queued calls below.
    m_counting.reset(QThread::create([this, backups = m_backups] {
        for (int row = 0; row < backups.size() && !m_stop; ++row) {
            try {
                const storebackup::RecordCounts counts =
                    storebackup::countRecords(backups.at(row).path, appinfo::storePassword);
                QMetaObject::invokeMethod(
                    this, [this, row, counts] { countsRead(row, counts); }, Qt::QueuedConnection);
            } catch (const StoreError&) {
                QMetaObject::invokeMethod(
                    this, [this, row] { unreadable(row); }, Qt::QueuedConnection);
            }
        }
    }));
    m_counting->start(QThread::LowPriority);
}

RestoreBackupDialog::~RestoreBackupDialog()
{
    m_stop = true;
    m_counting->wait();
}

storebackup::BackupFile RestoreBackupDialog::chosen() const
{
    const int row = chosenRow();
    return row >= 0 ? m_backups.at(row) : storebackup::BackupFile{};
}

storebackup::RecordCounts RestoreBackupDialog::chosenCounts() const
{
    const int row = chosenRow();
    return row >= 0 ? m_counts.at(row) : storebackup::RecordCounts{};
}

int RestoreBackupDialog::chosenRow() const
{
    // Gives -1 when the dialog was not accepted; an accepted dialog with no current item also
    // gives -1, since indexOfTopLevelItem answers -1 for null.
    return result() == QDialog::Accepted ? int(m_list->indexOfTopLevelItem(m_list->currentItem())) : -1;
}

QString RestoreBackupDialog::shownDate(const storebackup::BackupFile& backup)
{
    // A copy kept before a restore shows its time as well, since more than one can be kept on the
    // same day.
    if (backup.isKeptBeforeRestore())
        return backup.keptAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral(" (לפני שחזור)");
    return backup.date.toString(QStringLiteral("dd/MM/yyyy"));
}

void RestoreBackupDialog::countsRead(int row, const storebackup::RecordCounts& counts)
{
    m_counts[row] = counts;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    item->setText(ExtensionsColumn, QString::number(counts.extensions));
    item->setText(LinesColumn, QString::number(counts.lines));
    item->setText(PhoneBookColumn, QString::number(counts.phoneBook));
    item->setDisabled(false);
    // The newest readable backup is offered first.
    if (!m_list->currentItem() || m_list->currentItem()->isDisabled())
        m_list->setCurrentItem(item);
    updateButton();
}

void RestoreBackupDialog::unreadable(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    item->setText(ExtensionsColumn, QStringLiteral("פגום, לא ניתן לקרוא"));
    item->setText(LinesColumn, QString());
    item->setText(PhoneBookColumn, QString());
    // A broken row stays unselectable; if it was current, updateButton turns the restore button
    // off.
    item->setDisabled(true);
    updateButton();
}

void RestoreBackupDialog::updateButton()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // Being selected is checked too, because a current item can remain after the selection is
    // cleared.
    m_restore->setEnabled(item && !item->isDisabled() && item->isSelected());
}
