#pragma once
// The phone book window: the names in alphabetical order, a search box that keeps the entries
// whose name, telephone numbers, address, e-mail address or note holds the typed text, and
// beside the list the chosen entry's telephone numbers, address, e-mail address and note. Adding and editing
// go through BookEntryDialog; deleting asks first.

#include "core/common/ListSearch.h"
#include "core/phonebook/BookListing.h"
#include "phonebook/BookEntryDialog.h"

#include <QWidget>
#include <memory>

class UndoDeleteBar;
class Cursor;
class Store;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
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
    // Row number of the chosen entry's record, or -1 when none is chosen.
    qint64 chosenRecord() const;
    // Chooses the entry of that record and scrolls it into view; chooses none when it is not
    // in the list.
    void chooseRecord(qint64 rowid);
    // Reads the list again and chooses the last record holding values (one just added).
    void chooseAdded(const QStringList& values);
    // "בטל מחיקה": adds the deleted entry again, every field as it was, and chooses it.
    void bringBackDeleted(const QStringList& record);

    // Reads the book into the list; false, after telling the user, when the store could not
    // be read (the list is then left as it was).
    bool readEntries();
    bool refill(qint64 recordToChoose);
    // Fills again first when the latest fill failed; false when it fails again.
    bool ensureFilled();
    void clearDetails();
    // Shows the chosen entry's details; edit and delete are enabled only while one is chosen.
    void showChosenEntry();
    // The search box: hides the entries that do not hold its text and chooses the first entry
    // shown (none, and the list says so, when nothing matches).
    void searchName();
    // Hides the entries the search does not match; the count and the note follow.
    void applySearch();
    // The records of the entries shown, in the order of the list.
    QList<QStringList> shownRecords() const;
    int shownCount() const;
    void showSearchOutcome();
    void addEntry();
    void editEntry();
    // Runs the dialog and fills the list again after it, unless it wrote nothing and was not
    // told of a change by another program.
    void followDialog(BookEntryDialog& dialog);
    void deleteEntry();

    Store& m_store;
    // The cursor of the latest fill: the records the list entries stand for, by position.
    std::unique_ptr<Cursor> m_cursor;
    BookListing m_listing;
    // The searched fields of the entries, in the order of the list.
    listsearch::RowIndex m_searchIndex;
    listsearch::Query m_query;
    std::vector<char> m_shown; // per entry: whether the search shows it
    bool m_fillFailed = false;

    QLabel* m_searchCaption;
    QLineEdit* m_searchBox;
    QLabel* m_listCaption;
    QListWidget* m_nameList;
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
