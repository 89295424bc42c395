#pragma once
// Reading a workbook a spreadsheet program saved (.xlsx): the ZIP container through libzip,
// its XML parts through Qt's stream reader. The sheet becomes a table like a CSV file's: the
// first row that holds anything is the header, each later row that holds anything a record,
// numbered by its row in the sheet. Text cells give their text (shared strings with all their
// rich-text runs, inline strings); number cells the digits the user typed ("101", not
// "101.0"; a number shown with leading zeros keeps them).

#include "core/exchange/Csv.h"

namespace exchange
{

// The names of the workbook's sheets in their order; empty when it cannot be read.
QStringList workbookSheets(const QByteArray& bytes);

// The sheet of that name, or the first one when sheet is empty. Progress is told in bytes of
// the sheet's XML (stage Checking); ImportCancelled when it answers false.
CsvTable readXlsx(const QByteArray& bytes, const QString& sheet = {}, const ImportProgress& progress = {});

namespace texts
{
inline const QString notWorkbook = QStringLiteral("הקובץ אינו חוברת עבודה של Excel (xlsx)");
inline const QString encryptedWorkbook =
    QStringLiteral("חוברת העבודה מוצפנת בסיסמה או שמורה בתבנית xls ישנה: יש לשמור אותה כ-xlsx ללא סיסמה");
inline const QString macroWorkbook =
    QStringLiteral("חוברת עבודה עם פקודות מאקרו אינה נקראת: יש לשמור אותה כ-xlsx רגיל");
inline const QString noSuchSheet = QStringLiteral("אין בחוברת העבודה גיליון בשם \"%1\"");
inline const QString damagedWorkbook = QStringLiteral("חוברת העבודה פגומה: %1");
inline const QString emptySheet = QStringLiteral("הגיליון ריק");
} // namespace texts

} // namespace exchange
