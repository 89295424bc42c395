#include "widgets/ImportPreviewDialog.h"

#include "core/common/StoreMessages.h"
#include "core/exchange/FileExchange.h"
#include "widgets/ImportProgressDialog.h"
#include "widgets/MessageDialog.h"
#include "widgets/ValueDirection.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <QVBoxLayout>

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

    const QStringList titles = exportHeader(m_plan.table);
    if (m_replan && !fileHeader.isEmpty()) {
        auto* form = new QFormLayout;
        for (int f = 0; f < titles.size(); ++f) {
            auto* box = new QComboBox(this);
            box->setObjectName(QStringLiteral("cboMap%1").arg(f));
            box->addItem(QStringLiteral("(ללא)"), -1);
            for (int c = 0; c < fileHeader.size(); ++c)
                box->addItem(fileHeader.at(c), c);
            const QList<int> columns = m_mapping.value(f);
            box->setCurrentIndex(columns.size() == 1 ? columns.front() + 1 : 0);
            // A field fed by several columns (first and last name) stays so until changed.
            if (columns.size() > 1) {
                QStringList names;
                for (int c : columns)
                    names.append(fileHeader.value(c));
                box->insertItem(1, names.join(QStringLiteral(" + ")), -2);
                box->setCurrentIndex(1);
            }
            connect(box, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::mappingChanged);
            form->addRow(titles.at(f) + QLatin1Char(':'), box);
            m_mappingBoxes.append(box);
        }
        layout->addLayout(form);
    }

    m_rows = new QTableWidget(this);
    m_rows->setObjectName(QStringLiteral("gridPreview"));
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setItemDelegate(new ValueDirectionDelegate(m_rows));
    m_rows->verticalHeader()->hide();
    layout->addWidget(m_rows, 1);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    layout->addWidget(m_summary);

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

    showPlan();
}

void ImportPreviewDialog::showPlan()
{
    const QStringList titles = exportHeader(m_plan.table);
    m_rows->clear();
    m_rows->setColumnCount(int(titles.size()) + 3);
    m_rows->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("שורה"), QStringLiteral("פעולה"), QStringLiteral("סיבה")} + titles);
    if (!m_plan.ok()) {
        m_rows->setRowCount(0);
        m_summary->setText(problemText(m_plan));
        m_importButton->setEnabled(false);
        return;
    }
    m_rows->setRowCount(int(m_plan.rows.size()));
    for (int r = 0; r < m_plan.rows.size(); ++r) {
        const PlannedRow& row = m_plan.rows.at(r);
        QStringList cells{QString::number(row.line), verdictText(row.verdict), row.reason};
        cells += row.values;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            item->setBackground(verdictColour(row.verdict));
            m_rows->setItem(r, c, item);
        }
    }
    m_rows->resizeColumnsToContents();
    const ImportCounts counts = m_plan.counts();
    m_summary->setText(summaryText(counts));
    m_importButton->setEnabled(counts.added > 0);
}

void ImportPreviewDialog::showMapping()
{
    for (int f = 0; f < m_mappingBoxes.size(); ++f) {
        QComboBox* box = m_mappingBoxes.at(f);
        const QSignalBlocker quiet(box);
        const QList<int> columns = m_mapping.value(f);
        const int wanted = columns.size() > 1 ? -2 : columns.value(0, -1);
        box->setCurrentIndex(std::max(0, box->findData(wanted)));
    }
}

void ImportPreviewDialog::mappingChanged()
{
    exchange::ColumnMapping chosen = m_mapping;
    for (int f = 0; f < m_mappingBoxes.size(); ++f) {
        const int column = m_mappingBoxes.at(f)->currentData().toInt();
        if (column == -2)
            continue; // the joined columns guessed at first
        chosen[f] = column >= 0 ? QList<int>{column} : QList<int>{};
    }
    try {
        ImportProgressDialog bar(this);
        m_plan = m_replan(chosen, bar.progress());
    } catch (const ImportCancelled&) {
        showMapping(); // the boxes go back to the mapping the preview still shows
        return;
    } catch (const StoreError& error) {
        MessageDialog::tell(storemessages::readFailed(error));
        return;
    }
    m_mapping = chosen;
    showPlan();
}

void ImportPreviewDialog::importRows()
{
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
    accept();
}
