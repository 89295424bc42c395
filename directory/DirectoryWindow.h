#pragma once
// The lines and extensions directory: one grid showing the extensions or the outside lines,
// with search by name, sorting by heading, add, edit, delete and print.

#include "store/Schema.h"

#include <QWidget>
#include <memory>

class Cursor;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Store;

class DirectoryWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the extensions of store at once; the store must outlive the window.
    DirectoryWindow(Store& store, QWidget* parent);
    ~DirectoryWindow() override;

    // Fills the grid again from the table of the list shown, sorted by number.
    void fillList();
    // Shows list 0 (the extensions) or 1 (the outside lines).
    void showList(int listKind);
    // The table of the list shown.
    schema::Table shownTable() const { return m_table; }

    // The print button: the printer choice for the list as shown (an empty list is refused
    // with a message).
    void printList();
    // The search box: scrolls the first row whose name starts with the box's text to the top.
    void searchName();

    // The data row the user has chosen (clicked or reached with the keys) since the last
    // fill, or 0 when none is chosen.
    int chosenRow() const;
    // The record position kept in the chosen row, or -1 when no row is chosen.
    int chosenPosition() const;
    // How many fills have run since the window was created.
    int fillCount() const { return m_fills; }

protected:
    bool event(QEvent* e) override;

private:
    void addRecord();
    void editChosenRecord();
    void deleteChosenRecord();
    // A heading click: sorts the list on that column, the direction changing with every click.
    void sortByColumn(int col);
    // An empty list answers edit, delete and print with a message.
    bool refuseEmptyList();
    void setUpGridHeadings();
    void fillListOnce();
    void activated();

    Store& m_store;
    schema::Table m_table = schema::Table::Extensions;
    // The cursor of the latest fill (null when that fill failed); the edit dialog checks its
    // record against it.
    std::unique_ptr<Cursor> m_cursor;
    bool m_sortAscending = false; // the direction of the next heading click
    bool m_filling = false;
    bool m_refillWanted = false;
    bool m_loadFillFresh = true; // the fill made at load still stands for the first activation
    bool m_activationQueued = false;
    int m_fills = 0;

    QPushButton* m_listButtons[2]; // "cmdList0", "cmdList1": extensions, outside lines
    FlexGrid* m_grid;              // "GridData"
    QLabel* m_searchCaption;       // "Label1"
    QLineEdit* m_searchBox;        // "Text1"
    QPushButton* m_addButton;      // "cmdAddData"
    QPushButton* m_editButton;     // "cmdEditData"
    QPushButton* m_deleteButton;   // "cmdDelData"
    QPushButton* m_printButton;    // "cmdPrint"
    QFrame* m_frame;
    QLabel* m_picture;
};
