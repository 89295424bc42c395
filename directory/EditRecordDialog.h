#pragma once
// Changes the name and department of one directory record, the one at a position of the list
// shown. The number is shown and cannot be changed. exec() answers an Outcome.

#include "store/Store.h"

#include <QDialog>

class Cursor;
class QLabel;
class QLineEdit;
class PictureButton;
class TypingLimit;

class EditRecordDialog : public QDialog
{
    Q_OBJECT
public:
    enum Outcome {
        Cancelled = QDialog::Rejected, // nothing written
        Saved = QDialog::Accepted,     // the record holds the new texts
        ListChanged = 2,               // the record changed meanwhile: nothing written, user told
    };

    // Opens the record at position of table. list is the cursor the list was filled from: the
    // record there must still be the one the list showed (null counts as changed).
    EditRecordDialog(Store& store, schema::Table table, int position, const Cursor* list, QWidget* parent);
    ~EditRecordDialog() override;

    // Empty when the dialog holds the record of the chosen row; otherwise the text to tell the
    // user (the list changed meanwhile, or the store's own error), and the dialog must not be
    // shown.
    QString loadProblem() const { return m_loadProblem; }
    // True when that problem is that the store could not be read at all (the list shown may
    // still be right), false when the record changed meanwhile.
    bool loadFailedToRead() const { return m_loadFailedToRead; }
    // The record position in the list the dialog was opened for.
    int position() const { return m_position; }

private:
    // OK: checks the texts and writes them, or tells the user what is wrong.
    void saveRecord();

    Store& m_store;
    schema::Table m_table;
    int m_position;
    // The record the list showed at the position, as it was read.
    RecordIdentity m_record;
    QString m_loadProblem;
    bool m_loadFailedToRead = false;
    TypingLimit* m_nameLimit;
    TypingLimit* m_groupLimit;

    QLabel* m_title;               // "lblKoteret"
    QLabel* m_numberCaption;       // "lblNum"
    QLabel* m_numberShown;         // "LblDataFromList"
    QLabel* m_nameCaption;         // "lblName"
    QLineEdit* m_nameBox;          // "txtName"
    QLabel* m_groupCaption;        // "lblGroup"
    QLineEdit* m_groupBox;         // "txtGroup"
    PictureButton* m_okButton;     // "cmdOK"
    PictureButton* m_cancelButton; // "cmdQuit"
};
