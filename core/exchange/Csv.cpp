/*
 * Writes and reads comma-separated text. On writing, each field is neutralised against formulas,
 * encoded to UTF-8 and quoted when needed, and writeCsv adds a byte-order mark, the header and
 * CRLF row ends. On reading, readCsv converts the bytes to UTF-8, detects the separator from the
 * first line, and feeds CsvRecordReader in pieces. The reader's State is handed to libcsv as
 * context: libcsv's callbacks build records, while a scan of each piece run before parsing queues
 * the line each record begins on. Once a problem is set, no further record is given.
 */
#include "core/exchange/Csv.h"

#include <QStringEncoder>
#include <csv.h>

#include <algorithm>
#include <deque>

namespace exchange
{

namespace
{

bool startsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

} // namespace

char detectCsvSeparator(QByteArrayView text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    // Quotes toggle the state, so a doubled quote inside a field leaves it unchanged. Example:
    // first line "a;b,c;d" has 2 semicolons and 1 comma, giving ';'.
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // Ties go to the comma; semicolons also win a tie with tabs.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

QString neutraliseFormula(const QString& text)
{
    // Example of the round trip: "'=x" is written as "''=x", and restoreFormula gives "'=x" back.
    if (!text.isEmpty() && (startsFormula(text.front()) || text.front() == u'\''))
        return QLatin1Char('\'') + text;
    return text;
}

QString restoreFormula(const QString& text)
{
    // A leading apostrophe followed by ordinary text, as in "'abc", is kept as read.
    if (text.size() >= 2 && text.front() == u'\'' && (startsFormula(text.at(1)) || text.at(1) == u'\''))
        return text.mid(1);
    return text;
}

void appendCsvField(QByteArray& out, const QString& text)
{
    // Encoded straight into out (no copy of the field on the way); only a field that needs
    // quotes, which is rare, is moved to make room for them.
    const qsizetype start = out.size();
    if (!text.isEmpty() && (startsFormula(text.front()) || text.front() == u'\''))
        out += '\'';
    const qsizetype textStart = out.size();
    QStringEncoder utf8(QStringEncoder::Utf8);
    // requiredSpace is an upper bound; the truncate trims the buffer to what was actually written.
    out.resize(textStart + utf8.requiredSpace(text.size()));
    char* end = utf8.appendToBuffer(out.data() + textStart, text);
    out.truncate(end - out.constData());
    bool needsQuotes = false;
    // Only a comma is checked as a separator, since writeCsv always uses commas.
    for (qsizetype i = textStart; i < out.size(); ++i) {
        const char c = out.at(i);
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes)
        return;
    // The copy starts at the field's beginning, so an added apostrophe ends up inside the quotes
    // too. Example: a"b becomes "a""b".
    const QByteArray field = out.mid(start);
    out.truncate(start);
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

QByteArray writeCsv(const QStringList& header, const QList<QStringList>& rows)
{
    // Room for the whole file at once: at most three bytes of UTF-8 per character, and the
    // separators and line ends.
    qsizetype room = 64;
    for (const QString& h : header)
        room += 3 * h.size() + 1;
    for (const QStringList& row : rows) {
        for (const QString& field : row)
            room += 3 * field.size() + 1;
        room += 2;
    }
    // The UTF-8 byte-order mark, three bytes, comes before the header.
    QByteArray out("\xEF\xBB\xBF");
    out.reserve(room);
    auto appendRow = [&out](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += ',';
            appendCsvField(out, fields.at(i));
        }
        out += "\r\n";
    };
    appendRow(header);
    for (const QStringList& row : rows)
        appendRow(row);
    return out;
}

namespace
{

int noSpaces(unsigned char)
{
    return 0; // spaces and tabs around a field belong to it
}

} // namespace

struct CsvRecordReader::State {
    csv_parser parser{};
    bool parserReady = false;
    QList<CsvRecord>* out = nullptr;
    QStringList record;
    // The lines records begin on, found by a scan of each piece before the parser reads it:
    // line ends are counted outside quotes and inside them.
    std::deque<int> recordLines;
    int line = 1;
    bool quoted = false;
    bool atRecordStart = true;
    int lastRecordLine = 0;
    QString problem;
    int problemLine = 0;

    // Line ends inside quotes still count lines but do not end a record. Blank lines between
    // records start no record, so the queue matches libcsv's records.
    void scan(QByteArrayView piece)
    {
        for (const char c : piece) {
            if (atRecordStart && c != '\r' && c != '\n') {
                recordLines.push_back(line);
                lastRecordLine = line;
                atRecordStart = false;
            }
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '\n') {
                ++line;
                if (!quoted)
                    atRecordStart = true;
            }
        }
    }
    // With the queue empty, the line of the last record begun is given.
    int takeRecordLine()
    {
        if (recordLines.empty())
            return lastRecordLine;
        const int l = recordLines.front();
        recordLines.pop_front();
        return l;
    }
    static void onField(void* field, size_t length, void* context)
    {
        auto* state = static_cast<State*>(context);
        if (!state->problem.isEmpty())
            return;
        // The record being read has not been taken yet, so its line is still at the front of the
        // queue.
        if (length > size_t(maxCsvField)) {
            state->problem = texts::fieldTooLong;
            state->problemLine =
                state->recordLines.empty() ? state->lastRecordLine : state->recordLines.front();
            return;
        }
        state->record.append(
            restoreFormula(textOfUtf8(QByteArrayView(static_cast<const char*>(field), qsizetype(length)))));
    }
    static void onRecord(int, void* context)
    {
        auto* state = static_cast<State*>(context);
        // The line is taken even after a problem, so the queue stays aligned with libcsv's
        // records.
        const int recordLine = state->takeRecordLine();
        if (state->problem.isEmpty())
            state->out->append({recordLine, std::move(state->record)});
        state->record = QStringList();
    }
};

CsvRecordReader::CsvRecordReader(char separator) : d(std::make_unique<State>())
{
    if (csv_init(&d->parser, CSV_STRICT_FINI) != 0) {
        d->problem = texts::notCsv;
        return;
    }
    d->parserReady = true;
    csv_set_delim(&d->parser, static_cast<unsigned char>(separator));
    // The field buffer grows by this much at a time: in small steps a very long line would be
    // copied over and over.
    csv_set_blk_size(&d->parser, size_t(1) << 20);
    csv_set_space_func(&d->parser, noSpaces);
}

CsvRecordReader::~CsvRecordReader()
{
    if (d->parserReady)
        csv_free(&d->parser);
}

void CsvRecordReader::read(QByteArrayView piece, QList<CsvRecord>& out)
{
    if (!d->problem.isEmpty())
        return;
    d->scan(piece);
    d->out = &out;
    // csv_parse returns how many bytes it consumed. A shorter count is reported as an unclosed
    // quote on the last record's line, unless a field was already too long.
    if (csv_parse(&d->parser, piece.data(), size_t(piece.size()), State::onField, State::onRecord, d.get()) !=
            size_t(piece.size()) &&
        d->problem.isEmpty()) {
        d->problem = texts::unclosedQuote;
        d->problemLine = d->lastRecordLine;
    }
}

void CsvRecordReader::finish(QList<CsvRecord>& out)
{
    if (!d->problem.isEmpty())
        return;
    d->out = &out;
    // Still inside a quoted field at the end of the file: its quote never closed (libcsv would
    // take the rest of the file as that field).
    constexpr int fieldBegun = 2;
    // The parser's state is checked before csv_fini runs, because csv_fini would close the open
    // field.
    if ((d->parser.pstate == fieldBegun && d->parser.quoted) ||
        csv_fini(&d->parser, State::onField, State::onRecord, d.get()) != 0) {
        if (d->problem.isEmpty()) {
            d->problem = texts::unclosedQuote;
            d->problemLine = d->lastRecordLine;
        }
    }
}

const QString& CsvRecordReader::problem() const
{
    return d->problem;
}

int CsvRecordReader::problemLine() const
{
    return d->problemLine;
}

CsvTable readCsv(const QByteArray& bytes, const ImportProgress& progress)
{
    CsvTable table;
    const Utf8Text text = textAsUtf8(bytes);
    if (!text.ok()) {
        table.problem = text.problem;
        return table;
    }
    table.encoding = text.encoding;
    table.replaced = text.replaced;
    const QByteArray& utf8 = text.utf8;
    // Only the first line decides, so a file whose header has no separator is read with commas.
    table.separator = detectCsvSeparator(utf8);
    CsvRecordReader reader(table.separator);
    QList<CsvRecord> records;
    // In pieces, so that a long file tells how far it has come and can be cancelled.
    constexpr qsizetype piece = 256 * 1024;
    // Reading stops at the first problem; finish then returns at once.
    for (qsizetype at = 0; at < utf8.size() && reader.problem().isEmpty(); at += piece) {
        reader.read(QByteArrayView(utf8).sliced(at, std::min(piece, utf8.size() - at)), records);
        reportProgress(progress, ImportStage::Checking, std::min(at + piece, utf8.size()), utf8.size());
    }
    reader.finish(records);
    if (!reader.problem().isEmpty()) {
        table.problem = reader.problem();
        table.problemLine = reader.problemLine();
        return table;
    }
    if (records.isEmpty()) {
        table.problem = texts::emptyFile;
        return table;
    }
    table.header = std::move(records.front().fields);
    table.rows.reserve(records.size() - 1);
    table.lines.reserve(records.size() - 1);
    for (qsizetype r = 1; r < records.size(); ++r) {
        table.rows.append(std::move(records[r].fields));
        table.lines.append(records.at(r).line);
    }
    return table;
}

} // namespace exchange
