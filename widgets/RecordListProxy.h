#pragma once
// The order in which a list shows the rows of its RecordListModel. Without a sort of the
// user's, the rows stand in ascending order of the base column (equal texts in read order).
// A sort on a column moves whole rows and is stable: rows whose texts compare equal keep the
// order they were shown in before, in either direction, and after a new fill, the order of the
// base column. Each column compares by its ListOrder; a column's places in that order are
// worked out once per fill, so a sort compares whole numbers.
//
// A subclass may leave rows out (accepts); the rows it leaves keep their place in the order,
// so that the rows shown are always the order's rows that pass. The model's rows are only ever
// replaced whole, and the proxy then starts over from its order.

#include "core/common/GenericOrder.h"
#include "core/phonebook/BookListing.h"
#include "widgets/RecordListModel.h"

#include <QAbstractProxyModel>
#include <memory>
#include <vector>

class RecordListProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    RecordListProxy(RecordListModel* rows, int baseColumn, QObject* parent = nullptr);
    ~RecordListProxy() override;

    RecordListModel* rows() const { return m_rows; }

    // The user's sort: on column, in order. The rows move as a layout change, so the view's
    // chosen row goes with its record.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Back to the base order (the order of a list just switched to).
    void sortInBaseOrder();
    // Has the user sorted since the list was switched to?
    bool userSorted() const { return m_sortColumn >= 0; }
    // The column and direction of the user's latest sort; -1 while in the base order.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int shownCount() const { return int(m_shown.size()); }
    int totalCount() const { return m_rows->rowCount(); }
    // The model row shown in a row of the proxy, and the other way; -1 when there is none.
    int sourceRow(int proxyRow) const;
    int proxyRow(int sourceRow) const;
    // Every model row in the list's order, the rows left out included.
    const std::vector<int>& order() const { return m_order; }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The rows shown changed: after a fill or a change of what is left out (not after a sort).
    void shownRowsChanged();

protected:
    // Whether a model row is shown; every row is here.
    virtual bool accepts(int sourceRow) const;
    // The model's rows were replaced: what a subclass derived from them is stale.
    virtual void rowsReplaced() {}
    // Works out the rows shown again, as a reset of the proxy.
    void refilter();

private:
    void sourceAboutToReset();
    void sourceReset();
    // For each model row, its place in the column's order; equal places for equal texts.
    const std::vector<int>& ranksOf(int column) const;
    // The order of a fill: the base order, then the user's sort over it.
    void orderAfresh();
    void sortOrderBy(int column, Qt::SortOrder order);
    void shownFromOrder();

    struct ColumnRanks;
    RecordListModel* m_rows;
    int m_baseColumn;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<int> m_order;                                  // every model row, in the list's order
    std::vector<int> m_shown;                                  // model rows shown, in the list's order
    std::vector<int> m_shownAt;                                // per model row its proxy row, or -1
    mutable std::vector<std::unique_ptr<ColumnRanks>> m_ranks; // by column
};
