#include "core/exchange/Csv.h"

#include <QStringEncoder>
#include <csv.h>

#include <algorithm>

namespace exchange
{

namespace
{

bool startsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

char detectSeparator(QByteArrayView text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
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
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

// What libcsv's callbacks fill.
struct ParseState {
    QStringList record;
    QStringList header;
    bool haveHeader = false;
    QList<QStringList> records;
    const CsvRowSink* sink = nullptr; // takes the records after the header, when given
    int recordCount = 0;
    bool tooLong = false;
    int tooLongRecord = 0;
};

void onField(void* field, size_t length, void* context)
{
    auto* state = static_cast<ParseState*>(context);
    if (length > size_t(maxCsvField) && !state->tooLong) {
        state->tooLong = true;
        state->tooLongRecord = state->recordCount + 1;
    }
    state->record.append(restoreFormula(
        textOfUtf8(QByteArrayView(static_cast<const char*>(field), qsizetype(state->tooLong ? 0 : length)))));
}

void onRecord(int, void* context)
{
    auto* state = static_cast<ParseState*>(context);
    ++state->recordCount;
    if (!state->haveHeader) {
        state->header = std::move(state->record);
        state->haveHeader = true;
    } else if (state->sink && *state->sink && !state->tooLong) {
        (*state->sink)(state->header, std::move(state->record));
    } else {
        state->records.append(std::move(state->record));
    }
    state->record = QStringList();
}

int noSpaces(unsigned char)
{
    return 0; // spaces and tabs around a field belong to it
}

// The line each record begins on, counting line ends outside quotes and inside them.
QList<int> recordLines(const QByteArray& utf8)
{
    QList<int> lines;
    int line = 1;
    bool quoted = false;
    bool atRecordStart = true;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (atRecordStart && c != '\r' && c != '\n') {
            lines.append(line);
            atRecordStart = false;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n') {
            ++line;
            if (!quoted) {
                atRecordStart = true;
            }
        }
    }
    return lines;
}

} // namespace

QString neutraliseFormula(const QString& text)
{
    if (!text.isEmpty() && (startsFormula(text.front()) || text.front() == u'\''))
        return QLatin1Char('\'') + text;
    return text;
}

QString restoreFormula(const QString& text)
{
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
    out.resize(textStart + utf8.requiredSpace(text.size()));
    char* end = utf8.appendToBuffer(out.data() + textStart, text);
    out.truncate(end - out.constData());
    bool needsQuotes = false;
    for (qsizetype i = textStart; i < out.size(); ++i) {
        const char c = out.at(i);
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes)
        return;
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

CsvTable readCsv(const QByteArray& bytes, const ImportProgress& progress, const CsvRowSink& sink)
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
    table.separator = detectSeparator(utf8);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT_FINI) != 0) {
        table.problem = texts::notCsv;
        return table;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
    // The field buffer grows by this much at a time: in small steps a very long line would be
    // copied over and over.
    csv_set_blk_size(&parser, size_t(1) << 20);
    csv_set_space_func(&parser, noSpaces);
    ParseState state;
    state.sink = &sink;
    // In pieces, so that a long file tells how far it has come and can be cancelled.
    constexpr qsizetype piece = 256 * 1024;
    bool failed = false;
    for (qsizetype at = 0; at < utf8.size() && !failed; at += piece) {
        const size_t length = size_t(std::min(piece, utf8.size() - at));
        failed = csv_parse(&parser, utf8.constData() + at, length, onField, onRecord, &state) != length;
        try {
            reportProgress(progress, ImportStage::Checking, std::min(at + piece, utf8.size()), utf8.size());
        } catch (const ImportCancelled&) {
            csv_free(&parser);
            throw;
        }
    }
    // Still inside a quoted field at the end of the file: its quote never closed (libcsv would
    // take the rest of the file as that field).
    constexpr int fieldBegun = 2;
    if (parser.pstate == fieldBegun && parser.quoted)
        failed = true;
    if (!failed && csv_fini(&parser, onField, onRecord, &state) != 0)
        failed = true;
    csv_free(&parser);

    const QList<int> lines = recordLines(utf8);
    if (state.tooLong) {
        table.problem = texts::fieldTooLong;
        table.problemLine = lines.value(state.tooLongRecord - 1);
        return table;
    }
    if (failed) {
        table.problem = texts::unclosedQuote;
        table.problemLine = lines.isEmpty() ? 0 : lines.last();
        return table;
    }
    if (!state.haveHeader) {
        table.problem = texts::emptyFile;
        return table;
    }
    table.header = std::move(state.header);
    table.rows = std::move(state.records);
    table.lines.reserve(state.recordCount - 1);
    for (int i = 0; i + 1 < state.recordCount; ++i)
        table.lines.append(lines.value(i + 1, i + 2));
    return table;
}

} // namespace exchange
