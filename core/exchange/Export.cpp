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

#include <algorithm>
#include <cctype>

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

QString escapeForSheet(const QString& text)
{
    QString out;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool notXml =
            (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
        // A text that already reads like an escape keeps its underscore as one.
        const bool looksEscaped = c == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' &&
                                  text.at(i + 6) == u'_' &&
                                  std::all_of(text.begin() + i + 2, text.begin() + i + 6,
                                              [](QChar h) { return isxdigit(h.toLatin1()) != 0; });
        if (notXml || looksEscaped) {
            if (!changed) {
                out = text.left(i);
                changed = true;
            }
            out += QStringLiteral("_x%1_").arg(int(c), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        } else if (changed) {
            out += text.at(i);
        }
    }
    return changed ? out : text;
}

QString exportXlsxFile(const QString& path, const QString& sheetName, const QStringList& header,
                       const QList<QStringList>& rows, qsizetype rowsPerSheet)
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

    // A sheet holds a limited number of rows: the list goes on in a second sheet (and a
    // third ...), each with the header, rather than losing its end.
    const qsizetype perSheet = std::max<qsizetype>(1, rowsPerSheet - 1);
    const qsizetype sheets = std::max<qsizetype>(1, (rows.size() + perSheet - 1) / perSheet);
    for (qsizetype s = 0; s < sheets; ++s) {
        const QString suffix = s == 0 ? QString() : QStringLiteral(" (%1)").arg(s + 1);
        const QString name = sheetName.left(31 - suffix.size()) + suffix;
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
        if (!sheet) {
            workbook_close(workbook);
            return fileMessage(path, texts::cannotWrite);
        }
        worksheet_right_to_left(sheet);
        for (int c = 0; c < header.size(); ++c) {
            const double width = double(std::clamp<qsizetype>(widths.at(c), 8, 60)) + 2.0;
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, plain);
        }
        for (int c = 0; c < header.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), escapeForSheet(header.at(c)).toUtf8().constData(),
                                   bold);
        lxw_row_t r = 1;
        const qsizetype end = std::min(rows.size(), (s + 1) * perSheet);
        for (qsizetype i = s * perSheet; i < end; ++i) {
            const QStringList& row = rows.at(i);
            for (int c = 0; c < row.size(); ++c) {
                if (!row.at(c).isEmpty())
                    worksheet_write_string(sheet, r, lxw_col_t(c),
                                           escapeForSheet(row.at(c)).toUtf8().constData(), plain);
            }
            ++r;
        }
        worksheet_freeze_panes(sheet, 1, 0);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return fileMessage(path, texts::cannotWrite);
    if (!file.commit())
        return cannotWriteFile(path, file.errorString());
    return {};
}

} // namespace exchange
