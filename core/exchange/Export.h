#pragma once
// Writing a list out: the directory as CSV or an Excel workbook, the phone book as CSV or
// vCard. The rows come in the order the list shows them; every writer writes all or nothing
// (a file half written is never left under the chosen name).

#include "store/Store.h"

#include <QList>
#include <QStringList>

namespace exchange
{

enum class FileFormat { Unknown, Csv, Xlsx, VCard };
// The format a file name asks for, by its ending (case-insensitive).
FileFormat formatOfFile(const QString& path);

// The table's records in the order its window lists them first: the directory by number
// (the generic order), the phone book by name (the Hebrew collation).
QList<QStringList> recordsInListOrder(Store& store, schema::Table table);

// Each returns an empty text on success, else a Hebrew message naming the file.
QString writeFileWhole(const QString& path, const QByteArray& bytes);
QString exportCsvFile(const QString& path, const QStringList& header, const QList<QStringList>& rows);
// The rows a sheet of a workbook holds, the header included.
constexpr qsizetype xlsxSheetRows = 1048576;
// A workbook of right-to-left sheets: a bold header row, every cell a string (a number keeps
// its leading zeros, no text is run as a formula), columns wide enough for their texts. A list
// longer than a sheet holds goes on in further sheets ("name (2)", ...), each with the header.
QString exportXlsxFile(const QString& path, const QString& sheetName, const QStringList& header,
                       const QList<QStringList>& rows, qsizetype rowsPerSheet = xlsxSheetRows);
// A text as a cell holds it: characters XML cannot carry (control characters, U+FFFE, U+FFFF)
// as "_xHHHH_", and an underscore that would read as such an escape as "_x005F_".
QString escapeForSheet(const QString& text);

namespace texts
{
inline const QString cannotWrite = QStringLiteral("לא ניתן לכתוב את הקובץ");
inline const QString cannotRead = QStringLiteral("לא ניתן לקרוא את הקובץ");
inline const QString fileChanged = QStringLiteral("הקובץ השתנה או נמחק מאז התצוגה המקדימה. דבר לא נכתב");
inline const QString unknownFormat = QStringLiteral("סוג הקובץ אינו נתמך (יש לבחור csv, xlsx או vcf)");
} // namespace texts

} // namespace exchange
