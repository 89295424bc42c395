#pragma once
// The rows of an import plan as the preview's grid shows them: the line of the file, the
// verdict, the reason and the record it would become, coloured by verdict. The grid asks for
// the rows it shows only, so that a plan of a million rows costs no more than the plan.

#include "core/exchange/ImportPlan.h"

#include <QAbstractTableModel>

class ImportPlanModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows plan (kept by the caller, alive while shown), or nothing for null.
    void setPlan(const exchange::ImportPlan* plan);
    // The plan shown has more rows (or, refused, none): the new ones are added to the grid.
    void rowsPlanned();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int plannedRows() const;

    const exchange::ImportPlan* m_plan = nullptr;
    QStringList m_titles;
    int m_shown = 0; // the plan's rows the grid knows of
};
