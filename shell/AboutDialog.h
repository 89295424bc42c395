#pragma once
// "אודות": the program's name and version, the store that is open and where its backups go.

#include <QDialog>

class Store;

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // store is null while the store is still being opened.
    explicit AboutDialog(Store* store, QWidget* parent = nullptr);
};
