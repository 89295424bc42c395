/*
 * Keeps the list's order of model rows in m_order and the rows that pass accepts in m_shown, with
 * m_shownAt mapping each model row back to its proxy row. ranksOf turns a column into whole-number
 * places once per generation of the model, and sortOrderBy sorts m_order stably on those places.
 * orderAfresh builds the order of a fill and shownFromOrder derives the shown rows from it, always
 * in that sequence. The source's reset is bracketed by this proxy's own reset, and the rows are
 * rebuilt between the two.
 */
#include "widgets/RecordListProxy.h"

#include <algorithm>
#include <numeric>

// A column's places in its order, valid for one generation of the model's rows. The rankers
// keep the collation keys of the texts of the previous fill, so that a fill of mostly the same
// texts collates only the texts new to it.
struct RecordListProxy::ColumnRanks {
    // Starts at a value no generation is expected to have, so the first ranksOf always computes.
    quint64 generation = ~quint64(0);
    std::vector<int> ranks;
    genericorder::Ranker generic;
    BookListing alphabet;
};

RecordListProxy::RecordListProxy(RecordListModel* rows, int baseColumn, QObject* parent)
    : QAbstractProxyModel(parent), m_rows(rows), m_baseColumn(baseColumn)
{
    // One slot per column, created empty; ranksOf's at() throws for a column beyond this count.
    m_ranks.resize(std::size_t(std::max(rows->columnCount(), 0)));
    QAbstractProxyModel::setSourceModel(rows);
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &RecordListProxy::sourceAboutToReset);
    connect(rows, &QAbstractItemModel::modelReset, this, &RecordListProxy::sourceReset);
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &RecordListProxy::headerDataChanged);
    // Must run before shownFromOrder, which reads m_order.
    orderAfresh();
    shownFromOrder();
}

RecordListProxy::~RecordListProxy() = default;

bool RecordListProxy::accepts(int) const
{
    return true;
}

const std::vector<int>& RecordListProxy::ranksOf(int column) const
{
    std::unique_ptr<ColumnRanks>& slot = m_ranks.at(std::size_t(column));
    if (!slot)
        slot = std::make_unique<ColumnRanks>();
    ColumnRanks& c = *slot;
    // The model's generation moves with each setRows, so cached places last exactly one fill.
    if (c.generation == m_rows->generation())
        return c.ranks;
    c.generation = m_rows->generation();
    const int n = m_rows->rowCount();
    if (m_rows->column(column).order == ListOrder::Generic) {
        // Numbers are read from the stored bytes; only other texts become strings.
        c.ranks = c.generic.ranks(n, [this, column](qsizetype r) { return m_rows->bytes(int(r), column); });
        return c.ranks;
    }
    QStringList texts;
    texts.reserve(n);
    for (int r = 0; r < n; ++r)
        texts.append(m_rows->text(r, column));
    // The phone book's alphabetical order: equal texts share a place.
    c.alphabet.fill(texts);
    // Entries come in the collation's order. Each one moves to the next place only when its name
    // differs from the one before: names א, א, ב give places 0, 0, 1, and each place is written at
    // the entry's model position.
    c.ranks.assign(std::size_t(n), 0);
    int place = 0;
    const QList<BookEntry>& entries = c.alphabet.entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries.at(i).name != entries.at(i - 1).name)
            ++place;
        c.ranks[std::size_t(entries.at(i).position)] = place;
    }
    return c.ranks;
}

void RecordListProxy::sortOrderBy(int column, Qt::SortOrder order)
{
    const std::vector<int>& rank = ranksOf(column);
    // Guards max_element below, which would dereference the end of an empty vector.
    if (m_order.empty())
        return;
    // The places run from 0 up without gaps, so the rows are dealt into their places in one
    // pass (a counting sort), which keeps rows of equal places in the order they were in.
    const int top = *std::max_element(rank.begin(), rank.end());
    // Descending mirrors each place (top - r) instead of reversing the result, so equal places
    // still keep their present relative order.
    const auto placeOf = [&rank, top, order](int row) {
        const int r = rank[std::size_t(row)];
        return std::size_t(order == Qt::AscendingOrder ? r : top - r);
    };
    // Counts go one slot above their place, so after the prefix sum each slot holds where its
    // place begins. For example, places 0, 2, 1 for rows 0, 1, 2 give counts 0, 1, 1, 1, then
    // starts 0, 1, 2, 3, and the order 0, 2, 1.
    std::vector<int> start(std::size_t(top) + 2, 0);
    for (const int row : m_order)
        ++start[placeOf(row) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> sorted(m_order.size());
    for (const int row : m_order)
        sorted[std::size_t(start[placeOf(row)]++)] = row;
    m_order = std::move(sorted);
}

void RecordListProxy::orderAfresh()
{
    m_order.resize(std::size_t(m_rows->rowCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_order.empty())
        return;
    // The base sort first, then the user's sort over it: being stable, rows the user's column ties
    // keep the base column's order.
    sortOrderBy(m_baseColumn, Qt::AscendingOrder);
    if (m_sortColumn >= 0)
        sortOrderBy(m_sortColumn, m_sortOrder);
}

void RecordListProxy::shownFromOrder()
{
    m_shown.clear();
    m_shown.reserve(m_order.size());
    // Rows that accepts leaves out stay -1, so proxyRow reports them as not shown.
    m_shownAt.assign(m_order.size(), -1);
    for (const int r : m_order) {
        if (accepts(r)) {
            m_shownAt[std::size_t(r)] = int(m_shown.size());
            m_shown.push_back(r);
        }
    }
}

void RecordListProxy::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_rows->columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The view's current row and selection are kept as persistent indexes: they follow their
    // model rows to where the sort puts them.
    const QModelIndexList before = persistentIndexList();
    QList<int> sourceRows;
    sourceRows.reserve(before.size());
    for (const QModelIndex& i : before)
        sourceRows.append(sourceRow(i.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    // Sorts the current order, not a fresh one, so ties keep the order shown before this sort.
    sortOrderBy(column, order);
    shownFromOrder();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = proxyRow(sourceRows.at(i));
        // A row no longer shown maps to an invalid index, which drops it from the view's
        // selection.
        after.append(row < 0 ? QModelIndex() : createIndex(row, before.at(i).column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RecordListProxy::sortInBaseOrder()
{
    beginResetModel();
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    // With m_sortColumn now -1, orderAfresh applies only the base column.
    orderAfresh();
    shownFromOrder();
    endResetModel();
    Q_EMIT shownRowsChanged();
}

void RecordListProxy::refilter()
{
    beginResetModel();
    // Keeps m_order as it is and only applies accepts again.
    shownFromOrder();
    endResetModel();
    Q_EMIT shownRowsChanged();
}

void RecordListProxy::sourceAboutToReset()
{
    beginResetModel();
}

void RecordListProxy::sourceReset()
{
    // Called before the order is rebuilt, so a subclass's accepts no longer reads state from the
    // old rows.
    rowsReplaced();
    orderAfresh();
    shownFromOrder();
    endResetModel();
    Q_EMIT shownRowsChanged();
}

int RecordListProxy::sourceRow(int row) const
{
    return row >= 0 && row < int(m_shown.size()) ? m_shown[std::size_t(row)] : -1;
}

int RecordListProxy::proxyRow(int row) const
{
    return row >= 0 && row < int(m_shownAt.size()) ? m_shownAt[std::size_t(row)] : -1;
}

QModelIndex RecordListProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    const int row = sourceRow(proxyIndex.row());
    // Columns pass through unchanged; only rows are remapped.
    return row < 0 ? QModelIndex() : m_rows->index(row, proxyIndex.column());
}

QModelIndex RecordListProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_rows)
        return {};
    const int row = proxyRow(sourceIndex.row());
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

QModelIndex RecordListProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex RecordListProxy::parent(const QModelIndex&) const
{
    return {}; // a flat list
}

int RecordListProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int RecordListProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows->columnCount();
}

bool RecordListProxy::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0; // rows have no children
}

QVariant RecordListProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base implementation numbers sections, so row headings count proxy rows rather than model
    // rows.
    if (orientation == Qt::Vertical) // rows are numbered as shown
        return QAbstractItemModel::headerData(section, orientation, role);
    return m_rows->headerData(section, orientation, role);
}
