/*
 * Picks a file's format by its name's ending, says which table may be written to or read from
 * which format, and either writes rows out or plans an import. FilePlanner reads the whole file on
 * its first step and keeps a SHA-256 digest of those bytes. A workbook or vCard file is planned
 * completely in that one step, while a CSV file's bytes go to a CsvPlanner that later steps carry
 * on. planImportFile simply steps until the plan is whole, and checkSourceUnchanged later hashes
 * the file again and compares it with the digest the plan kept.
 */
#include "core/exchange/FileExchange.h"

#include "core/exchange/Csv.h"
#include "core/exchange/CsvPlanner.h"
#include "core/exchange/TextFiles.h"
#include "core/exchange/VCard.h"
#include "core/exchange/Xlsx.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace exchange
{

namespace
{

// Without progress the file is read in one call; with progress it is read in pieces of 1 MiB,
// reporting after each, so a 2.5 MiB file reports 0, 1, 2 and 2.5 MiB. False when the file cannot
// be opened or a read fails.
bool readWhole(const QString& path, QByteArray* bytes, const ImportProgress& progress = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!progress) {
        *bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }
    // In pieces, telling how far it has come.
    const qint64 size = file.size();
    bytes->clear();
    bytes->reserve(qsizetype(size));
    constexpr qint64 piece = 1024 * 1024;
    reportProgress(progress, ImportStage::Reading, 0, size);
    while (!file.atEnd()) {
        const QByteArray read = file.read(piece);
        // An empty read ends the loop even when atEnd is still false, so a failing device cannot
        // loop forever; the error check after the loop decides the answer.
        if (read.isEmpty())
            break;
        *bytes += read;
        // Clamped to the size taken at open, so a file that grows while it is read never reports
        // more than its whole.
        reportProgress(progress, ImportStage::Reading, std::min<qint64>(bytes->size(), size), size);
    }
    return file.error() == QFileDevice::NoError;
}

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

// Xlsx is offered for the directory only and vCard for the phone book only; Unknown passes neither
// check, and canImport below also lets the phone book read a workbook.
bool canExport(schema::Table table, FileFormat format)
{
    if (table == schema::Table::PhoneBook)
        return format == FileFormat::Csv || format == FileFormat::VCard;
    return format == FileFormat::Csv || format == FileFormat::Xlsx;
}

bool canImport(schema::Table table, FileFormat format)
{
    return format == FileFormat::Csv || format == FileFormat::Xlsx ||
           (table == schema::Table::PhoneBook && format == FileFormat::VCard);
}

QString exportRows(schema::Table table, const QString& path, const QList<QStringList>& rows)
{
    const FileFormat format = formatOfFile(path);
    if (!canExport(table, format))
        return fileMessage(path, texts::unknownFormat);
    switch (format) {
    case FileFormat::Xlsx:
        // The sheet is named after the table's first heading.
        return exportXlsxFile(path, exportHeader(table).front(), exportHeader(table), rows);
    case FileFormat::VCard:
        return writeFileWhole(path, writeVCards(rows));
    default:
        return exportCsvFile(path, exportHeader(table), rows);
    }
}

FilePlanner::FilePlanner(Store& store, schema::Table table, const QString& path, const ColumnMapping* mapping,
                         const QString& sheet)
    : m_store(store), m_table(table), m_path(path), m_sheet(sheet)
{
    // Copied, so the caller's mapping need not outlive the planner.
    if (mapping)
        m_mapping = *mapping;
}

FilePlanner::~FilePlanner() = default;

bool FilePlanner::step(ImportPlan& plan, const ImportProgress& progress)
{
    // After the plan is whole, further calls change nothing and answer false.
    if (m_finished)
        return false;
    // Once a CsvPlanner exists, each later step only continues it; the file is not read again.
    if (m_csv) {
        m_finished = !m_csv->step(plan, progress);
        return !m_finished;
    }
    const FileFormat format = formatOfFile(m_path);
    const ColumnMapping* mapping = m_mapping ? &*m_mapping : nullptr;
    plan = ImportPlan();
    plan.table = m_table;
    plan.fileName = QFileInfo(m_path).fileName();
    plan.sourcePath = m_path;
    // Set before any early return; only the CSV branch below can turn it back to false.
    m_finished = true;
    if (!canImport(m_table, format)) {
        plan.problem = texts::unknownFormat;
        return false;
    }
    QByteArray bytes;
    if (!readWhole(m_path, &bytes, progress)) {
        plan.problem = texts::cannotRead;
        return false;
    }
    // Taken before the bytes are handed over and cleared, so it covers exactly what was planned
    // from.
    const QByteArray digest = digestOf(bytes);
    if (format == FileFormat::VCard) {
        plan = planVCardImport(m_store, plan.fileName, bytes, progress);
    } else if (format == FileFormat::Xlsx) {
        plan = planTableImport(m_store, m_table, plan.fileName, readXlsx(bytes, m_sheet, progress), mapping,
                               progress);
        plan.sheets = workbookSheets(bytes);
        plan.sheet = m_sheet.isEmpty() ? plan.sheets.value(0) : m_sheet;
    } else {
        // The file's bytes stay with the planner until the plan is whole.
        m_csv = std::make_unique<CsvPlanner>(m_store, m_table, plan.fileName, bytes, mapping);
        bytes.clear();
        m_finished = !m_csv->step(plan, progress);
    }
    // The vCard and workbook planners build a new plan that replaces the one set above, so path
    // and digest are stored again here.
    plan.sourcePath = m_path;
    plan.sourceDigest = digest;
    return !m_finished;
}

bool FilePlanner::stepToFirstRows(ImportPlan& plan, const ImportProgress& progress)
{
    bool more = step(plan, progress);
    // A plan with a problem is never shown early: stepping goes on until the planner finishes.
    while (more && !(plan.ok() && !plan.rows.isEmpty()))
        more = step(plan, progress);
    return more;
}

ImportPlan planImportFile(Store& store, schema::Table table, const QString& path,
                          const ColumnMapping* mapping, const ImportProgress& progress, const QString& sheet)
{
    ImportPlan plan;
    FilePlanner planner(store, table, path, mapping, sheet);
    while (planner.step(plan, progress)) {
    }
    return plan;
}

QString checkSourceUnchanged(const ImportPlan& plan)
{
    // Read through the digest a piece at a time: the file is not held a second time beside
    // the plan.
    QFile file(plan.sourcePath);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // A file that cannot be opened or read counts as changed, just as one whose digest differs
    // does.
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file) || file.error() != QFileDevice::NoError ||
        digest.result() != plan.sourceDigest)
        return fileMessage(plan.fileName, texts::fileChanged);
    return {};
}

QString problemText(const ImportPlan& plan)
{
    return fileMessage(plan.fileName, plan.problem, plan.problemLine);
}

} // namespace exchange
