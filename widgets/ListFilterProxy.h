#pragma once
// A list's order (RecordListProxy) narrowed by the user's search: only the rows whose searched
// fields contain the typed text (ListSearch.h) are shown, in the list's order. The searched
// fields are fields of the records, shown in a column or not (the phone book searches the
// numbers and the note beside the names it lists).
//
// The folded texts of the rows are made once per fill, at the first search that needs them,
// so a keystroke costs one scan of the folded texts and one pass over the rows.

#include "core/common/ListSearch.h"
#include "widgets/RecordListProxy.h"

class ListFilterProxy : public RecordListProxy
{
    Q_OBJECT
public:
    struct SearchedField {
        int field; // a field of the model's records
        listsearch::FieldKind kind;
    };

    ListFilterProxy(RecordListModel* rows, int baseColumn, QList<SearchedField> searched,
                    QObject* parent = nullptr);

    // The search: rows whose searched fields contain typed; every row for an empty text.
    // False when the rows shown stay as they were (a space added at the end, say).
    bool setFilterText(const QString& typed);
    QString filterText() const { return m_typed; }
    // True while the typed text hides rows that do not match it.
    bool filtering() const { return !m_query.matchesAll(); }

protected:
    bool accepts(int sourceRow) const override;
    void rowsReplaced() override;

private:
    // Marks the rows the query matches, folding the rows' texts first when they are new.
    void markRows();

    QList<SearchedField> m_searched;
    listsearch::RowIndex m_index;
    bool m_indexed = false; // the index holds the rows of the model now
    QString m_typed;
    listsearch::Query m_query;
    std::vector<char> m_marks; // per model row while filtering
};
