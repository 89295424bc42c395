#pragma once
// The phone book's add and edit dialog. It adds a new entry, or changes the entry at a
// position of the book's latest fill, as long as the record there is still the one the book's
// list showed. On OK with a name the six fields are written and the dialog closes; with an
// empty name (or one of spaces only) nothing is written, the user is told that a name is
// needed and the dialog stays open with what was typed. Fields left as they were shown are
// written back as they were stored, however long. run() tells the book what happened, so that
// it can fill its list again.

#include "store/Store.h"

#include <QDialog>

class NoteEdit;
class PictureButton;
class QLabel;
class QLineEdit;
class TypingLimit;

class BookEntryDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome {
        NotOpened,   // the store could not be read; the user was told
        Cancelled,   // closed without OK: nothing written
        Saved,       // OK with a name: the entry was written
        ListChanged, // another program changed the entry; the user was told, nothing written
    };

    // Adds a new entry to the phone book of store.
    BookEntryDialog(Store& store, QWidget* parent);
    // Edits the entry at position, which the book's list showed with the identity shown.
    BookEntryDialog(Store& store, int position, const RecordIdentity& shown, QWidget* parent);
    ~BookEntryDialog() override;

    // Refuses to open, after telling the user, when the store could not be read or when the
    // entry to edit is no longer the record the book's list showed. Otherwise shows the dialog
    // modally until it is closed.
    Outcome run();

    // The position of the entry being edited, -1 when adding.
    int position() const { return m_position; }
    // The six field values written by the last successful OK.
    const QStringList& savedValues() const { return m_savedValues; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes of one line: name, the two telephones, address and e-mail address.
    static constexpr int lineCount = 5;
    static constexpr int lineLength = 40;
    static constexpr int noteLength = 140;

    void buildControls();
    void loadEntry(const RecordIdentity& shown);
    QStringList enteredValues() const;
    QStringList valuesToWrite() const;
    void save();

    Store& m_store;
    int m_position = -1;
    RecordIdentity m_record; // the entry edited, as the book's list read it
    QString m_loadError;
    bool m_stale = false;
    Outcome m_outcome = Outcome::Cancelled;
    // The edited record's fields as stored, and as the boxes showed them when loaded.
    QStringList m_storedValues;
    QStringList m_shownValues;
    QStringList m_savedValues;

    QLabel* m_title;
    QLabel* m_captions[schema::phonebook::FieldCount];
    QLineEdit* m_lineBoxes[lineCount];
    TypingLimit* m_lineLimits[lineCount];
    NoteEdit* m_noteBox; // several lines, at most noteLength characters
    PictureButton* m_okButton;
    PictureButton* m_cancelButton;
};
