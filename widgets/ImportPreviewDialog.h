#pragma once
// The preview of an import: every row of the file with the record it would become, its
// verdict (add, skip, error) and the reason; for a CSV file, a box per field choosing the
// file's column it is taken from. Import writes the accepted rows in one transaction under a
// progress bar; when the store refuses, the user is told, nothing is written and the preview
// stays open, and so it does when the user cancels the writing.

#include "core/exchange/ImportPlan.h"

#include <QDialog>
#include <functional>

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

    const exchange::ImportPlan& plan() const { return m_plan; }
    // What the commit did; meaningful once the dialog was accepted.
    const exchange::ImportCounts& committed() const { return m_committed; }

private:
    void buildMappingBoxes(const QStringList& fileHeader);
    void showPlan();
    void showMapping();
    void sheetChanged();
    void mappingChanged();
    void importRows();

    Store& m_store;
    exchange::ImportPlan m_plan;
    exchange::ColumnMapping m_mapping;
    Replanner m_replan;
    exchange::ImportCounts m_committed;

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
