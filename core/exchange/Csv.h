#pragma once
// Comma-separated files: writing them so that a spreadsheet opens Hebrew correctly and never
// runs a cell as a formula, and reading what spreadsheets and other programs write.

#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextFiles.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>

namespace exchange
{

// A text a spreadsheet would run as a formula (beginning with = + - @ tab or CR) gets a
// leading apostrophe; so does a text that already begins with one, so that reading it back
// (restoreFormula) gives exactly the text written.
QString neutraliseFormula(const QString& text);
// The reverse: drops the apostrophe that neutraliseFormula put in front.
QString restoreFormula(const QString& text);

// One field in RFC 4180 form, UTF-8, appended to out: quoted only when it holds a comma, a
// quote, CR or LF (quotes doubled). The text is neutralised first.
void appendCsvField(QByteArray& out, const QString& text);
// A whole file: UTF-8 byte-order mark, header row, the rows, comma separators, CRLF ends.
QByteArray writeCsv(const QStringList& header, const QList<QStringList>& rows);

// The longest field read; a longer one refuses the file (a runaway quote or not a list).
constexpr qsizetype maxCsvField = 64 * 1024;

struct CsvTable {
    QStringList header;
    QList<QStringList> rows; // fields as read, apostrophes of neutralised formulas removed
    QList<int> lines;        // for each row, the line of the file it begins on (header = 1)
    char separator = ',';
    TextEncoding encoding = TextEncoding::Utf8;
    qsizetype replaced = 0; // bytes that were not UTF-8, now U+FFFD (see textAsUtf8)
    QString problem;        // empty when the file was read; else the Hebrew reason
    int problemLine = 0;
    bool ok() const { return problem.isEmpty(); }
};

// Reads a CSV file: its encoding and separator (comma, semicolon or tab, whichever the first
// line has most of outside quotes) are detected; the first record is the header. Progress is
// told in bytes of the file (stage Checking); ImportCancelled when it answers false.
CsvTable readCsv(const QByteArray& bytes, const ImportProgress& progress = {});

// The separator of a CSV text: comma, semicolon or tab, whichever its first line has most of
// outside quotes. The same in UTF-8 and in Windows-1255.
char detectCsvSeparator(QByteArrayView text);

// A record of a CSV text and the line of the text it begins on.
struct CsvRecord {
    int line = 0;
    QStringList fields; // as read, apostrophes of neutralised formulas removed
};

// Reads a CSV text in UTF-8 a piece at a time (pieces cut anywhere), giving each record as soon
// as it is whole: a long file's records need never be held all at once.
class CsvRecordReader
{
public:
    explicit CsvRecordReader(char separator);
    ~CsvRecordReader();
    CsvRecordReader(const CsvRecordReader&) = delete;
    CsvRecordReader& operator=(const CsvRecordReader&) = delete;

    // Reads the next piece; the records it completes are appended to out.
    void read(QByteArrayView piece, QList<CsvRecord>& out);
    // At the end of the text: the last record, when no line end follows it.
    void finish(QList<CsvRecord>& out);
    // Empty while the text reads as CSV; else why it does not, and the line. No record is
    // given after a problem.
    const QString& problem() const;
    int problemLine() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

namespace texts
{
inline const QString unclosedQuote = QStringLiteral("מרכאה שנפתחה ולא נסגרה");
inline const QString fieldTooLong = QStringLiteral("שדה ארוך מדי: הקובץ אינו רשימה");
inline const QString notCsv = QStringLiteral("הקובץ אינו קובץ CSV");
} // namespace texts

} // namespace exchange
