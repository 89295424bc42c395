/*
 * Builds the import preview window and drives the plan behind it. The constructor lays out an
 * optional sheet box, one mapping box per field, the grid fed by ImportPlanModel, two status
 * labels and the buttons, and then shows the plan it was given. keepPlanning hands over a planner
 * that planMore advances in timed turns through zero-delay timers. Meanwhile enableChoices keeps
 * Import and the boxes disabled until the planner is gone. Changing the sheet or the mapping
 * replans under a progress bar and refreshes the grid, and Import commits the plan and accepts the
 * dialog only when the commit returns.
 */
#include "widgets/ImportPreviewDialog.h"

#include "core/common/StoreMessages.h"
#include "core/exchange/FileExchange.h"
#include "widgets/ImportPlanModel.h"
#include "widgets/ImportProgressDialog.h"
#include "widgets/MessageDialog.h"
#include "widgets/ValueDirection.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace exchange;

namespace
{

// Planning in the window's time: each turn plans for about this long, then lets the window
// paint and answer the user.
constexpr qint64 planTurnMs = 40;
constexpr qsizetype planPiece = 64 * 1024;

QString planningText(double done)
{
    // done is a fraction from 0 to 1 and is truncated, so 0.375 shows as 37%.
    return QStringLiteral("בודק את הרשומות… %1%").arg(int(done * 100));
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(Store& store, ImportPlan plan, const QStringList& fileHeader,
                                         const ColumnMapping& mapping, Replanner replan, QWidget* parent)
    : QDialog(parent), m_store(store), m_plan(std::move(plan)), m_mapping(mapping),
      m_replan(std::move(replan))
{
    setObjectName(QStringLiteral("dlgImportPreview"));
    setWindowTitle(QStringLiteral("תצוגה מקדימה לייבוא: %1").arg(m_plan.fileName));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);

    // A workbook of several sheets: the sheet read, to be changed.
    if (m_replan && m_plan.sheets.size() > 1) {
        auto* sheetRow = new QFormLayout;
        m_sheetBox = new QComboBox(this);
        m_sheetBox->setObjectName(QStringLiteral("cboSheet"));
        m_sheetBox->addItems(m_plan.sheets);
        // indexOf gives -1 when the plan's sheet is not in the list, and that falls back to the
        // first sheet.
        m_sheetBox->setCurrentIndex(std::max<int>(0, int(m_plan.sheets.indexOf(m_plan.sheet))));
        // The box is connected only after its initial index is set, so filling it does not start a
        // replan.
        connect(m_sheetBox, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::sheetChanged);
        sheetRow->addRow(QStringLiteral("גיליון:"), m_sheetBox);
        layout->addLayout(sheetRow);
    }
    m_mappingForm = new QFormLayout;
    layout->addLayout(m_mappingForm);
    buildMappingBoxes(fileHeader);

    m_model = new ImportPlanModel(this);
    m_rows = new QTableView(this);
    m_rows->setObjectName(QStringLiteral("gridPreview"));
    m_rows->setModel(m_model);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setItemDelegate(new ValueDirectionDelegate(m_rows));
    m_rows->verticalHeader()->hide();
    // Widths from the first rows only: a file of a million rows is not measured whole.
    m_rows->horizontalHeader()->setResizeContentsPrecision(200);
    layout->addWidget(m_rows, 1);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    layout->addWidget(m_summary);
    m_encoding = new QLabel(this);
    m_encoding->setObjectName(QStringLiteral("lblEncoding"));
    layout->addWidget(m_encoding);

    auto* buttons = new QHBoxLayout;
    m_importButton = new QPushButton(QStringLiteral("ייבוא"), this);
    m_importButton->setObjectName(QStringLiteral("cmdImport"));
    m_cancelButton = new QPushButton(QStringLiteral("ביטול"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    connect(m_importButton, &QPushButton::clicked, this, &ImportPreviewDialog::importRows);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Shows the given plan at once; when keepPlanning follows, its rows grow from this point.
    showPlan();
}

ImportPreviewDialog::~ImportPreviewDialog() = default;

void ImportPreviewDialog::keepPlanning(std::unique_ptr<FilePlanner> planner)
{
    m_planner = std::move(planner);
    // A null planner means the plan is already whole, so the dialog stays as showPlan left it.
    if (!m_planner)
        return;
    m_planned = 0;
    enableChoices();
    m_summary->setText(planningText(m_planned));
    // The first turn runs only once the event loop is running, for example after exec shows the
    // dialog.
    QTimer::singleShot(0, this, &ImportPreviewDialog::planMore);
}

void ImportPreviewDialog::enableChoices()
{
    const bool whole = !m_planner;
    // Import needs a whole, ok plan with at least one row to add. The boxes need only a whole
    // plan, because a replan would replace the plan the planner is still filling.
    m_importButton->setEnabled(whole && m_plan.ok() && m_plan.counts().added > 0);
    for (QComboBox* box : std::as_const(m_mappingBoxes))
        box->setEnabled(whole);
    if (m_sheetBox)
        m_sheetBox->setEnabled(whole);
}

void ImportPreviewDialog::planMore()
{
    if (!m_planner)
        return;
    // This is sampled before the turn, so columns are sized on the turn that brings the first
    // rows.
    const bool firstRows = m_model->rowCount() == 0;
    // Records the fraction done and always answers true, so this planning is never cancelled
    // through progress.
    const ImportProgress told = [this](ImportStage, qint64 done, qint64 total) {
        if (total > 0)
            m_planned = double(done) / double(total);
        return true;
    };
    QElapsedTimer turn;
    turn.start();
    bool more = true;
    try {
        // The time budget is checked only between steps, so a single step may run past the 40 ms.
        while (more && turn.elapsed() < planTurnMs)
            more = m_planner->step(m_plan, told);
    } catch (const StoreError& error) {
        // A read failure ends planning: the rows planned so far stay visible and the boxes are
        // enabled again.
        m_planner.reset();
        m_model->rowsPlanned();
        m_summary->setText(storemessages::readFailed(error));
        enableChoices();
        // This comes after enableChoices, which could turn Import on for a partial plan that has
        // additions.
        m_importButton->setEnabled(false);
        return;
    }
    if (more) {
        m_model->rowsPlanned();
        if (firstRows)
            m_rows->resizeColumnsToContents();
        m_summary->setText(planningText(m_planned));
        // The next turn is queued behind pending events, so painting and input are handled between
        // turns.
        QTimer::singleShot(0, this, &ImportPreviewDialog::planMore);
        return;
    }
    // Whole: the rows already in the grid stay where the user scrolled them.
    m_planner.reset();
    m_model->rowsPlanned();
    showSummary();
}

void ImportPreviewDialog::buildMappingBoxes(const QStringList& fileHeader)
{
    // The earlier rows are removed first, so a sheet change does not stack a second set of boxes.
    while (m_mappingForm->rowCount() > 0)
        m_mappingForm->removeRow(0);
    m_mappingBoxes.clear();
    // Without a replanner (vCards) or without file headings there is nothing to choose from, so no
    // boxes are built.
    if (!m_replan || fileHeader.isEmpty())
        return;
    const QStringList titles = exportHeader(m_plan.table);
    for (int f = 0; f < titles.size(); ++f) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cboMap%1").arg(f));
        // Item data is the file column: -1 for none, c for column c, and -2 for the joined entry
        // inserted below.
        box->addItem(texts::noColumn, -1);
        for (int c = 0; c < fileHeader.size(); ++c)
            box->addItem(fileHeader.at(c), c);
        const QList<int> columns = m_mapping.value(f);
        // A single column c selects item c+1 because item 0 is the no-column entry; for example,
        // column 2 picks index 3.
        box->setCurrentIndex(columns.size() == 1 ? columns.front() + 1 : 0);
        // A field fed by several columns (first and last name, the numbers in their order)
        // stays so until changed.
        if (columns.size() > 1) {
            // Inserting at 1 shifts the file columns down by one, so their indexes no longer equal
            // column+1; showMapping therefore finds items by their data.
            box->insertItem(1, columnsText(m_plan.table, fileHeader, m_mapping, f), -2);
            box->setCurrentIndex(1);
        }
        connect(box, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::mappingChanged);
        m_mappingForm->addRow(titles.at(f) + QLatin1Char(':'), box);
        m_mappingBoxes.append(box);
    }
}

void ImportPreviewDialog::sheetChanged()
{
    try {
        ImportProgressDialog bar(this);
        // A null mapping lets the replanner use the mapping the new sheet's headings suggest; the
        // bar lives only for this call.
        m_plan = m_replan(nullptr, m_sheetBox->currentText(), bar.progress());
    } catch (const ImportCancelled&) {
        // Signals are blocked so that putting back the previous sheet does not start another
        // replan.
        const QSignalBlocker quiet(m_sheetBox);
        m_sheetBox->setCurrentIndex(std::max<int>(0, int(m_plan.sheets.indexOf(m_plan.sheet))));
        return;
    } catch (const StoreError& error) {
        MessageDialog::tell(storemessages::readFailed(error));
        return;
    }
    // Another sheet has headings of its own: the mapping they suggest.
    m_mapping = m_plan.fileHeader.isEmpty() ? ColumnMapping() : guessMapping(m_plan.table, m_plan.fileHeader);
    buildMappingBoxes(m_plan.fileHeader);
    showPlan();
}

void ImportPreviewDialog::showPlan()
{
    // The model is reset even though the pointer is the same, because a replan assigns a new plan
    // into m_plan.
    m_model->setPlan(&m_plan);
    showSummary();
}

void ImportPreviewDialog::showSummary()
{
    enableChoices();
    // A refused plan shows its problem instead of the counts and clears the encoding line.
    if (!m_plan.ok()) {
        m_summary->setText(problemText(m_plan));
        m_encoding->clear();
        return;
    }
    // Sizes the columns again once the plan is whole, measuring only the first 200 rows as set in
    // the constructor.
    m_rows->resizeColumnsToContents();
    m_summary->setText(summaryText(m_plan.counts()));
    m_encoding->setText(m_plan.encoding.isEmpty() ? QString() : texts::encodingUsed.arg(m_plan.encoding));
}

void ImportPreviewDialog::showMapping()
{
    for (int f = 0; f < m_mappingBoxes.size(); ++f) {
        QComboBox* box = m_mappingBoxes.at(f);
        const QSignalBlocker quiet(box);
        const QList<int> columns = m_mapping.value(f);
        // Several columns select the joined item (-2), one column selects its own item, and none
        // selects the -1 item. When findData fails it gives -1, which is clamped to item 0.
        const int wanted = columns.size() > 1 ? -2 : columns.value(0, -1);
        box->setCurrentIndex(std::max(0, box->findData(wanted)));
    }
}

void ImportPreviewDialog::mappingChanged()
{
    // Starts from the current mapping, so fields whose box shows the joined entry keep their
    // several columns.
    exchange::ColumnMapping chosen = m_mapping;
    for (int f = 0; f < m_mappingBoxes.size(); ++f) {
        const int column = m_mappingBoxes.at(f)->currentData().toInt();
        if (column == -2)
            continue; // the joined columns guessed at first
        // The only other negative value is -1, the no-column item, and it empties the field's
        // mapping.
        chosen[f] = column >= 0 ? QList<int>{column} : QList<int>{};
    }
    try {
        ImportProgressDialog bar(this);
        m_plan = m_replan(&chosen, m_plan.sheet, bar.progress());
    } catch (const ImportCancelled&) {
        showMapping(); // the boxes go back to the mapping the preview still shows
        return;
    } catch (const StoreError& error) {
        MessageDialog::tell(storemessages::readFailed(error));
        return;
    }
    // The mapping is stored only after the replan returns, so a cancelled or failed replan leaves
    // m_mapping matching the plan shown.
    m_mapping = chosen;
    showPlan();
}

void ImportPreviewDialog::importRows()
{
    // The source is checked only when the plan came from a path, and the check's text is what the
    // user is told.
    if (const QString changed = checkSourceUnchanged(m_plan);
        !m_plan.sourcePath.isEmpty() && !changed.isEmpty()) {
        MessageDialog::tell(changed);
        return;
    }
    try {
        ImportProgressDialog bar(this);
        m_committed = commitPlan(m_store, m_plan, bar.progress());
    } catch (const ImportCancelled&) {
        return; // rolled back: nothing was written; the preview stays open
    } catch (const StoreError& error) {
        MessageDialog::tell(storemessages::writeFailed(error));
        return; // nothing was written; the preview stays open
    }
    // The dialog is accepted only after the commit returns, so committed() is filled when the
    // caller reads it.
    accept();
}
