#pragma once
// The preview of an import: every row of the file with the record it would become, its
// verdict (add, skip, error) and the reason; for a CSV file, a box per field choosing the
// file's column it is taken from. Import writes the accepted rows in one transaction under a
// progress bar; when the store refuses, the user is told, nothing is written and the preview
// stays open, and so it does when the user cancels the writing. The preview of a long CSV file
// opens with its first rows and goes on planning the rest while it is shown, the grid filling
// as rows come; Import and the column boxes wait until the plan is whole.

#include "core/exchange/ImportPlan.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace exchange
{
class FilePlanner;
}

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class ImportPlanModel;
class QTableView;

class ImportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // Makes the plan again for a changed mapping or, in a workbook, another sheet (mapping
    // null: the one its headings suggest), telling progress as it goes. Tables only (CSV files
    // and workbooks); null for vCards.
    using Replanner = std::function<exchange::ImportPlan(
        const exchange::ColumnMapping* mapping, const QString& sheet, const exchange::ImportProgress&)>;

    ImportPreviewDialog(Store& store, exchange::ImportPlan plan, const QStringList& fileHeader,
                        const exchange::ColumnMapping& mapping, Replanner replan, QWidget* parent);
    ~ImportPreviewDialog() override;

    // Goes on with a plan begun by planner, a piece at a time between the events of the
    // window, until it is whole.
    void keepPlanning(std::unique_ptr<exchange::FilePlanner> planner);
    bool planning() const { return m_planner != nullptr; }

    const exchange::ImportPlan& plan() const { return m_plan; }
    // What the commit did; meaningful once the dialog was accepted.
    const exchange::ImportCounts& committed() const { return m_committed; }

private:
    void buildMappingBoxes(const QStringList& fileHeader);
    void showPlan();
    void showSummary();
    void showMapping();
    void sheetChanged();
    void mappingChanged();
    void importRows();
    void planMore();
    void enableChoices();

    Store& m_store;
    exchange::ImportPlan m_plan;
    exchange::ColumnMapping m_mapping;
    Replanner m_replan;
    exchange::ImportCounts m_committed;
    std::unique_ptr<exchange::FilePlanner> m_planner; // while the plan is not whole
    double m_planned = 0;                             // how much of the file, 0 to 1

    QComboBox* m_sheetBox = nullptr; // "cboSheet": a workbook's sheet read
    QFormLayout* m_mappingForm;
    QList<QComboBox*> m_mappingBoxes; // "cboMap0", "cboMap1", ...: the column of each field
    ImportPlanModel* m_model;         // the plan's rows as the grid shows them
    QTableView* m_rows;               // "gridPreview"
    QLabel* m_summary;                // "lblSummary"
    QLabel* m_encoding;               // "lblEncoding": the text encoding the file was read in
    QPushButton* m_importButton;      // "cmdImport"
    QPushButton* m_cancelButton;      // "cmdCancel"
};
