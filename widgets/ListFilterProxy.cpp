/*
 * Filters a record list by typed text through a search index built over chosen fields of each row.
 * setFilterText parses the text into a query and, only when the query differs from the last, marks
 * matching source rows and refilters; accepts then reads those marks. The index is built on the
 * first filtered search and dropped when the rows are replaced.
 */
#include "widgets/ListFilterProxy.h"

namespace
{
QList<listsearch::FieldKind> kindsOf(const QList<ListFilterProxy::SearchedField>& searched)
{
    QList<listsearch::FieldKind> kinds;
    for (const ListFilterProxy::SearchedField& s : searched)
        kinds << s.kind;
    return kinds;
}
} // namespace

ListFilterProxy::ListFilterProxy(RecordListModel* rows, int baseColumn, QList<SearchedField> searched,
                                 QObject* parent)
    : RecordListProxy(rows, baseColumn, parent), m_searched(std::move(searched)), m_index(kindsOf(m_searched))
{
}

bool ListFilterProxy::setFilterText(const QString& typed)
{
    m_typed = typed;
    listsearch::Query query(typed);
    // Compares the parsed text and digits rather than the raw text, so edits that parse to the
    // same query cost no refilter, while m_typed still keeps what was typed.
    if (query.text() == m_query.text() && query.digits() == m_query.digits())
        return false;
    m_query = std::move(query);
    markRows();
    refilter();
    return true;
}

bool ListFilterProxy::accepts(int sourceRow) const
{
    // With no active filter every row passes, and a row beyond the marks is hidden.
    return !filtering() || (std::size_t(sourceRow) < m_marks.size() && m_marks[std::size_t(sourceRow)]);
}

void ListFilterProxy::rowsReplaced()
{
    // Drops the index so that the next marking rebuilds it from the new rows.
    m_indexed = false;
    m_index.clear();
    markRows();
}

void ListFilterProxy::markRows()
{
    if (!filtering()) {
        m_marks.clear();
        return;
    }
    // Appends one entry per source row, in row order, so entry r of the index belongs to source
    // row r.
    if (!m_indexed) {
        const Cursor* cursor = rows()->cursor();
        const int n = rows()->rowCount();
        QList<QString> fields;
        for (int r = 0; r < n; ++r) {
            fields.clear();
            for (const SearchedField& s : std::as_const(m_searched))
                fields << cursor->fieldAt(r, s.field);
            m_index.append(fields);
        }
        m_indexed = true;
    }
    m_marks = m_index.matchingRows(m_query);
}
