/*
 * Sets up a fixed-size, read-only, one-cell-at-a-time table view and translates between grid rows,
 * where row 0 is the heading row, and the model's 0-based rows. Column widths are kept in twips in
 * m_colTwips and turned into pixels whenever they are applied. Row heights are converted the same
 * way but are not stored.
 */
#include "widgets/GridView.h"

#include "widgets/Twips.h"
#include "widgets/ValueDirection.h"

#include <QHeaderView>

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setFont(arialFont(12));
    // Numbers and e-mail addresses keep their order in the right-to-left grids.
    setItemDelegate(new ValueDirectionDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(twips::toPx(400));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
}

int GridView::rows() const
{
    // The heading row always counts, so a grid with no model still has 1 row, and data row r is
    // model row r-1.
    return model() ? model()->rowCount() + 1 : 1;
}

int GridView::cols() const
{
    return model() ? model()->columnCount() : 0;
}

QString GridView::textMatrix(int row, int col) const
{
    if (!model() || row < 0 || row >= rows() || col < 0 || col >= cols())
        return {};
    if (row == 0)
        return model()->headerData(col, Qt::Horizontal).toString();
    return model()->index(row - 1, col).data().toString();
}

void GridView::applyColumnWidths(int cols)
{
    // resize pads new columns with 960 twips and drops entries past cols, while widths already
    // kept survive a model change.
    m_colTwips.resize(cols, 960);
    for (int c = 0; c < cols; ++c)
        setColumnWidth(c, twips::toPx(m_colTwips.at(c)));
}

void GridView::setColWidthTwips(int col, int t)
{
    if (col < 0 || col >= cols())
        return;
    // The model may have gained columns since widths were last applied, so the list grows before
    // it is indexed.
    if (m_colTwips.size() < cols())
        m_colTwips.resize(cols(), 960);
    m_colTwips[col] = t;
    // A positive width never collapses to zero pixels: if the twips convert to 0 px, the max keeps
    // the column 1 px wide, while 0 twips hides it.
    setColumnWidth(col, std::max(twips::toPx(t), t > 0 ? 1 : 0));
}

int GridView::colWidthTwips(int col) const
{
    return col >= 0 && col < m_colTwips.size() ? m_colTwips.at(col) : 0;
}

void GridView::setRowHeightTwips(int row, int t)
{
    // The heading row has no QTableView row, so its height goes on the horizontal header instead.
    if (row == 0)
        horizontalHeader()->setFixedHeight(twips::toPx(t));
    else
        setRowHeight(row - 1, twips::toPx(t));
}

void GridView::setFixedBackground(const QColor& c)
{
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black; border: 1px solid black;"
                       " border-top: 0px; border-left: 0px; padding: 2px; }")
            .arg(c.name()));
}

int GridView::currentGridRow() const
{
    const QModelIndex i = currentIndex();
    // No current index gives 0, and model row 4 gives grid row 5.
    return i.isValid() ? i.row() + 1 : 0;
}

void GridView::setCurrentGridRow(int row)
{
    if (!model() || row < 1 || row >= rows())
        setCurrentIndex({});
    else
        setCurrentIndex(model()->index(row - 1, std::max(currentIndex().column(), 0)));
}

int GridView::topRow() const
{
    const int r = rowAt(0);
    // rowAt(0) is -1 when no row lies under the view's top edge, for example with an empty model,
    // and that maps to 0.
    return r < 0 ? 0 : r + 1;
}

void GridView::setTopRow(int row)
{
    if (!model() || row < 1 || row >= rows())
        return;
    scrollTo(model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}
