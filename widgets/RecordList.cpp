/*
 * Fills a model from a store cursor and shows it through the filtering proxy in one view, mapping
 * between the proxy's shown rows and the cursor's positions. fill reads a new cursor, resets the
 * model and chooses a record again by rowid and key; a ListFollower turns other desks' changes
 * into changedElsewhere. showIn must run before any choice has effect, since every choosing step
 * needs the view.
 */
#include "widgets/RecordList.h"

#include "core/common/StoreMessages.h"
#include "store/Store.h"
#include "widgets/ListFollower.h"
#include "widgets/OutOfDateNotice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

RecordList::RecordList(Store& store, schema::Table table, QList<ListColumn> columns, int baseColumn,
                       int keyField, QList<ListFilterProxy::SearchedField> searched, QWidget* window)
    : QObject(window), m_store(store), m_table(table), m_rowsTable(table), m_keyField(keyField),
      m_model(new RecordListModel(std::move(columns), this)),
      m_proxy(new ListFilterProxy(m_model, baseColumn, std::move(searched), this))
{
    // Parented to window; the table is read through a lambda, so a later setTable changes which
    // table is followed.
    new ListFollower(
        store, window, [this] { return m_table; }, [this] { Q_EMIT changedElsewhere(); });
}

RecordList::~RecordList() = default;

void RecordList::showIn(QAbstractItemView* view, int chooseColumn)
{
    m_view = view;
    m_chooseColumn = chooseColumn;
    view->setModel(m_proxy);
    // While other desks' changes cannot be heard, the list says it may be out of date.
    if (ChangeFeed* feed = m_store.changeFeed())
        new OutOfDateNotice(*feed, view);
}

bool RecordList::fill(const RecordKey& wanted, const ReadProgress& progress)
{
    // Reading runs progress, which may process events and delete this list, so the pointer is
    // checked after the cursor is made, whether the read failed or not.
    QPointer<RecordList> self(this);
    std::unique_ptr<Cursor> cursor;
    try {
        cursor = std::make_unique<Cursor>(m_store, m_table, progress);
    } catch (const StoreError& e) {
        if (!self)
            return false;
        // The rows read last stay, with the cursor they came from, and so does the choice.
        m_fillFailed = true;
        m_failure = storemessages::readFailed(e);
        return false;
    }
    if (!self)
        return false;
    m_fillFailed = false;
    m_failure.clear();
    // Clearing first keeps the base-order sort from reordering the old table's rows; setRows then
    // shows the new ones in that order.
    if (m_rowsTable != m_table) {
        // Another table starts in its base order; the sort goes first, while no rows are shown.
        m_model->clear();
        m_proxy->sortInBaseOrder();
        m_rowsTable = m_table;
    }
    m_model->setRows(std::move(cursor));
    // Chooses after the new rows are in, so positions refer to the new cursor.
    chooseRecord(wanted);
    return true;
}

int RecordList::chosenRow() const
{
    if (!m_view)
        return -1;
    const QModelIndex current = m_view->currentIndex();
    // A current index left without a selection counts as no choice.
    if (!current.isValid() || !m_view->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

int RecordList::chosenPosition() const
{
    const int row = chosenRow();
    return row < 0 ? -1 : positionAt(row);
}

RecordList::RecordKey RecordList::chosenRecord() const
{
    const int position = chosenPosition();
    if (position < 0 || !cursor())
        return {};
    const qint64 rowid = cursor()->rowidAt(position);
    if (rowid < 0)
        return {};
    // The key text is stored only when the list has a key field; otherwise the rowid alone finds
    // the record.
    return {rowid, m_keyField >= 0 ? cursor()->fieldAt(position, m_keyField) : QString(), false};
}

void RecordList::chooseRow(int row)
{
    if (!m_view || row < 0 || row >= size())
        return;
    const QModelIndex index = m_proxy->index(row, m_chooseColumn);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void RecordList::chooseRecord(const RecordKey& record)
{
    clearChoice();
    if (record.isEmpty() || !cursor())
        return;
    int position = -1;
    if (record.byKeyOnly) {
        // By key only, a linear scan takes the first position in cursor order whose key field
        // matches.
        for (int p = 0; p < cursor()->recordCount() && position < 0; ++p) {
            if (cursor()->fieldAt(p, m_keyField) == record.key)
                position = p;
        }
    } else {
        position = m_model->rowOfRecord(record.rowid, m_keyField, record.key);
    }
    // Chosen only while the search shows it.
    const int shown = m_proxy->proxyRow(position);
    if (shown >= 0)
        chooseRow(shown);
}

void RecordList::clearChoice()
{
    if (!m_view)
        return;
    m_view->selectionModel()->clearSelection();
    // Also empties the current index without selecting anything, so chosenRow then returns -1.
    m_view->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
}

namespace
{
// One row of column texts for each listed model row, in the order given.
QList<QStringList> textsOf(const RecordListModel& model, const std::vector<int>& rows)
{
    QList<QStringList> out;
    out.reserve(qsizetype(rows.size()));
    for (const int r : rows) {
        QStringList texts;
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.text(r, c);
        out.append(std::move(texts));
    }
    return out;
}

// Whole records from the cursor; empty before the first good fill.
QList<QStringList> recordsOf(const Cursor* cursor, const std::vector<int>& rows)
{
    QList<QStringList> out;
    if (!cursor)
        return out;
    out.reserve(qsizetype(rows.size()));
    for (const int r : rows)
        out.append(cursor->recordAt(r));
    return out;
}

// Source positions of the rows the search leaves, in the proxy's order.
std::vector<int> shownRowsOf(const RecordListProxy& proxy)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(proxy.shownCount()));
    for (int r = 0; r < proxy.shownCount(); ++r)
        rows.push_back(proxy.sourceRow(r));
    return rows;
}
} // namespace

QList<QStringList> RecordList::shownTexts() const
{
    return textsOf(*m_model, shownRowsOf(*m_proxy));
}

QList<QStringList> RecordList::allTexts() const
{
    // order() lists every row in the list's order, including the rows the search hides.
    return textsOf(*m_model, m_proxy->order());
}

QList<QStringList> RecordList::shownRecords() const
{
    return recordsOf(cursor(), shownRowsOf(*m_proxy));
}

QList<QStringList> RecordList::allRecords() const
{
    return recordsOf(cursor(), m_proxy->order());
}
