#pragma once
// The lines and extensions directory: one grid showing the extensions or the outside lines,
// with a search that keeps the rows whose number, name or department holds the typed text,
// sorting by heading, add, edit, delete and print.

#include "widgets/RecordList.h"

#include <QWidget>

class GridView;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Store;
class UndoDeleteBar;

class DirectoryWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the extensions of store at once; the store must outlive the window.
    DirectoryWindow(Store& store, QWidget* parent);
    ~DirectoryWindow() override;

    // Fills the grid again from the table of the list shown, in the order the user last sorted
    // it by (by number until then), with the chosen record still chosen and in view when it is
    // still there. A fill that cannot read keeps the rows shown and tells the user; the next
    // action fills again.
    void fillList();
    // Shows list 0 (the extensions) or 1 (the outside lines).
    void showList(int listKind);
    // The table of the list shown.
    schema::Table shownTable() const { return m_list->table(); }

    // The print button: the printer choice for the list in its order (an empty list is refused
    // with a message); while the search hides rows, the choice offers the rows shown (chosen
    // at first) beside the whole list.
    void printList();
    // The search box: only the rows whose number, name or department holds the box's text are
    // shown, the first of them chosen; with none, none is chosen and the grid says so.
    void searchName();
    // The import/export menu: the list in its order to a CSV or Excel file, all of it or (while
    // the search hides rows) the rows shown; a CSV file into the list shown, after its
    // preview; the list is then filled again.
    void exportWholeList();
    void exportShownRows();
    void importIntoList();

    // The data row, as shown, that the user has chosen (clicked, reached with the keys or
    // found by the search; kept through fills while its record is shown), or 0 when none is.
    int chosenRow() const;
    // The position, in the cursor of the latest fill, of the chosen row's record, or -1 when no
    // row is chosen.
    int chosenPosition() const;
    // How many fills have run since the window was created.
    int fillCount() const { return m_fills; }
    // True when the latest fill could not read the store (the rows shown are older).
    bool lastFillFailed() const { return m_fillFailed; }

protected:
    bool event(QEvent* e) override;

private:
    // What finds a record again in a new fill: its row number in the store together with its
    // number, or (for a record just added) its number alone. Empty: no record.
    using RecordKey = RecordList::RecordKey;

    void addRecord();
    void editChosenRecord();
    void deleteChosenRecord();
    // "בטל מחיקה": adds the deleted record again, every field as it was, and chooses it.
    void bringBackDeleted(const QStringList& record);
    // A heading click: sorts the list on that column ascending, or descending when it is the
    // column sorted ascending last; the heading shows the direction.
    void sortByColumn(int col);
    // The heading arrow of the list's sort; none in the number order of a fill.
    void showSortIndicator();
    void exportRows(const QList<QStringList>& rows);
    // An empty list answers edit, delete and print with a message.
    bool refuseEmptyList();
    void setUpGridHeadings();
    // Colours the list buttons, sets the number heading and the table for a list kind.
    void applyListKind(int listKind);
    void fillListChoosing(const RecordKey& wanted);
    void fillListOnce();
    void activated();
    // When the last fill failed, fills again; false (the user has been told) when the list
    // still cannot be read.
    bool listReadable();
    // Edit and delete are offered only while a row is chosen.
    void updateRecordButtons();

    Store& m_store;
    // The rows of the list shown, their order and the chosen one; the edit dialog checks its
    // record against the cursor of the latest good fill.
    RecordList* m_list;
    int m_listKind = -1;
    bool m_fillFailed = false;
    bool m_filling = false;
    bool m_refillWanted = false;
    bool m_loadFillFresh = true; // the fill made at load still stands for the first activation
    bool m_activationQueued = false;
    int m_fills = 0;

    QPushButton* m_listButtons[2]; // "cmdList0", "cmdList1": extensions, outside lines
    GridView* m_grid;              // "GridData"
    QLabel* m_shownCount;          // "lblShownCount": "12 מתוך 340"
    QLabel* m_nothingFound;        // "lblNothingFound", over the empty grid
    QLabel* m_searchCaption;       // "Label1"
    QLineEdit* m_searchBox;        // "Text1"
    QPushButton* m_addButton;      // "cmdAddData"
    QPushButton* m_editButton;     // "cmdEditData"
    QPushButton* m_deleteButton;   // "cmdDelData"
    QPushButton* m_printButton;    // "cmdPrint"
    QPushButton* m_exchangeButton; // "cmdExchange": a menu of "mnuExport", "mnuExportShown", "mnuImport"
    QAction* m_exportAction;
    QAction* m_exportShownAction;
    QFrame* m_frame;
    QLabel* m_picture;
    UndoDeleteBar* m_undoBar;
};
