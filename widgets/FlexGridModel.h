#pragma once
// Table model behind FlexGrid: row 0 is the fixed heading row (shown by the view's header),
// rows 1.. are the data rows. Texts are kept per row; per-cell looks are kept sparsely so
// that a directory of 100,000 rows costs little more than its texts.

#include "core/common/GenericOrder.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <optional>

struct FlexCellStyle {
    std::optional<Qt::Alignment> alignment;
    std::optional<bool> bold;
    std::optional<double> pointSize;
    std::optional<QString> fontFamily;
    QIcon picture;
};

class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    // Grid-style access: rows counted with the heading row as row 0.
    int rows() const { return int(m_rows.size()) + 1; }
    void setRows(int rows); // keeps the rows that stay, adds empty ones
    int cols() const { return m_cols; }
    void setCols(int cols);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void addItem(const QString& tabSeparated);       // appends one data row
    void appendRows(const QList<QStringList>& rows); // appends many data rows at once

    void setColAlignment(int col, Qt::Alignment a);
    Qt::Alignment colAlignment(int col) const;
    FlexCellStyle& cellStyle(int row, int col);
    const FlexCellStyle* findCellStyle(int row, int col) const;
    void setBaseFont(const QFont& f) { m_font = f; }
    QFont cellFont(int row, int col) const;
    Qt::Alignment cellAlignment(int row, int col) const;
    void setFixedBackground(const QColor& c) { m_fixedBg = c; }
    QColor fixedBackground() const { return m_fixedBg; }
    void setFixedCols(int n) { m_fixedCols = n; }

    // Sorts the data rows on one column. Generic order compares two numbers as numbers and
    // anything else as text; equal keys keep their order, so whole rows move together.
    void sortRows(int col, bool ascending);

    // QAbstractTableModel: model row r is grid row r + 1.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    int m_cols = 2;
    QStringList m_header;
    QList<QStringList> m_rows;
    QList<Qt::Alignment> m_colAlign;
    QHash<quint64, FlexCellStyle> m_styles;
    QFont m_font;
    QColor m_fixedBg = QColor(196, 196, 196);
    int m_fixedCols = 0;
    genericorder::Ranker m_ranker; // keeps the collation of the texts sorted last
};
