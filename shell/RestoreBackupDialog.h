#pragma once
// "שחזור מגיבוי": the store's backups, newest first, with their dates and how many extensions,
// lines and phone book entries each holds; the user chooses one. The counts are read on a
// helper thread (each backup's key is derived anew), row by row as they come.

#include "store/StoreBackup.h"

#include <QDialog>
#include <QThread>
#include <atomic>
#include <memory>

class QPushButton;
class QTreeWidget;

class RestoreBackupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RestoreBackupDialog(const QString& storePath, QWidget* parent = nullptr);
    ~RestoreBackupDialog() override; // stops the counting and waits for it

    // The backup chosen when the dialog was accepted.
    storebackup::BackupFile chosen() const;

private:
    void countsRead(int row, const storebackup::RecordCounts& counts);
    void unreadable(int row);
    void updateButton();

    QList<storebackup::BackupFile> m_backups;
    QTreeWidget* m_list;
    QPushButton* m_restore;
    std::unique_ptr<QThread> m_counting;
    std::atomic<bool> m_stop = false;
};
