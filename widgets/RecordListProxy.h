#pragma once
// The order in which a list shows the rows of its RecordListModel. Without a sort of the
// user's, the rows stand in ascending order of the base column (equal texts in read order).
// A sort on a column moves whole rows and is stable: rows whose texts compare equal keep the
// order they were shown in before, and after a new fill, the order of the base column. Each
// column compares by its ListOrder; the texts' sort keys are made once per fill and column.
//
// The rows shown can be narrowed by overriding filterAcceptsRow; the direction of each sort is
// the caller's choice.

#include "widgets/RecordListModel.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QSortFilterProxyModel>
#include <vector>

namespace genericorder
{
struct Key;
}

class RecordListProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    RecordListProxy(RecordListModel* rows, int baseColumn, QObject* parent = nullptr);
    ~RecordListProxy() override;

    RecordListModel* rows() const { return m_rows; }

    // The user's sort: on column, in order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Back to the base order (the order of a list just switched to).
    void sortInBaseOrder();
    // Has the user sorted since the list was switched to?
    bool userSorted() const { return m_userSorted; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct ColumnKeys;
    const ColumnKeys& keysOf(int column) const;
    // For every row of the model, where it stands in the base order.
    const std::vector<int>& baseRank() const;
    int compareRows(int column, int a, int b) const;

    RecordListModel* m_rows;
    int m_baseColumn;
    bool m_userSorted = false;
    // Where each model row stood before the user's latest sort (empty: use the base order).
    std::vector<int> m_shownBefore;
    quint64 m_shownBeforeGeneration = 0;

    mutable std::vector<std::unique_ptr<ColumnKeys>> m_keys; // by column
    mutable std::vector<int> m_baseRank;
    mutable quint64 m_baseRankGeneration = ~quint64(0);
};
