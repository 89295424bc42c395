#pragma once
// The rows of a list model that the user's search leaves: only those whose searched columns
// contain the typed text (ListSearch.h), in the source's own order (a sort moves the source's
// rows).
//
// The proxy keeps the folded texts of its source's rows, so a keystroke costs one scan of the
// folded texts and one pass over the rows. Any change of the source's rows resets the proxy;
// the window then chooses its record again.

#include "core/common/ListSearch.h"

#include <QAbstractProxyModel>
#include <vector>

class ListFilterProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    struct SearchedColumn {
        int column;
        listsearch::FieldKind kind;
    };

    explicit ListFilterProxy(QList<SearchedColumn> searched, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // The search: rows whose searched columns contain typed; everything for an empty text.
    // False when the rows shown stay as they were (a space added at the end, say).
    bool setFilterText(const QString& typed);
    QString filterText() const { return m_typed; }
    // True while the typed text hides rows that do not match it.
    bool filtering() const { return !m_query.matchesAll(); }
    int shownCount() const { return int(m_shown.size()); }
    int totalCount() const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    // Source row shown in proxy row, and the other way; -1 when there is none.
    int sourceRow(int proxyRow) const;
    int proxyRow(int sourceRow) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // The rows shown changed: after a keystroke or a change of the source.
    void shownRowsChanged();

private:
    // Source signals: the proxy resets around every change of its source.
    void sourceAboutToChange();
    void sourceChanged();
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles);

    QList<QString> searchedFields(int sourceRow) const;
    void reindex();
    // The rows shown, from the search marks.
    void refilter();

    QList<SearchedColumn> m_searched;
    listsearch::RowIndex m_index;
    QString m_typed;
    listsearch::Query m_query;
    int m_resetDepth = 0;
    std::vector<int> m_shown;   // source rows, in the order shown
    std::vector<int> m_shownAt; // per source row its proxy row, or -1
    QList<QMetaObject::Connection> m_sourceConnections;
};
