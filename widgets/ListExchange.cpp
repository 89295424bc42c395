#include "widgets/ListExchange.h"

#include "core/common/StoreMessages.h"
#include "core/exchange/FileExchange.h"
#include "widgets/ImportPreviewDialog.h"
#include "widgets/ImportProgressDialog.h"
#include "widgets/MessageDialog.h"

#include <QFileDialog>

using namespace exchange;

namespace listexchange
{

namespace
{

QString exportFilters(schema::Table table)
{
    if (table == schema::Table::PhoneBook)
        return QStringLiteral("vCard (*.vcf);;CSV (*.csv)");
    return QStringLiteral("Excel (*.xlsx);;CSV (*.csv)");
}

QString importFilters(schema::Table table)
{
    if (table == schema::Table::PhoneBook)
        return QStringLiteral(
            "vCard / CSV / Excel (*.vcf *.csv *.xlsx);;vCard (*.vcf);;CSV (*.csv);;Excel (*.xlsx)");
    return QStringLiteral("CSV / Excel (*.csv *.xlsx);;CSV (*.csv);;Excel (*.xlsx)");
}

} // namespace

void exportList(QWidget* parent, schema::Table table, const QList<QStringList>& rows)
{
    QString selectedFilter;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("ייצוא"), QString(),
                                                exportFilters(table), &selectedFilter);
    if (path.isEmpty())
        return;
    if (formatOfFile(path) == FileFormat::Unknown) // no ending typed: the chosen filter's
        path += selectedFilter.contains(QLatin1String("xlsx"))  ? QStringLiteral(".xlsx")
                : selectedFilter.contains(QLatin1String("vcf")) ? QStringLiteral(".vcf")
                                                                : QStringLiteral(".csv");
    if (const QString problem = exportRows(table, path, rows); !problem.isEmpty())
        MessageDialog::tell(problem);
    else
        MessageDialog::tellSaved(path);
}

bool importList(QWidget* parent, Store& store, schema::Table table)
{
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("ייבוא"), QString(), importFilters(table));
    if (path.isEmpty())
        return false;
    ImportPlan plan;
    auto planner = std::make_unique<FilePlanner>(store, table, path);
    try {
        // Under the bar until the plan has rows to show: a long CSV file's preview opens with
        // its first rows and plans the rest while it is shown.
        ImportProgressDialog bar(parent);
        if (!planner->stepToFirstRows(plan, bar.progress()))
            planner.reset();
    } catch (const ImportCancelled&) {
        return false; // nothing planned, nothing written
    } catch (const StoreError& error) {
        MessageDialog::tell(storemessages::textFor(error));
        return false;
    }
    const QStringList header = plan.fileHeader;
    ColumnMapping mapping;
    ImportPreviewDialog::Replanner replan;
    if (formatOfFile(path) == FileFormat::Csv || formatOfFile(path) == FileFormat::Xlsx) {
        mapping = guessMapping(table, header);
        replan = [&store, table, path](const ColumnMapping* m, const QString& sheet,
                                       const ImportProgress& progress) {
            return planImportFile(store, table, path, m, progress, sheet);
        };
    }
    // A readable CSV file whose headings are not known opens the preview all the same, for
    // the user to choose the columns; any other problem refuses the file.
    if (!plan.ok() && (header.isEmpty() || missingColumns(table, mapping).isEmpty())) {
        MessageDialog::tell(problemText(plan));
        return false;
    }
    ImportPreviewDialog preview(store, std::move(plan), header, mapping, replan, parent);
    preview.keepPlanning(std::move(planner));
    if (preview.exec() != QDialog::Accepted)
        return false;
    MessageDialog::tell(summaryText(preview.committed()));
    return preview.committed().added > 0;
}

} // namespace listexchange
