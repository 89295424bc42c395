#pragma once
// Adds an extension or an outside line to the directory. exec() answers Accepted once the
// record is stored, Rejected when the user cancelled.

#include "store/Schema.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class PictureButton;
class Store;

class AddRecordDialog : public QDialog
{
    Q_OBJECT
public:
    // table is Extensions or OutsideLines: the list the record is added to.
    AddRecordDialog(Store& store, schema::Table table, QWidget* parent);
    ~AddRecordDialog() override;

    // The number of the record stored, once exec() answered Accepted.
    QString addedNumber() const { return m_addedNumber; }

private:
    // OK: checks the texts and stores the record, or tells the user what is wrong.
    void saveRecord();

    Store& m_store;
    schema::Table m_table;
    QString m_addedNumber;

    QLabel* m_title;               // "lblKoteret"
    QLabel* m_numberCaption;       // "lblNum"
    QLineEdit* m_numberBox;        // "txtInput"
    QLabel* m_nameCaption;         // "lblName"
    QLineEdit* m_nameBox;          // "txtName"
    QLabel* m_groupCaption;        // "lblGroup"
    QLineEdit* m_groupBox;         // "txtGroup"
    PictureButton* m_okButton;     // "cmdOK"
    PictureButton* m_cancelButton; // "cmdQuit"
};
