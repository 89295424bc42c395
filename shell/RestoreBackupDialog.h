#pragma once
// "שחזור מגיבוי": the store's backups and the copies kept before restores, newest first, with
// their dates and how many extensions, lines and phone book entries each holds; the user
// chooses one. The counts are read on a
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

    // The backup chosen when the dialog was accepted, and its counts.
    storebackup::BackupFile chosen() const;
    storebackup::RecordCounts chosenCounts() const;
    // How a backup's day (and a kept copy's time) is shown.
    static QString shownDate(const storebackup::BackupFile& backup);

private:
    void countsRead(int row, const storebackup::RecordCounts& counts);
    void unreadable(int row);
    void updateButton();
    int chosenRow() const;

    QList<storebackup::BackupFile> m_backups;
    QList<storebackup::RecordCounts> m_counts; // by row, once read
    QTreeWidget* m_list;
    QPushButton* m_restore;
    std::unique_ptr<QThread> m_counting;
    std::atomic<bool> m_stop = false;
};
