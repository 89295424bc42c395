#pragma once
// One window's list of a table's records: it fills the list from the store, keeps the rows of
// the last good read when a read fails, hears of other desks' changes to the table, and keeps
// the chosen record and the user's sort through every fill. The rows live in a
// RecordListModel, shown through a ListFilterProxy (the list's order and the user's search) in
// the view the window gives.
//
// A record is found again in a new fill by its row number together with the text of the list's
// key field (when the list has one), or by that text alone for a record just added.

#include "widgets/ListFilterProxy.h"
#include "widgets/RecordListModel.h"

#include "store/Store.h"

#include <QObject>

class QAbstractItemView;
class QWidget;

class RecordList : public QObject
{
    Q_OBJECT
public:
    // What finds a record again in a new fill; empty: no record.
    struct RecordKey {
        qint64 rowid = -1;
        QString key;            // the key field's text
        bool byKeyOnly = false; // a record just added: the first record with this text
        bool isEmpty() const { return rowid < 0 && !byKeyOnly; }
    };

    // A list of table in window, showing columns, in ascending order of baseColumn until the
    // user sorts; keyField (or -1) is the field that identifies a record with its row number;
    // the search looks in the searched fields.
    RecordList(Store& store, schema::Table table, QList<ListColumn> columns, int baseColumn, int keyField,
               QList<ListFilterProxy::SearchedField> searched, QWidget* window);
    ~RecordList() override;

    RecordListModel* model() const { return m_model; }
    ListFilterProxy* proxy() const { return m_proxy; }
    // Shows the list in view; the view's current row, while selected, is the chosen one.
    // chooseColumn is the column a chosen row's current cell is in.
    void showIn(QAbstractItemView* view, int chooseColumn);

    // The table read by the next fill. A fill of another table than the rows shown starts in the
    // base order.
    void setTable(schema::Table table) { m_table = table; }
    schema::Table table() const { return m_table; }

    // Reads the table anew and shows its rows, then chooses wanted (none when it is gone).
    // progress is called while the table is read; a progress that returns false stops the
    // read. On failure (false) the rows shown and the choice stay, and failure() says why. The
    // list may be gone when this returns (progress let events run): check with a QPointer.
    bool fill(const RecordKey& wanted, const ReadProgress& progress = {});
    // As above, keeping the chosen record.
    bool fill(const ReadProgress& progress = {}) { return fill(chosenRecord(), progress); }
    bool lastFillFailed() const { return m_fillFailed; }
    // The message for the user about the latest failed fill.
    QString failure() const { return m_failure; }
    // The rows of the latest good fill; null before the first.
    Cursor* cursor() const { return m_model->cursor(); }
    // The rows shown (those the search leaves).
    int size() const { return m_proxy->rowCount(); }

    // The chosen row in the list's order, or -1.
    int chosenRow() const;
    // The chosen record's position in the cursor, or -1.
    int chosenPosition() const;
    RecordKey chosenRecord() const;
    // Chooses the row (the view's current row, selected) and scrolls it into view.
    void chooseRow(int row);
    // Chooses the record's row and scrolls it into view; chooses none when the rows do not hold it.
    void chooseRecord(const RecordKey& record);
    void clearChoice();

    // The record position shown in a row of the list's order.
    int positionAt(int row) const { return m_proxy->sourceRow(row); }
    // A cell's text in the list's order.
    QString textAt(int row, int col) const { return m_model->text(positionAt(row), col); }
    // The texts of the columns of the rows shown, or of every row, in the list's order.
    QList<QStringList> shownTexts() const;
    QList<QStringList> allTexts() const;
    // The whole records (every field) of the rows shown, or of every row, in the list's order.
    QList<QStringList> shownRecords() const;
    QList<QStringList> allRecords() const;

Q_SIGNALS:
    // Another desk changed the table shown, and the window is free to fill its list again.
    void changedElsewhere();

private:
    Store& m_store;
    schema::Table m_table;
    schema::Table m_rowsTable; // the table of the rows shown
    int m_keyField;
    RecordListModel* m_model;
    ListFilterProxy* m_proxy;
    QAbstractItemView* m_view = nullptr;
    int m_chooseColumn = 0;
    bool m_fillFailed = false;
    QString m_failure;
};
