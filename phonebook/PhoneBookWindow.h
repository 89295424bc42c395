#pragma once
// The phone book window: the names in alphabetical order, a search box, and beside the list
// the chosen entry's telephone numbers, address, e-mail address and note. Adding and editing
// go through BookEntryDialog; deleting asks first.

#include "core/phonebook/BookListing.h"
#include "phonebook/BookEntryDialog.h"

#include <QWidget>
#include <memory>

class Cursor;
class Store;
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

    // Fills the list again from a new cursor on the phone book; leaves nothing chosen and the
    // details empty.
    void fillList();

private:
    static constexpr int detailCount = 5;

    // Position (at the latest fill) of the chosen entry, or -1 when none is chosen.
    int chosenPosition() const;

    void readEntries();
    void clearDetails();
    void showChosenEntry();
    void searchName();
    void addEntry();
    void editEntry();
    // Fills the list again after the dialog, unless it wrote nothing and was not told of a
    // change by another program.
    void followDialog(BookEntryDialog::Outcome outcome);
    void deleteEntry();

    Store& m_store;
    // The cursor of the latest fill: the records the list entries stand for, by position.
    std::unique_ptr<Cursor> m_cursor;
    BookListing m_listing;

    QLabel* m_searchCaption;
    QLineEdit* m_searchBox;
    QLabel* m_listCaption;
    QListWidget* m_nameList;
    QLabel* m_detailCaptions[detailCount];
    QLabel* m_detailValues[detailCount];
    QPushButton* m_addButton;
    QPushButton* m_editButton;
    QPushButton* m_deleteButton;
};
