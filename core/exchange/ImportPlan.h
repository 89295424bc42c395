#pragma once
// What an import would do, row by row, before anything is written: every row of the file
// with the record it would become and its verdict (add, skip or error) with the reason in
// Hebrew; and writing the accepted rows in one transaction, all or nothing.

#include "core/exchange/ContactMapping.h"
#include "core/exchange/Csv.h"
#include "core/exchange/PlannedRows.h"
#include "store/Store.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace exchange
{

struct ImportCounts {
    int added = 0;
    int skipped = 0;
    int refused = 0;
};

struct ImportPlan {
    schema::Table table = schema::Table::Extensions;
    QString fileName;
    PlannedRows rows;
    QStringList fileHeader; // the heading row of a CSV file (empty for vCards)
    ColumnMapping mapping;  // the columns each field was taken from (CSV files)
    QString encoding;       // the text encoding the file was read in, as shown (CSV files)
    QStringList sheets;     // a workbook's sheets, and the one read
    QString sheet;
    QString sourcePath;      // the file read, and a digest of its bytes when it was read
    QByteArray sourceDigest; // (see planImportFile)
    QString problem;         // the whole file is refused: nothing can be imported
    int problemLine = 0;
    bool ok() const { return problem.isEmpty(); }
    ImportCounts counts() const;
};

// The mapping the file's header suggests (names the program writes itself, and the usual
// English and Hebrew headings of spreadsheets and contact exports).
ColumnMapping guessMapping(schema::Table table, const QStringList& header);
// The fields a mapping leaves without a column that the table cannot do without, by name.
QStringList missingColumns(schema::Table table, const ColumnMapping& mapping);

// The typing limits of the directory, which an imported record must keep too.
constexpr int numberLimit = 8;
constexpr int nameLimit = 30;
constexpr int groupLimit = 30;

// One row of a table read from a file to the record it would become (schema order).
class RecordMapper
{
public:
    RecordMapper(schema::Table table, const QStringList& header, const ColumnMapping& mapping);
    QStringList record(const QStringList& source) const;

private:
    schema::Table m_table;
    ColumnMapping m_mapping;
    ContactRowMapper m_contacts;
};

// The records the table holds now, to judge a file's rows against. Progress is told as the
// table is read (stage Checking); ImportCancelled when it answers false.
TableRows readTableToJudge(Store& store, schema::Table table, const ImportProgress& progress);

// The plan for a table read from a file (a workbook's sheet): mapped, judged. The table's
// rows are let go as they are mapped (move the table in).
ImportPlan planTableImport(Store& store, schema::Table table, const QString& fileName, CsvTable file,
                           const ColumnMapping* mapping = nullptr, const ImportProgress& progress = {});
// The whole plan for a CSV file: read, mapped, judged (see CsvPlanner). Progress is told while
// the file is read and the list compared (ImportCancelled when it answers false).
ImportPlan planCsvImport(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
                         const ColumnMapping* mapping = nullptr, const ImportProgress& progress = {});
// The plan for rows already read and mapped (used by the vCard reader), judged in place.
ImportPlan planRows(Store& store, schema::Table table, const QString& fileName, PlannedRows rows,
                    const ImportProgress& progress = {});
// Applies a mapping to the rows of a CSV table.
QList<PlannedRow> mapCsvRows(schema::Table table, const CsvTable& csv, const ColumnMapping& mapping);

// The columns a field is taken from, as the preview and the command line show them:
// "First Name + Last Name", "the first filled of: Mobile Phone, Home Phone", "(none)".
QString columnsText(schema::Table table, const QStringList& header, const ColumnMapping& mapping, int field);
// For each field of the plan's table, "field: columns".
QStringList mappingLines(const ImportPlan& plan);

// Writes every row judged add in one transaction; throws StoreError, having written nothing,
// when the store refuses any of them, and ImportCancelled, having written nothing, when
// progress (told in records, stage Writing) answers false. Other writers of the table wait
// until it ends. A directory row whose number another program added since the plan was made,
// or a phone book entry that another program added in every field, is skipped (counted in the
// answer).
ImportCounts commitPlan(Store& store, const ImportPlan& plan, const ImportProgress& progress = {});

// "נוספו N, דולגו N, נדחו N" and, for the refused rows, their lines and reasons.
QString summaryText(const ImportCounts& counts);
QStringList refusedLines(const ImportPlan& plan);
QString refusedLine(const ImportPlan& plan, qsizetype row);

// The headings the program writes for a table (the directory's number heading names the list).
QStringList exportHeader(schema::Table table);

namespace texts
{
inline const QString numberTooLong = QStringLiteral("המספר ארוך מ-8 ספרות");
inline const QString nameTooLong = QStringLiteral("השם ארוך מ-30 תווים");
inline const QString groupTooLong = QStringLiteral("שם המחלקה ארוך מ-30 תווים");
inline const QString numberInList = QStringLiteral("המספר כבר קיים ברשימה");
inline const QString numberTwiceInFile = QStringLiteral("המספר מופיע בקובץ יותר מפעם אחת (שורה %1)");
inline const QString entryInBook = QStringLiteral("רשומה זהה כבר קיימת בספר הטלפונים");
inline const QString entryTwiceInFile = QStringLiteral("רשומה זהה מופיעה בקובץ (שורה %1)");
inline const QString noEntryName = QStringLiteral("לרשומה אין שם");
inline const QString missingColumn = QStringLiteral("חסרה בקובץ עמודה: %1");
inline const QString replacedInRow = QStringLiteral("השורה מכילה בתים שאינם UTF-8 תקין");
inline const QString sheetUsed = QStringLiteral("גיליון: %1");
inline const QString encodingUsed = QStringLiteral("קידוד: %1");
inline const QString mappingUsed = QStringLiteral("מיפוי העמודות:");
inline const QString noColumn = QStringLiteral("(ללא)");
inline const QString firstFilledOf = QStringLiteral("הראשון שמולא מבין: %1");
inline const QString nextFilledOf = QStringLiteral("הבא שמולא מבין: %1");
inline const QString summary = QStringLiteral("נוספו %1, דולגו %2, נדחו %3");
} // namespace texts

} // namespace exchange
