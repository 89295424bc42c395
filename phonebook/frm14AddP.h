#pragma once
// The phone book's add and edit dialog. gSelBookId tells which: -1 adds a new entry,
// otherwise it is the position (at the book's latest fill) of the entry to change.
// On OK with a name the six fields are written, the book's list is filled again and the
// dialog closes; with an empty name nothing is written but the list is still filled again.

#include <QDialog>
#include <memory>

class Cursor;
class NoteEdit;
class PictureButton;
class QLabel;
class QLineEdit;
class frm13Book;

class frm14AddP : public QDialog
{
    Q_OBJECT
public:
    frm14AddP(frm13Book* book, QWidget* parent);
    ~frm14AddP() override;

    // Refuses to open, after telling the user, when the store could not be read or when the
    // entry to edit is no longer the record the book's list showed (the list is then
    // filled again). Otherwise shows the dialog modally.
    int exec() override;

    static constexpr int fieldCount = 6;
    static constexpr int lineLength = 40;
    static constexpr int noteLength = 140;

    QLabel* Label1;      // the title
    QLabel* Label2[6];   // captions of the six boxes
    QLineEdit* Text1[5]; // fields 0 (name) to 4 (e-mail), one line each
    NoteEdit* Text1Note; // field 5, the note: several lines, at most 140 characters
    PictureButton* cmdOK;
    PictureButton* cmdQuit;

    // The six boxes' texts in field order.
    QStringList texts() const;
    bool isEditing() const { return m_position >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdQuit_Click();
    void load();

    frm13Book* m_book;
    std::unique_ptr<Cursor> m_cursor;
    int m_position = -1;
    QString m_loadError;
    bool m_stale = false;
};
