#pragma once
// The rows of one table as a window's list read them: model row r is the record at position r
// of the cursor that filled the list, so a row knows its record without a column of its own.
// The columns show chosen fields of the records, each with its heading and alignment; nothing
// is copied out of the cursor, so a list of 100,000 records costs little more than its texts.

#include "store/Cursor.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <memory>
#include <vector>

// How a sort on a column compares its texts.
enum class ListOrder {
    Generic,  // numbers as numbers, before other text; other text by its characters
    Alphabet, // the Hebrew (Israel) collation of the phone book
};

struct ListColumn {
    int field = 0; // the record's field shown
    QString heading;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // of the data cells
    Qt::Alignment headingAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool headingBold = false;
    ListOrder order = ListOrder::Generic;
};

class RecordListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        PositionRole = Qt::UserRole, // int: the record's position in the cursor of the fill
        RowIdRole,                   // qint64: the record's row number in the store
    };

    explicit RecordListModel(QList<ListColumn> columns, QObject* parent = nullptr);
    ~RecordListModel() override;

    const ListColumn& column(int col) const { return m_columns.at(col); }
    void setHeading(int col, const QString& heading);
    // The font of the cells; headings take it with their own weight.
    void setFont(const QFont& font) { m_font = font; }
    QFont font() const { return m_font; }
    void setHeadingBackground(const QColor& c) { m_headingBackground = c; }

    // The rows of a new read take the place of the old ones.
    void setRows(std::unique_ptr<Cursor> cursor);
    // Shows no rows.
    void clear() { setRows(nullptr); }
    // The cursor the rows came from; null before the first fill.
    Cursor* cursor() const { return m_cursor.get(); }
    // Changes with every setRows: what a reader derived from the rows is stale once it moved.
    quint64 generation() const { return m_generation; }

    // A cell's text without going through QVariant.
    QString text(int row, int col) const { return m_cursor->fieldAt(row, m_columns.at(col).field); }
    // The same cell's bytes as stored (UTF-8), for readers that need no string.
    QByteArrayView bytes(int row, int col) const
    {
        return m_cursor->fieldBytes(row, m_columns.at(col).field);
    }
    // The row (record position) holding this record: the same row number and, when keyField
    // is not negative, the same text in that field; -1 when the rows do not hold it. The rows
    // are looked up by row number in an index made once per fill.
    int rowOfRecord(qint64 rowid, int keyField, const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ListColumn> m_columns;
    std::unique_ptr<Cursor> m_cursor;
    quint64 m_generation = 0;
    // The positions of the rows in ascending order of their row numbers, for rowOfRecord.
    mutable std::vector<int> m_byRowid;
    mutable quint64 m_byRowidGeneration = ~quint64(0);
    QFont m_font;
    QColor m_headingBackground = QColor(196, 196, 196);
};
