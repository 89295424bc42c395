/*
 * A read-only table model over a cursor: each row is a cursor position and each column a
 * ListColumn's text, with fixed colours and fonts. setRows swaps the cursor inside a model reset
 * and bumps a generation count, which tells rowOfRecord to rebuild its rowid index on the next
 * lookup.
 */
#include "widgets/RecordListModel.h"

#include "widgets/GridRoles.h"

#include <algorithm>
#include <numeric>

RecordListModel::RecordListModel(QList<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

RecordListModel::~RecordListModel() = default;

void RecordListModel::setHeading(int col, const QString& heading)
{
    // An unchanged heading emits nothing, so repeated sets do not repaint the header.
    if (col < 0 || col >= m_columns.size() || m_columns.at(col).heading == heading)
        return;
    m_columns[col].heading = heading;
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

void RecordListModel::setRows(std::unique_ptr<Cursor> cursor)
{
    beginResetModel();
    m_cursor = std::move(cursor);
    ++m_generation;
    endResetModel();
}

int RecordListModel::rowOfRecord(qint64 rowid, int keyField, const QString& key) const
{
    if (!m_cursor || rowid < 0)
        return -1;
    // The index is built once per cursor, at the first lookup after a fill, and kept in state that
    // this const method updates.
    if (m_byRowidGeneration != m_generation) {
        m_byRowidGeneration = m_generation;
        m_byRowid.resize(std::size_t(m_cursor->recordCount()));
        std::iota(m_byRowid.begin(), m_byRowid.end(), 0);
        // Both backends read in row number order, so the positions are mostly in order already.
        const auto byRowid = [this](int a, int b) { return m_cursor->rowidAt(a) < m_cursor->rowidAt(b); };
        // The sort is skipped when the positions are already in order; it is stable, so positions
        // sharing a rowid stay in cursor order and lower_bound finds the first of them.
        if (!std::is_sorted(m_byRowid.begin(), m_byRowid.end(), byRowid))
            std::stable_sort(m_byRowid.begin(), m_byRowid.end(), byRowid);
    }
    // Binary search over positions by rowid: for rowids 5, 3, 9 at positions 0, 1, 2 the index is
    // 1, 0, 2, and rowid 9 finds position 2.
    const auto found = std::lower_bound(m_byRowid.begin(), m_byRowid.end(), rowid,
                                        [this](int p, qint64 id) { return m_cursor->rowidAt(p) < id; });
    if (found == m_byRowid.end() || m_cursor->rowidAt(*found) != rowid)
        return -1;
    // A rowid found with a different key text is taken as another record and gives -1.
    return keyField < 0 || m_cursor->fieldAt(*found, keyField) == key ? *found : -1;
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_cursor ? 0 : m_cursor->recordCount();
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // AlignAbsolute keeps left and right from being mirrored in a right-to-left layout.
        return QVariant::fromValue(m_columns.at(index.column()).alignment | Qt::AlignAbsolute);
    case Qt::FontRole:
        return m_font;
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case PositionRole:
        return index.row();
    case RowIdRole:
        // Reached only for a valid index, which needs at least one row and so a cursor.
        return m_cursor->rowidAt(index.row());
    default:
        return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ListColumn& c = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return c.heading;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.headingAlignment | Qt::AlignAbsolute);
    case Qt::FontRole: {
        QFont f = m_font;
        f.setBold(c.headingBold);
        return f;
    }
    case Qt::BackgroundRole:
        return m_headingBackground;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case gridroles::ColumnAlignmentRole:
        return QVariant::fromValue(c.alignment);
    default:
        return {};
    }
}
