#pragma once
// The grid control of this program: a QTableView over FlexGridModel, offering the operations
// the windows use (cell text by row and column with row 0 the heading row, appending a
// tab-separated row, column widths in twips, alignments, per-cell fonts and pictures, row
// heights, generic sort, first visible row).

#include "widgets/FlexGridModel.h"

#include <QTableView>

class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    FlexGridModel* gridModel() const { return m_model; }

    int rows() const { return m_model->rows(); }
    void setRows(int rows) { m_model->setRows(rows); }
    int cols() const { return m_model->cols(); }
    void setCols(int cols);
    QString textMatrix(int row, int col) const { return m_model->text(row, col); }
    void setTextMatrix(int row, int col, const QString& t) { m_model->setText(row, col, t); }
    void addItem(const QString& tabSeparated) { m_model->addItem(tabSeparated); }

    void setColWidthTwips(int col, int twips);
    int colWidthTwips(int col) const;
    void setColAlignment(int col, Qt::Alignment a) { m_model->setColAlignment(col, a); }
    void setCellAlignment(int row, int col, Qt::Alignment a);
    void setCellBold(int row, int col, bool bold);
    void setCellFontSize(int row, int col, double pointSize);
    void setCellFontName(int row, int col, const QString& family);
    void setCellPicture(int row, int col, const QIcon& picture);
    void setRowHeightTwips(int row, int twips); // row 0 is the heading row
    void setFixedBackground(const QColor& c);
    // Fits the grid's content into its width: every data row grows to what its wrapped text
    // needs (never shrinks), then the last column takes what the others leave beside the
    // vertical scroll bar, so that no column reaches past the edge and no sideways scrolling
    // is needed. For grids whose size and texts are fixed once filled.
    void fitContentToWidth();

    // Shows the model's rows through proxy (a filter or a sort over gridModel()): the rows of
    // the view, currentGridRow, topRow and shownText then count the rows shown.
    void showThrough(QAbstractItemModel* proxy);
    // The rows shown, the heading row included, and the text of a cell as shown.
    int shownRows() const { return model()->rowCount() + 1; }
    QString shownText(int row, int col) const;

    // The current data row as shown (1-based) or 0 when none is chosen.
    int currentGridRow() const;
    void setCurrentGridRow(int row);
    void sortOn(int col, bool ascending) { m_model->sortRows(col, ascending); }
    int topRow() const;      // first visible data row (row number as shown)
    void setTopRow(int row); // scrolls so that this shown data row is the first visible one

private:
    FlexGridModel* m_model;
    QList<int> m_colTwips;
};
