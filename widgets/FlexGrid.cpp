#include "widgets/FlexGrid.h"

#include <QHeaderView>

FlexGrid::FlexGrid(QWidget* parent) : GridView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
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

void FlexGrid::setFixedBackground(const QColor& c)
{
    m_model->setFixedBackground(c);
    GridView::setFixedBackground(c);
}
