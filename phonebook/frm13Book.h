#pragma once
// The phone book window: the names in alphabetical order, a search box, and beside the list
// the chosen entry's telephone numbers, address, e-mail address and note. Adding and editing
// go through frm14AddP; deleting asks first.

#include "core/phonebook/BookListing.h"

#include <QWidget>
#include <memory>

class Cursor;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frm13Book : public QWidget
{
    Q_OBJECT
public:
    explicit frm13Book(QWidget* parent);
    ~frm13Book() override;

    // Fills the list again from a new cursor on my_phone; leaves nothing chosen and the
    // details empty.
    void Fill_listB();

    // The cursor of the latest fill: the records the list entries stand for, by position.
    const Cursor* cursor() const { return m_cursor.get(); }
    // Position (at the latest fill) of the chosen entry, or -1 when none is chosen.
    int chosenPosition() const;

    QListWidget* List1;
    QLineEdit* txtSerch;
    QLabel* LblPr[5];
    QLabel* lblLeft[5];
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdAddData;
    QPushButton* cmdEditData;
    QPushButton* cmdDelData;

private:
    void List1_Click();
    void txtSerch_Change();
    void cmdAddData_Click();
    void cmdEditData_Click();
    void cmdDelData_Click();
    void clearDetails();
    void fillList();

    std::unique_ptr<Cursor> m_cursor;
    BookListing m_listing;
};
