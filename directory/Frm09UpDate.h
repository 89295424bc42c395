#pragma once
// The lines and extensions directory: one grid showing the extensions or the outside lines,
// with search by name, sorting by heading, add, edit, delete and print.

#include <QWidget>
#include <memory>

class Cursor;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Frm09UpDate : public QWidget
{
    Q_OBJECT
public:
    explicit Frm09UpDate(QWidget* parent);
    ~Frm09UpDate() override;

    // Fills the grid again from the table of the list shown (gListKind), sorted by number.
    void Fill_Grid();

    FlexGrid* GridData;
    QPushButton* cmdList[2];
    QLineEdit* Text1;
    QLabel* Label1;
    QPushButton* cmdAddData;
    QPushButton* cmdEditData;
    QPushButton* cmdDelData;
    QPushButton* cmdPrint;

    // The cursor of the latest fill (null when that fill failed); the edit dialog checks its
    // record against it.
    const Cursor* listCursor() const { return m_cursor.get(); }
    // The data row the user has chosen (clicked or reached with the keys) since the last
    // fill, or 0 when none is chosen.
    int chosenRow() const;
    // The record position kept in the chosen row, or -1 when no row is chosen.
    int chosenPosition() const;
    // How many fills have run since the window was created.
    int fillCount() const { return m_fills; }

    void cmdList_Click(int index);
    void cmdAddData_Click();
    void cmdEditData_Click();
    void cmdDelData_Click();
    void cmdPrint_Click();
    void Text1_Change();
    void GridData_HeadingClick(int col);

protected:
    bool event(QEvent* e) override;

private:
    // An empty list answers edit, delete and print with a message.
    bool refuseEmptyList();
    void Set_GridHeader();
    void fillOnce();
    void activated();

    std::unique_ptr<Cursor> m_cursor;
    bool m_sortAscending = false; // the direction of the next heading click
    bool m_filling = false;
    bool m_refillWanted = false;
    bool m_loadFillFresh = true; // the fill made at load still stands for the first activation
    bool m_activationQueued = false;
    int m_fills = 0;
    QFrame* m_frame;
    QLabel* m_picture;
};
