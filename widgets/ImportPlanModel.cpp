#include "widgets/ImportPlanModel.h"

#include <QColor>

using namespace exchange;

namespace
{

QString verdictText(Verdict v)
{
    switch (v) {
    case Verdict::Add:
        return QStringLiteral("הוספה");
    case Verdict::Skip:
        return QStringLiteral("דילוג");
    case Verdict::Error:
        break;
    }
    return QStringLiteral("שגיאה");
}

QColor verdictColour(Verdict v)
{
    switch (v) {
    case Verdict::Add:
        return QColor(220, 245, 220);
    case Verdict::Skip:
        return QColor(240, 240, 240);
    case Verdict::Error:
        break;
    }
    return QColor(250, 215, 215);
}

constexpr int leadingColumns = 3; // line, verdict, reason

} // namespace

void ImportPlanModel::setPlan(const ImportPlan* plan)
{
    beginResetModel();
    m_plan = plan && plan->ok() ? plan : nullptr;
    m_titles = QStringList{QStringLiteral("שורה"), QStringLiteral("פעולה"), QStringLiteral("סיבה")} +
               exportHeader(plan ? plan->table : schema::Table::Extensions);
    endResetModel();
}

int ImportPlanModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_plan ? 0 : int(m_plan->rows.size());
}

int ImportPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ImportPlanModel::data(const QModelIndex& index, int role) const
{
    if (!m_plan || index.row() < 0 || index.row() >= m_plan->rows.size())
        return {};
    const PlannedRow& row = m_plan->rows.at(index.row());
    if (role == Qt::BackgroundRole)
        return verdictColour(row.verdict);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::number(row.line);
    case 1:
        return verdictText(row.verdict);
    case 2:
        return row.reason;
    default:
        return row.values.value(index.column() - leadingColumns);
    }
}

QVariant ImportPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
