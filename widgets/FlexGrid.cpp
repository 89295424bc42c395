/*
 * FlexGrid creates its FlexGridModel as a child and forwards cell texts and looks to it. Per-cell
 * looks are written through the reference that cellStyle returns, which emits no model signal, so
 * each of those setters repaints the viewport itself. Alignment and bold also repaint the header,
 * where row 0 is drawn. fitContentToWidth sizes the rows first and then the last column.
 */
#include "widgets/FlexGrid.h"

#include "widgets/Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

FlexGrid::FlexGrid(QWidget* parent) : GridView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    // The widget's font becomes the base that every cellFont starts from.
    m_model->setBaseFont(font());
    setFixedBackground(m_model->fixedBackground());
    setCols(m_model->cols());
}

void FlexGrid::setCols(int cols)
{
    m_model->setCols(cols);
    applyColumnWidths(cols);
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment a)
{
    m_model->cellStyle(row, col).alignment = a;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    m_model->cellStyle(row, col).bold = bold;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void FlexGrid::setCellFontSize(int row, int col, double pointSize)
{
    m_model->cellStyle(row, col).pointSize = pointSize;
    viewport()->update();
}

void FlexGrid::setCellFontName(int row, int col, const QString& family)
{
    m_model->cellStyle(row, col).fontFamily = family;
    viewport()->update();
}

void FlexGrid::setCellPicture(int row, int col, const QIcon& picture)
{
    m_model->cellStyle(row, col).picture = picture;
    viewport()->update();
}

void FlexGrid::fitContentToWidth()
{
    const int last = cols() - 1;
    if (last < 0)
        return;
    int others = 0;
    for (int c = 0; c < last; ++c)
        others += columnWidth(c);
    const auto fitLast = [&] {
        int rowsHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
        for (int r = 0; r < m_model->rowCount(); ++r)
            rowsHeight += rowHeight(r);
        const int inside = 2 * frameWidth();
        const bool barShown =
            verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
            (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rowsHeight > height() - inside);
        const int bar = barShown ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
        // The width stays at least 1. For example, with width 400, frame 1 (inside 2), scroll bar
        // 16 and other columns 300, the last column gets 82.
        setColumnWidth(last, std::max(1, width() - inside - bar - others));
    };
    fitLast();
    // Rows only grow, to at least what their contents need.
    for (int r = 0; r < m_model->rowCount(); ++r)
        setRowHeight(r, std::max(rowHeight(r), sizeHintForRow(r)));
    fitLast(); // taller rows may have brought the scroll bar
}

void FlexGrid::setFixedBackground(const QColor& c)
{
    m_model->setFixedBackground(c);
    // Also stored in the model, which answers BackgroundRole for the fixed columns and the header
    // with it.
    GridView::setFixedBackground(c);
}
