#include "core/exchange/Export.h"

#include "core/common/FileReplacement.h"
#include "core/directory/DirectoryListing.h"
#include "core/exchange/Csv.h"
#include "core/exchange/TextFiles.h"
#include "core/phonebook/BookListing.h"
#include "store/Cursor.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace exchange
{

FileFormat formatOfFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return FileFormat::Csv;
    if (suffix == QLatin1String("xlsx"))
        return FileFormat::Xlsx;
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return FileFormat::VCard;
    return FileFormat::Unknown;
}

QList<QStringList> recordsInListOrder(Store& store, schema::Table table)
{
    Cursor cursor(store, table);
    QList<QStringList> rows;
    rows.reserve(cursor.recordCount());
    if (table == schema::Table::PhoneBook) {
        QStringList names;
        names.reserve(cursor.recordCount());
        for (int i = 0; i < cursor.recordCount(); ++i)
            names.append(cursor.fieldAt(i, schema::phonebook::Name));
        BookListing listing;
        listing.fill(names);
        for (const BookEntry& entry : listing.entries())
            rows.append(cursor.recordAt(entry.position));
        return rows;
    }
    for (int position : listing::numberOrder(cursor))
        rows.append(cursor.recordAt(position));
    return rows;
}

namespace
{
QString cannotWriteFile(const QString& path, const QString& why)
{
    return fileMessage(path, texts::cannotWrite + QStringLiteral(" (") + why + QLatin1Char(')'));
}
} // namespace

QString writeFileWhole(const QString& path, const QByteArray& bytes)
{
    const QString why = FileReplacement::writeWhole(path, bytes);
    if (!why.isEmpty())
        return cannotWriteFile(path, why);
    return {};
}

QString exportCsvFile(const QString& path, const QStringList& header, const QList<QStringList>& rows)
{
    return writeFileWhole(path, writeCsv(header, rows));
}

QString exportXlsxFile(const QString& path, const QString& sheetName, const QStringList& header,
                       const QList<QStringList>& rows)
{
    // The workbook is made in a new file beside the target that takes its name only when
    // whole, so that a failure or a kill never leaves half a workbook under the chosen name.
    FileReplacement file(path);
    if (!file.open())
        return cannotWriteFile(path, file.errorString());
    const QByteArray scratchFile = QFile::encodeName(file.writableName());

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out as written: little memory for long lists
    lxw_workbook* workbook = workbook_new_opt(scratchFile.constData(), &options);
    if (!workbook)
        return fileMessage(path, texts::cannotWrite);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.left(31).toUtf8().constData());
    worksheet_right_to_left(sheet);
    // Every cell reads right to left, so that a number, which has no direction of its own,
    // stands at the right of its cell like the Hebrew beside it and not against the next one.
    constexpr uint8_t rightToLeft = 2;
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    format_set_reading_order(bold, rightToLeft);
    lxw_format* plain = workbook_add_format(workbook);
    format_set_num_format(plain, "@"); // text, so that a typed number in the sheet stays text too
    format_set_reading_order(plain, rightToLeft);

    QList<qsizetype> widths(header.size(), 0);
    auto widen = [&widths](int column, const QString& text) {
        if (column < widths.size())
            widths[column] = std::max(widths[column], text.size());
    };
    for (int c = 0; c < header.size(); ++c)
        widen(c, header.at(c));
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size(); ++c)
            widen(c, row.at(c));
    }
    for (int c = 0; c < header.size(); ++c) {
        const double width = double(std::clamp<qsizetype>(widths.at(c), 8, 60)) + 2.0;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, plain);
    }
    for (int c = 0; c < header.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), header.at(c).toUtf8().constData(), bold);
    lxw_row_t r = 1;
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (!row.at(c).isEmpty())
                worksheet_write_string(sheet, r, lxw_col_t(c), row.at(c).toUtf8().constData(), plain);
        }
        ++r;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return fileMessage(path, texts::cannotWrite);
    if (!file.commit())
        return cannotWriteFile(path, file.errorString());
    return {};
}

} // namespace exchange
