#include "core/exchange/FileExchange.h"

#include "core/exchange/Csv.h"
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
        if (read.isEmpty())
            break;
        *bytes += read;
        reportProgress(progress, ImportStage::Reading, std::min<qint64>(bytes->size(), size), size);
    }
    return file.error() == QFileDevice::NoError;
}

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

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
        return exportXlsxFile(path, exportHeader(table).front(), exportHeader(table), rows);
    case FileFormat::VCard:
        return writeFileWhole(path, writeVCards(rows));
    default:
        return exportCsvFile(path, exportHeader(table), rows);
    }
}

ImportPlan planImportFile(Store& store, schema::Table table, const QString& path,
                          const ColumnMapping* mapping, const ImportProgress& progress, const QString& sheet)
{
    const FileFormat format = formatOfFile(path);
    ImportPlan plan;
    plan.table = table;
    plan.fileName = QFileInfo(path).fileName();
    if (!canImport(table, format)) {
        plan.problem = texts::unknownFormat;
    } else {
        QByteArray bytes;
        if (!readWhole(path, &bytes, progress)) {
            plan.problem = texts::cannotRead;
        } else {
            if (format == FileFormat::VCard) {
                plan = planVCardImport(store, plan.fileName, bytes, progress);
            } else if (format == FileFormat::Xlsx) {
                plan = planTableImport(store, table, plan.fileName, readXlsx(bytes, sheet, progress), mapping,
                                       progress);
                plan.sheets = workbookSheets(bytes);
                plan.sheet = sheet.isEmpty() ? plan.sheets.value(0) : sheet;
            } else {
                plan = planCsvImport(store, table, plan.fileName, bytes, mapping, progress);
            }
            plan.sourceDigest = digestOf(bytes);
        }
    }
    plan.sourcePath = path;
    return plan;
}

QString checkSourceUnchanged(const ImportPlan& plan)
{
    QByteArray bytes;
    if (!readWhole(plan.sourcePath, &bytes) || digestOf(bytes) != plan.sourceDigest)
        return fileMessage(plan.fileName, texts::fileChanged);
    return {};
}

QString problemText(const ImportPlan& plan)
{
    return fileMessage(plan.fileName, plan.problem, plan.problemLine);
}

} // namespace exchange
