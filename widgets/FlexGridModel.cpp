/*
 * FlexGridModel keeps the heading texts in m_header and each data row in m_rows, so grid row r is
 * model row r - 1. Per-cell looks live in a hash keyed by grid row in the high 32 bits and column
 * in the low 32. Row and column changes go through Qt's reset, insert and remove notifications.
 * Sorting reorders whole rows through genericorder. data and headerData both derive alignment and
 * font from the same cellAlignment and cellFont rules.
 */
#include "widgets/FlexGridModel.h"

#include "core/common/GenericOrder.h"
#include "widgets/GridRoles.h"

#include <algorithm>

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // m_cols starts at 2, so this sizes the header and the column alignments for two columns.
    setCols(m_cols);
}

void FlexGridModel::setCols(int cols)
{
    beginResetModel();
    m_cols = std::max(cols, 1);
    m_header.resize(m_cols);
    // Only newly added columns get the default alignment; existing ones keep theirs.
    m_colAlign.resize(m_cols, Qt::AlignLeft | Qt::AlignVCenter);
    for (QStringList& r : m_rows)
        r.resize(m_cols);
    endResetModel();
}

void FlexGridModel::setRows(int rows)
{
    // The count includes the heading row: setRows(5) keeps 4 data rows, and anything up to 1
    // leaves none.
    const int data = std::max(rows - 1, 0);
    const int now = int(m_rows.size());
    if (data < now) {
        beginRemoveRows({}, data, now - 1);
        m_rows.resize(data);
        for (auto it = m_styles.begin(); it != m_styles.end();)
            it = int(it.key() >> 32) > data ? m_styles.erase(it) : std::next(it);
        endRemoveRows();
    } else if (data > now) {
        beginInsertRows({}, now, data - 1);
        m_rows.reserve(data);
        while (m_rows.size() < data)
            m_rows.append(QStringList(m_cols));
        endInsertRows();
    }
}

QString FlexGridModel::text(int row, int col) const
{
    // An index out of range reads as an empty string.
    if (col < 0 || col >= m_cols || row < 0 || row >= rows())
        return {};
    return row == 0 ? m_header.at(col) : m_rows.at(row - 1).at(col);
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    if (col < 0 || col >= m_cols || row < 0 || row >= rows())
        return;
    if (row == 0) {
        m_header[col] = text;
        // The heading row lives in the view's header, so it signals header changes instead of
        // dataChanged.
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        m_rows[row - 1][col] = text;
        const QModelIndex i = index(row - 1, col);
        Q_EMIT dataChanged(i, i);
    }
}

void FlexGridModel::addItem(const QString& tabSeparated)
{
    // Field counts that differ from the column count are evened out in appendRows.
    appendRows({tabSeparated.split(QLatin1Char('\t'))});
}

void FlexGridModel::appendRows(const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    // One insert notification covers the whole batch.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    // Appending grows the list geometrically; the rows are shared, not copied, unless their
    // column count has to change.
    for (QStringList r : rows) {
        // Extra fields are dropped and missing ones become empty strings.
        if (r.size() != m_cols)
            r.resize(m_cols);
        m_rows.append(std::move(r));
    }
    endInsertRows();
}

void FlexGridModel::setColAlignment(int col, Qt::Alignment a)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colAlign[col] = a;
    // Only data rows are signalled, because the heading row does not use the column alignment.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, col), index(int(m_rows.size()) - 1, col), {Qt::TextAlignmentRole});
}

Qt::Alignment FlexGridModel::colAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colAlign.at(col) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

FlexCellStyle& FlexGridModel::cellStyle(int row, int col)
{
    // operator[] inserts a default style, so this creates the entry on first use.
    return m_styles[key(row, col)];
}

const FlexCellStyle* FlexGridModel::findCellStyle(int row, int col) const
{
    // constFind never inserts, so lookups while drawing do not grow the hash.
    auto it = m_styles.constFind(key(row, col));
    return it == m_styles.cend() ? nullptr : &it.value();
}

QFont FlexGridModel::cellFont(int row, int col) const
{
    QFont f = m_font;
    if (const FlexCellStyle* s = findCellStyle(row, col)) {
        if (s->bold)
            f.setBold(*s->bold);
        if (s->pointSize)
            f.setPointSizeF(*s->pointSize);
        if (s->fontFamily)
            f.setFamilies({*s->fontFamily, m_font.family()});
    }
    return f;
}

Qt::Alignment FlexGridModel::cellAlignment(int row, int col) const
{
    if (const FlexCellStyle* s = findCellStyle(row, col); s && s->alignment)
        return *s->alignment;
    // Without its own alignment, a heading cell is always left and vertically centred; column
    // alignment applies only to data rows.
    return row == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : colAlignment(col);
}

void FlexGridModel::sortRows(int col, bool ascending)
{
    if (col < 0 || col >= m_cols || m_rows.size() < 2)
        return;
    Q_EMIT layoutAboutToBeChanged();
    QList<QString> column;
    column.reserve(m_rows.size());
    for (const QStringList& r : m_rows)
        column.append(r.at(col));
    // sortedOrder returns the old row indexes in their new order, which are then moved into place.
    const QList<int> order = genericorder::sortedOrder(column, ascending, &m_ranker);
    QList<QStringList> sorted;
    sorted.reserve(m_rows.size());
    for (int i : order)
        sorted.append(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    Q_EMIT layoutChanged();
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Styles are keyed by grid row, one above the model row.
    const int row = index.row() + 1;
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_rows.at(index.row()).at(col);
    case Qt::TextAlignmentRole:
        // AlignAbsolute keeps left and right from being mirrored in right-to-left layouts.
        return QVariant::fromValue(cellAlignment(row, col) | Qt::AlignAbsolute);
    case Qt::FontRole:
        return cellFont(row, col);
    case Qt::BackgroundRole:
        // The first m_fixedCols columns get the fixed background; all others are white.
        return col < m_fixedCols ? QVariant(m_fixedBg) : QVariant(QColor(Qt::white));
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::DecorationRole:
        if (const FlexCellStyle* s = findCellStyle(row, col); s && !s->picture.isNull())
            return s->picture;
        return {};
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_header.at(section);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlignment(0, section) | Qt::AlignAbsolute);
    case Qt::FontRole:
        return cellFont(0, section);
    case Qt::BackgroundRole:
        return m_fixedBg;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    // Gives the header the column's alignment separately from the heading cell's own alignment.
    case gridroles::ColumnAlignmentRole:
        return QVariant::fromValue(colAlignment(section));
    default:
        return {};
    }
}
