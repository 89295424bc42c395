#pragma once
// The phone book window: the names in alphabetical order, a search box that keeps the entries
// whose name, telephone numbers, address, e-mail address or note holds the typed text, and
// beside the list the chosen entry's telephone numbers, address, e-mail address and note. Adding and editing
// go through BookEntryDialog; deleting asks first.

#include "phonebook/BookEntryDialog.h"
#include "widgets/RecordList.h"

#include <QWidget>

class UndoDeleteBar;
class Store;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

class PhoneBookWindow : public QWidget
{
    Q_OBJECT
public:
    // The window reads and changes the phone book of store, which must outlive it.
    PhoneBookWindow(Store& store, QWidget* parent);
    ~PhoneBookWindow() override;

    // Fills the list again from a new cursor on the phone book. The chosen entry stays chosen
    // and in view while its record is still there; otherwise nothing is chosen. When the
    // store cannot be read the user is told, the entries read last stay, and the next action
    // fills again.
    void fillList();

    // The import/export menu: the book as listed to a vCard or CSV file, all of it or (while
    // the search hides entries) the entries shown; a vCard or CSV file into the book, after
    // its preview; the list is then filled again.
    void exportBook();
    void exportShownEntries();
    // Offers the printer choice (printer, preview, PDF file) for the whole phone book, and
    // while the search hides entries, for the entries shown.
    void printBook();
    void importIntoBook();

private:
    static constexpr int detailCount = 5;

    // Position (at the latest fill) of the chosen entry, or -1 when none is chosen.
    int chosenPosition() const;
    // Reads the list again and chooses the last record holding values (one just added).
    void chooseAdded(const QStringList& values);
    // "בטל מחיקה": adds the deleted entry again, every field as it was, and chooses it.
    void bringBackDeleted(const QStringList& record);

    // Reads the book into the list and chooses the record (none when it is gone); false, after
    // telling the user, when the store could not be read (the list is then left as it was).
    bool refill(const RecordList::RecordKey& recordToChoose);
    // Fills again first when the latest fill failed; false when it fails again.
    bool ensureFilled();
    void clearDetails();
    // Shows the chosen entry's details; edit and delete are enabled only while one is chosen.
    void showChosenEntry();
    // The search box: hides the entries that do not hold its text and chooses the first entry
    // shown (none, and the list says so, when nothing matches).
    void searchName();
    void addEntry();
    void editEntry();
    // Runs the dialog and fills the list again after it, unless it wrote nothing and was not
    // told of a change by another program.
    void followDialog(BookEntryDialog& dialog);
    void deleteEntry();

    Store& m_store;
    // The entries in alphabetical order, the records they stand for and the chosen one.
    RecordList* m_list;
    bool m_fillFailed = false;

    QLabel* m_searchCaption;
    QLineEdit* m_searchBox;
    QLabel* m_listCaption;
    QListView* m_nameList;
    QLabel* m_shownCount;   // "lblShownCount": "12 מתוך 340"
    QLabel* m_nothingFound; // "lblNothingFound", over the empty list
    QLabel* m_detailCaptions[detailCount];
    QLabel* m_detailValues[detailCount];
    QPushButton* m_addButton;
    QPushButton* m_editButton;
    QPushButton* m_deleteButton;
    QPushButton* m_printButton;    // "cmdPrint": the phone book as a report
    QPushButton* m_exchangeButton; // "cmdExchange": a menu of "mnuExport", "mnuExportShown", "mnuImport"
    QAction* m_exportAction;
    QAction* m_exportShownAction;
    UndoDeleteBar* m_undoBar;
};
