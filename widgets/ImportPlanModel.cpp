/*
 * Presents an import plan's rows as a table: three leading columns (file line, verdict text,
 * reason) followed by the export columns of the plan's table, with each row tinted by its verdict.
 * The plan is only borrowed. m_shown records how many of its rows the view has been told about.
 * rowsPlanned grows that count with insert notifications as planning adds rows, and resets the
 * model when the count shrinks.
 */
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
    // Verdict::Error, and any value the switch does not name, falls through to the error text.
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
    m_plan = plan;
    m_shown = plannedRows();
    m_titles = QStringList{QStringLiteral("שורה"), QStringLiteral("פעולה"), QStringLiteral("סיבה")} +
               exportHeader(plan ? plan->table : schema::Table::Extensions);
    endResetModel();
}

int ImportPlanModel::plannedRows() const
{
    // A refused plan shows no rows, even when some rows were planned.
    return m_plan && m_plan->ok() ? int(m_plan->rows.size()) : 0;
}

void ImportPlanModel::rowsPlanned()
{
    const int now = plannedRows();
    if (now < m_shown) {
        beginResetModel();
        m_shown = now;
        endResetModel();
    } else if (now > m_shown) {
        // Only the new tail is announced, so rows already shown keep their selection and scroll;
        // for example, 100 shown and 164 now planned inserts rows 100 to 163.
        beginInsertRows({}, m_shown, now - 1);
        m_shown = now;
        endInsertRows();
    }
}

int ImportPlanModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int ImportPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ImportPlanModel::data(const QModelIndex& index, int role) const
{
    // Reading only below m_shown also guards a null plan, because m_shown is then 0.
    if (index.row() < 0 || index.row() >= m_shown)
        return {};
    const PlannedRows& rows = m_plan->rows;
    const qsizetype r = index.row();
    if (role == Qt::BackgroundRole)
        return verdictColour(rows.verdict(r));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::number(rows.line(r));
    case 1:
        return verdictText(rows.verdict(r));
    case 2:
        return rows.reason(r);
    default:
        // Record values start after the three leading columns, and value() gives an empty value
        // past the record's end.
        return rows.values(r).value(index.column() - leadingColumns);
    }
}

QVariant ImportPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
