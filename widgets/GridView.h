#pragma once
// The table view under the program's grids: the look they share (Arial 12, no row numbers,
// fixed column widths given in twips, rows at least 400 twips high, one cell chosen at a time,
// nothing edited in place) and access by grid row, where row 0 is the heading row and rows 1..
// are the data rows of whatever model the view shows.

#include <QTableView>

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Rows counted with the heading row, and the columns of the model shown.
    int rows() const;
    int cols() const;
    // A cell's text by grid row: row 0 gives the heading.
    QString textMatrix(int row, int col) const;

    void setColWidthTwips(int col, int twips);
    int colWidthTwips(int col) const;
    void setRowHeightTwips(int row, int twips); // row 0 is the heading row
    // The heading row's colour.
    void setFixedBackground(const QColor& c);

    // The current data row (1-based grid row) or 0 when none is chosen.
    int currentGridRow() const;
    void setCurrentGridRow(int row);
    int topRow() const;      // first visible data row (grid row number)
    void setTopRow(int row); // scrolls so that this data row is the first visible one

protected:
    // Gives the columns their widths in twips again; new columns start 960 twips wide.
    void applyColumnWidths(int cols);

private:
    QList<int> m_colTwips;
};
