#include "widgets/ListFilterProxy.h"

ListFilterProxy::ListFilterProxy(QList<SearchedColumn> searched, QObject* parent)
    : QAbstractProxyModel(parent), m_searched(searched), m_index([&searched] {
          QList<listsearch::FieldKind> kinds;
          for (const SearchedColumn& c : searched)
              kinds << c.kind;
          return kinds;
      }())
{
}

void ListFilterProxy::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    for (const QMetaObject::Connection& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_resetDepth = 0;
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        using M = QAbstractItemModel;
        auto& c = m_sourceConnections;
        c << connect(source, &M::modelAboutToBeReset, this, &ListFilterProxy::sourceAboutToChange);
        c << connect(source, &M::modelReset, this, &ListFilterProxy::sourceChanged);
        c << connect(source, &M::layoutAboutToBeChanged, this, &ListFilterProxy::sourceAboutToChange);
        c << connect(source, &M::layoutChanged, this, &ListFilterProxy::sourceChanged);
        c << connect(source, &M::rowsAboutToBeRemoved, this, &ListFilterProxy::sourceAboutToChange);
        c << connect(source, &M::rowsRemoved, this, &ListFilterProxy::sourceChanged);
        c << connect(source, &M::rowsAboutToBeInserted, this, &ListFilterProxy::sourceAboutToChange);
        c << connect(source, &M::rowsInserted, this, &ListFilterProxy::sourceRowsInserted);
        c << connect(source, &M::columnsAboutToBeInserted, this, &ListFilterProxy::sourceAboutToChange);
        c << connect(source, &M::columnsInserted, this, &ListFilterProxy::sourceChanged);
        c << connect(source, &M::columnsAboutToBeRemoved, this, &ListFilterProxy::sourceAboutToChange);
        c << connect(source, &M::columnsRemoved, this, &ListFilterProxy::sourceChanged);
        c << connect(source, &M::dataChanged, this, &ListFilterProxy::sourceDataChanged);
        c << connect(source, &M::headerDataChanged, this, &ListFilterProxy::headerDataChanged);
    }
    reindex();
    refilter();
    endResetModel();
    Q_EMIT shownRowsChanged();
}

int ListFilterProxy::totalCount() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

bool ListFilterProxy::setFilterText(const QString& typed)
{
    m_typed = typed;
    listsearch::Query query(typed);
    if (query.text() == m_query.text() && query.digits() == m_query.digits())
        return false;
    m_query = std::move(query);
    beginResetModel();
    refilter();
    endResetModel();
    Q_EMIT shownRowsChanged();
    return true;
}

int ListFilterProxy::sourceRow(int row) const
{
    return row >= 0 && row < int(m_shown.size()) ? m_shown[std::size_t(row)] : -1;
}

int ListFilterProxy::proxyRow(int row) const
{
    return row >= 0 && row < int(m_shownAt.size()) ? m_shownAt[std::size_t(row)] : -1;
}

QModelIndex ListFilterProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.model() != this)
        return {};
    const int row = sourceRow(proxyIndex.row());
    return row < 0 ? QModelIndex() : sourceModel()->index(row, proxyIndex.column());
}

QModelIndex ListFilterProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    const int row = proxyRow(sourceIndex.row());
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

QModelIndex ListFilterProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ListFilterProxy::parent(const QModelIndex&) const
{
    return {}; // a flat list
}

int ListFilterProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int ListFilterProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool ListFilterProxy::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0; // rows have no children
}

QVariant ListFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) // rows are numbered as shown
        return QAbstractItemModel::headerData(section, orientation, role);
    return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

void ListFilterProxy::sourceAboutToChange()
{
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void ListFilterProxy::sourceChanged()
{
    reindex();
    if (m_resetDepth == 0) { // a change not announced before (a column count set, say)
        beginResetModel();
        ++m_resetDepth;
    }
    if (--m_resetDepth == 0) {
        refilter();
        endResetModel();
        Q_EMIT shownRowsChanged();
    }
}

void ListFilterProxy::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    // Rows added at the end, as a list fills: only they are folded.
    if (!parent.isValid() && first == m_index.rowCount()) {
        for (int r = first; r <= last; ++r)
            m_index.append(searchedFields(r));
    } else {
        reindex();
    }
    if (m_resetDepth > 0 && --m_resetDepth == 0) {
        refilter();
        endResetModel();
        Q_EMIT shownRowsChanged();
    }
}

void ListFilterProxy::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QList<int>& roles)
{
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole)) {
        // Only the looks changed: the rows shown stay.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()),
                               roles);
        return;
    }
    sourceAboutToChange();
    sourceChanged();
}

QList<QString> ListFilterProxy::searchedFields(int row) const
{
    QList<QString> fields;
    fields.reserve(m_searched.size());
    for (const SearchedColumn& c : m_searched)
        fields << sourceModel()->index(row, c.column).data(Qt::DisplayRole).toString();
    return fields;
}

void ListFilterProxy::reindex()
{
    m_index.clear();
    for (int r = 0; r < totalCount(); ++r)
        m_index.append(searchedFields(r));
}

void ListFilterProxy::refilter()
{
    const std::vector<char> marks = m_index.matchingRows(m_query);
    m_shown.clear();
    m_shown.reserve(marks.size());
    m_shownAt.assign(marks.size(), -1);
    for (std::size_t r = 0; r < marks.size(); ++r) {
        if (marks[r]) {
            m_shownAt[r] = int(m_shown.size());
            m_shown.push_back(int(r));
        }
    }
}
