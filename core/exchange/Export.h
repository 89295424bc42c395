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
// A workbook with one right-to-left sheet: a bold header row, every cell a string (a number
// keeps its leading zeros, no text is run as a formula), columns wide enough for their texts.
QString exportXlsxFile(const QString& path, const QString& sheetName, const QStringList& header,
                       const QList<QStringList>& rows);

namespace texts
{
inline const QString cannotWrite = QStringLiteral("לא ניתן לכתוב את הקובץ");
inline const QString cannotRead = QStringLiteral("לא ניתן לקרוא את הקובץ");
inline const QString fileChanged = QStringLiteral("הקובץ השתנה או נמחק מאז התצוגה המקדימה. דבר לא נכתב");
inline const QString unknownFormat = QStringLiteral("סוג הקובץ אינו נתמך (יש לבחור csv, xlsx או vcf)");
} // namespace texts

} // namespace exchange
