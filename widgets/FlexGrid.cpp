#include "widgets/FlexGrid.h"

#include "widgets/Twips.h"
#include "widgets/ValueDirection.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    // Numbers and e-mail addresses keep their order in the right-to-left grid.
    setItemDelegate(new ValueDirectionDelegate(this));
    setFont(arialFont(12));
    m_model->setBaseFont(font());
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
    setFixedBackground(m_model->fixedBackground());
    setCols(m_model->cols());
}

void FlexGrid::setCols(int cols)
{
    m_model->setCols(cols);
    m_colTwips.resize(cols, 960);
    for (int c = 0; c < cols; ++c)
        setColumnWidth(c, twips::toPx(m_colTwips.at(c)));
}

void FlexGrid::setColWidthTwips(int col, int t)
{
    if (col < 0 || col >= m_colTwips.size())
        return;
    m_colTwips[col] = t;
    setColumnWidth(col, std::max(twips::toPx(t), t > 0 ? 1 : 0));
}

int FlexGrid::colWidthTwips(int col) const
{
    return col >= 0 && col < m_colTwips.size() ? m_colTwips.at(col) : 0;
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

void FlexGrid::setRowHeightTwips(int row, int t)
{
    if (row == 0)
        horizontalHeader()->setFixedHeight(twips::toPx(t));
    else
        setRowHeight(row - 1, twips::toPx(t));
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
        setColumnWidth(last, std::max(1, width() - inside - bar - others));
    };
    fitLast();
    for (int r = 0; r < m_model->rowCount(); ++r)
        setRowHeight(r, std::max(rowHeight(r), sizeHintForRow(r)));
    fitLast(); // taller rows may have brought the scroll bar
}

void FlexGrid::setFixedBackground(const QColor& c)
{
    m_model->setFixedBackground(c);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black; border: 1px solid black;"
                       " border-top: 0px; border-left: 0px; padding: 2px; }")
            .arg(c.name()));
}

void FlexGrid::showThrough(QAbstractItemModel* proxy)
{
    setModel(proxy ? proxy : m_model);
}

QString FlexGrid::shownText(int row, int col) const
{
    if (row == 0)
        return m_model->text(0, col);
    return model()->index(row - 1, col).data(Qt::DisplayRole).toString();
}

int FlexGrid::currentGridRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void FlexGrid::setCurrentGridRow(int row)
{
    if (row < 1 || row >= shownRows())
        setCurrentIndex({});
    else
        setCurrentIndex(model()->index(row - 1, std::max(currentIndex().column(), 0)));
}

int FlexGrid::topRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r + 1;
}

void FlexGrid::setTopRow(int row)
{
    if (row < 1 || row >= shownRows())
        return;
    scrollTo(model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}
