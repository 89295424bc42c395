#include "widgets/RecordListProxy.h"

#include "core/common/GenericOrder.h"
#include "core/phonebook/BookListing.h"

#include <algorithm>
#include <numeric>

// The sort keys of one column, valid for one generation of the model's rows.
struct RecordListProxy::ColumnKeys {
    quint64 generation = ~quint64(0);
    QList<QString> texts;
    std::vector<genericorder::Key> generic;
    std::vector<QCollatorSortKey> alphabet;
    // The collation keys of the previous generation, by text: a new fill of mostly the same
    // names makes keys only for the names new to it.
    QHash<QString, QCollatorSortKey> kept;
};

RecordListProxy::RecordListProxy(RecordListModel* rows, int baseColumn, QObject* parent)
    : QSortFilterProxyModel(parent), m_rows(rows), m_baseColumn(baseColumn)
{
    m_keys.resize(std::size_t(std::max(rows->columnCount(), 0)));
    setSourceModel(rows);
    // Rows are only ever replaced whole, so sorting them again on every change is the same as
    // sorting them once per fill.
    setDynamicSortFilter(true);
    QSortFilterProxyModel::sort(m_baseColumn, Qt::AscendingOrder);
}

RecordListProxy::~RecordListProxy() = default;

void RecordListProxy::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_rows->columnCount())
        return;
    // Ties keep the order shown now.
    const int shown = rowCount();
    std::vector<int> before(std::size_t(m_rows->rowCount()), shown);
    for (int r = 0; r < shown; ++r)
        before[std::size_t(mapToSource(index(r, 0)).row())] = r;
    m_shownBefore = std::move(before);
    m_shownBeforeGeneration = m_rows->generation();
    m_userSorted = true;
    QSortFilterProxyModel::sort(column, order);
}

void RecordListProxy::sortInBaseOrder()
{
    m_userSorted = false;
    m_shownBefore.clear();
    QSortFilterProxyModel::sort(m_baseColumn, Qt::AscendingOrder);
}

const RecordListProxy::ColumnKeys& RecordListProxy::keysOf(int column) const
{
    std::unique_ptr<ColumnKeys>& slot = m_keys.at(std::size_t(column));
    if (!slot)
        slot = std::make_unique<ColumnKeys>();
    ColumnKeys& k = *slot;
    if (k.generation == m_rows->generation())
        return k;
    k.generation = m_rows->generation();
    const int n = m_rows->rowCount();
    k.texts.clear();
    k.texts.reserve(n);
    for (int r = 0; r < n; ++r)
        k.texts.append(m_rows->text(r, column));
    k.generic.clear();
    k.alphabet.clear();
    if (m_rows->column(column).order == ListOrder::Generic) {
        k.generic.reserve(std::size_t(n));
        for (const QString& t : std::as_const(k.texts))
            k.generic.push_back(genericorder::keyOf(t));
        return k;
    }
    static const QCollator collator = BookListing::collator();
    QHash<QString, QCollatorSortKey> kept;
    kept.reserve(n);
    k.alphabet.reserve(std::size_t(n));
    for (const QString& t : std::as_const(k.texts)) {
        auto found = kept.constFind(t);
        if (found == kept.constEnd()) {
            auto old = k.kept.constFind(t);
            found = kept.insert(t, old != k.kept.constEnd() ? *old : collator.sortKey(t));
        }
        k.alphabet.push_back(*found);
    }
    k.kept = std::move(kept);
    return k;
}

int RecordListProxy::compareRows(int column, int a, int b) const
{
    const ColumnKeys& k = keysOf(column);
    const QString& ta = k.texts.at(a);
    const QString& tb = k.texts.at(b);
    if (m_rows->column(column).order == ListOrder::Generic)
        return genericorder::compare(k.generic[std::size_t(a)], ta, k.generic[std::size_t(b)], tb);
    const int c = k.alphabet[std::size_t(a)].compare(k.alphabet[std::size_t(b)]);
    if (c != 0)
        return c;
    // Texts that collate alike but differ still get a fixed order.
    return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

const std::vector<int>& RecordListProxy::baseRank() const
{
    if (m_baseRankGeneration == m_rows->generation())
        return m_baseRank;
    m_baseRankGeneration = m_rows->generation();
    const int n = m_rows->rowCount();
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return compareRows(m_baseColumn, a, b) < 0; });
    m_baseRank.assign(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        m_baseRank[std::size_t(order[std::size_t(i)])] = i;
    return m_baseRank;
}

bool RecordListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int a = left.row();
    const int b = right.row();
    const int column = left.column();
    const int c = compareRows(column, a, b);
    if (c != 0)
        return c < 0;
    // Equal texts: the order shown before the sort, in either direction. (A descending sort
    // asks whether right comes before left.)
    const bool descending = sortOrder() == Qt::DescendingOrder;
    if (!m_userSorted)
        return descending ? b < a : a < b;
    const std::vector<int>& before = m_shownBeforeGeneration == m_rows->generation() && !m_shownBefore.empty()
                                         ? m_shownBefore
                                         : baseRank();
    const int ra = before[std::size_t(a)];
    const int rb = before[std::size_t(b)];
    return descending ? rb < ra : ra < rb;
}
