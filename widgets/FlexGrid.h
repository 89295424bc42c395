#pragma once
// The grid control of this program: a GridView over its own FlexGridModel, offering the
// operations the windows use (cell text by row and column with row 0 the heading row, appending
// a tab-separated row, column widths in twips, alignments, per-cell fonts and pictures, row
// heights, generic sort, first visible row).

#include "widgets/FlexGridModel.h"
#include "widgets/GridView.h"

class FlexGrid : public GridView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    FlexGridModel* gridModel() const { return m_model; }

    void setRows(int rows) { m_model->setRows(rows); }
    void setCols(int cols);
    void setTextMatrix(int row, int col, const QString& t) { m_model->setText(row, col, t); }
    void addItem(const QString& tabSeparated) { m_model->addItem(tabSeparated); }

    void setColAlignment(int col, Qt::Alignment a) { m_model->setColAlignment(col, a); }
    void setCellAlignment(int row, int col, Qt::Alignment a);
    void setCellBold(int row, int col, bool bold);
    void setCellFontSize(int row, int col, double pointSize);
    void setCellFontName(int row, int col, const QString& family);
    void setCellPicture(int row, int col, const QIcon& picture);
    void setFixedBackground(const QColor& c);
    // Fits the grid's content into its width: every data row grows to what its wrapped text
    // needs (never shrinks), then the last column takes what the others leave beside the
    // vertical scroll bar, so that no column reaches past the edge and no sideways scrolling
    // is needed. For grids whose size and texts are fixed once filled.
    void fitContentToWidth();

    void sortOn(int col, bool ascending) { m_model->sortRows(col, ascending); }

private:
    FlexGridModel* m_model;
};
