/*
 * Reads one sheet of an .xlsx workbook into a CsvTable. Archive opens the ZIP in place and streams
 * its members. readWorkbookParts maps sheet names to member paths through the workbook relations,
 * while readSharedStrings and readZeroPadding gather the tables that cells refer to by index.
 * SheetReader then takes the chosen sheet's XML tokens from XmlFeed as the member is unpacked a
 * megabyte at a time. The strings and padding must be read before the sheet, since SheetReader
 * only holds references to them, and every failure leaves a table holding just its problem.
 */
#include "core/exchange/Xlsx.h"

#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

#include <cmath>
#include <functional>

namespace exchange
{

namespace
{

// An encrypted workbook, like the old binary format, is a compound document, not a ZIP file.
constexpr char compoundDocument[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

class Archive
{
public:
    // Opening can fail at the source or at the archive; either way m_zip stays null and isOpen
    // says so.
    explicit Archive(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The buffer is the caller's and outlives the archive: libzip reads it in place.
        zip_source_t* source =
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        // If opening the archive fails, no archive has taken the source over, so it is freed here;
        // once opened, zip_discard frees it along with the archive.
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    // Copying is deleted because each Archive owns its zip handle and would otherwise discard it
    // twice.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Like stream, this needs an open archive, so callers check isOpen first.
    bool has(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // Missing means no such member; Encrypted means the member's stat names an encryption method;
    // Failed means it could not be opened or a read failed midway.
    enum class Read { Done, Missing, Encrypted, Failed };
    // Feeds the member's bytes to take piece by piece, with how many were fed of how many.
    Read stream(const QString& name, const std::function<void(QByteArrayView, qint64, qint64)>& take) const
    {
        const QByteArray member = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, member.constData(), 0, &stat) != 0)
            return Read::Missing;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return Read::Encrypted;
        zip_file_t* file = zip_fopen(m_zip, member.constData(), 0);
        if (!file)
            return Read::Failed;
        // Total is 0 when the archive gives no size, so progress cannot be told as a share then.
        const qint64 total = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
        // One 1 MiB buffer is reused for every piece; take sees only got bytes of it and must copy
        // whatever it keeps.
        QByteArray piece(1 << 20, Qt::Uninitialized);
        qint64 done = 0;
        Read result = Read::Done;
        // If take throws, as a progress callback may, the member is closed before the exception
        // goes on.
        try {
            for (;;) {
                const zip_int64_t got = zip_fread(file, piece.data(), zip_uint64_t(piece.size()));
                if (got < 0) {
                    result = Read::Failed;
                    break;
                }
                if (got == 0)
                    break;
                done += got;
                take(QByteArrayView(piece.constData(), qsizetype(got)), done, total);
            }
        } catch (...) {
            zip_fclose(file);
            throw;
        }
        zip_fclose(file);
        return result;
    }
    Read readWhole(const QString& name, QByteArray* out) const
    {
        out->clear();
        // Pieces are appended in order; a result other than Done may leave out holding part of the
        // member.
        return stream(name, [out](QByteArrayView piece, qint64, qint64) { out->append(piece); });
    }

private:
    zip_t* m_zip = nullptr;
};

// "_x000D_" in a cell's text stands for the character it names (how a workbook keeps
// characters XML cannot carry).
QString decodeSheetEscapes(const QString& text)
{
    // Without "_x" there is nothing to decode, and the text comes back as it is.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Seven characters "_xHHHH_": "a_x000D_b" gives code 0x000D at i = 1, so out holds a,
        // U+000D, b; when the four characters are not hex, the underscore stays plain text.
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_') {
            bool ok = false;
            const uint code = QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// Parses XML fed piece by piece, handing each token to handle.
class XmlFeed
{
public:
    explicit XmlFeed(std::function<void(const QXmlStreamReader&)> handle) : m_handle(std::move(handle)) {}
    void feed(QByteArrayView piece)
    {
        // The piece is copied because the reader keeps data across calls while the caller's buffer
        // is reused.
        m_reader.addData(QByteArray(piece.data(), piece.size()));
        while (!m_reader.atEnd()) {
            m_reader.readNext();
            // A document cut between pieces gives this error; the reader resumes at the same token
            // when the next piece is added.
            if (m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return; // more is to come
            if (m_reader.hasError())
                return;
            m_handle(m_reader);
        }
    }
    QString problem() const
    {
        // A document that only ran out of data gives no problem here; after any other error, feed
        // hands on no more tokens.
        if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return m_reader.errorString();
        return {};
    }

private:
    QXmlStreamReader m_reader;
    std::function<void(const QXmlStreamReader&)> m_handle;
};

// The column of a cell reference ("C7" -> 2), or -1.
int columnOf(QStringView reference)
{
    // Letters count in base 26 from A = 1: "AA1" gives 1*26+1 = 27, less one is column 26. A
    // reference with no leading letter gives -1.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i)
        column = column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

QString attribute(const QXmlStreamReader& xml, QStringView name)
{
    // Matches the attribute's local name, so a prefixed attribute such as r:id is found by "id".
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == name)
            return a.value().toString();
    }
    return {};
}

// Text of an element (<si>, <is>) made of one <t> or of rich-text runs (<r><t>), without the
// phonetic guides (<rPh>) some programs add.
struct RichText {
    QString text;
    // A depth, not a flag, so nested phonetic elements keep their text hidden until the outer one
    // ends.
    int phonetic = 0;
    bool inText = false;

    // Only the text is cleared; the flags go back to rest as each element ends.
    void start() { text.clear(); }
    void handle(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t")
                inText = phonetic == 0;
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == u"t")
                inText = false;
        } else if (xml.isCharacters() && inText) {
            text += xml.text();
        }
    }
};

// The number a number cell holds, as the user typed it: whole numbers without a decimal
// point, others without the binary rounding noise; padded with zeros when the cell's format
// shows that many digits ("000000000").
QString numberText(const QString& value, int zeroPadding)
{
    QString text = value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // "4.0999999999999996" is not whole and prints with 15 significant digits as "4.1", while
    // "12345678" prints as "12345678". Whole numbers of 1e15 or more also take the 'g' form.
    if (ok && std::isfinite(number)) {
        if (number == std::floor(number) && std::fabs(number) < 1e15)
            text = QString::number(qint64(number));
        else
            text = QString::number(number, 'g', 15);
    }
    // With a padding of 9, "12345678" becomes "012345678"; negative numbers and texts already that
    // long are left alone.
    if (zeroPadding > text.size() && !text.startsWith(u'-'))
        text = QString(zeroPadding - text.size(), u'0') + text;
    return text;
}

struct WorkbookParts {
    QStringList sheetNames;
    QStringList sheetPaths; // members of the archive, in the same order
    QString problem;
};

WorkbookParts readWorkbookParts(const Archive& archive)
{
    WorkbookParts parts;
    QByteArray types;
    // Without a content types member the bytes are a ZIP archive but not a workbook.
    if (archive.readWhole(QStringLiteral("[Content_Types].xml"), &types) != Archive::Read::Done) {
        parts.problem = texts::notWorkbook;
        return parts;
    }
    // A macro-enabled workbook is refused before any of its sheets is read.
    if (types.contains("macroEnabled") || archive.has(QStringLiteral("xl/vbaProject.bin"))) {
        parts.problem = texts::macroWorkbook;
        return parts;
    }
    QByteArray workbook, relations;
    const Archive::Read read = archive.readWhole(QStringLiteral("xl/workbook.xml"), &workbook);
    if (read == Archive::Read::Encrypted) {
        parts.problem = texts::encryptedWorkbook;
        return parts;
    }
    if (read != Archive::Read::Done) {
        parts.problem = texts::notWorkbook;
        return parts;
    }
    // Without relations the targets stay empty and every sheet path is empty, which stream later
    // reports as missing.
    archive.readWhole(QStringLiteral("xl/_rels/workbook.xml.rels"), &relations);
    QHash<QString, QString> targets;
    for (QXmlStreamReader xml(relations); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            QString target = attribute(xml, u"Target");
            // Targets are relative to xl/ unless they start with a slash: "worksheets/sheet1.xml"
            // becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet2.xml" only loses its
            // slash.
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(attribute(xml, u"Id"), target);
        }
    }
    for (QXmlStreamReader xml(workbook); !xml.atEnd();) {
        // Sheets are taken in workbook order, so index 0 is the first sheet listed; names and
        // paths share indexes.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
            parts.sheetNames.append(attribute(xml, u"name"));
            parts.sheetPaths.append(targets.value(attribute(xml, u"id")));
        }
    }
    if (parts.sheetNames.isEmpty())
        parts.problem = texts::notWorkbook;
    return parts;
}

QStringList readSharedStrings(const Archive& archive, QString* problem)
{
    QStringList strings;
    RichText item;
    bool inItem = false;
    // Each <si> becomes one entry in file order, because cells of type s refer to strings by their
    // position in this list.
    XmlFeed feed([&](const QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == u"si") {
            inItem = true;
            item.start();
        } else if (xml.isEndElement() && xml.name() == u"si") {
            inItem = false;
            strings.append(decodeSheetEscapes(item.text));
        } else if (inItem) {
            item.handle(xml);
        }
    });
    // A workbook without shared strings gives Missing here, feeds nothing, and so returns an empty
    // list with no problem.
    archive.stream(QStringLiteral("xl/sharedStrings.xml"),
                   [&feed](QByteArrayView piece, qint64, qint64) { feed.feed(piece); });
    *problem = feed.problem();
    return strings;
}

// For each cell format of the workbook, the digits its number format pads to (0 for none).
QList<int> readZeroPadding(const Archive& archive)
{
    QByteArray styles;
    archive.readWhole(QStringLiteral("xl/styles.xml"), &styles);
    QHash<int, int> padOfFormat;
    QList<int> padding;
    bool inCellFormats = false;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            const QString code = attribute(xml, u"formatCode");
            // Only codes of two or more zeros count: "000000000" pads to 9, while a single "0" or
            // a code with other characters pads to none.
            if (code.size() > 1 && code.count(u'0') == code.size())
                padOfFormat.insert(attribute(xml, u"numFmtId").toInt(), int(code.size()));
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellFormats = false;
        } else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            // Each xf in cellXfs appends one entry, so a cell's s attribute indexes this list;
            // formats not declared in numFmt pad to 0.
            padding.append(padOfFormat.value(attribute(xml, u"numFmtId").toInt()));
        }
    }
    return padding;
}

// The rows of a sheet as they come: the cells of each row that holds anything.
struct SheetReader {
    // Holds references to the strings, padding and table, which must outlive the reader.
    SheetReader(const QStringList& sharedStrings, const QList<int>& zeroPadding, CsvTable& into)
        : strings(sharedStrings), padding(zeroPadding), table(into)
    {
    }
    const QStringList& strings;
    const QList<int>& padding;
    CsvTable& table;

    int rowNumber = 0;
    QStringList cells;
    bool inCell = false, inValue = false, inInline = false;
    int column = -1;
    QString type, value;
    int style = 0;
    RichText inlineText;

    void handle(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"row") {
                const QString r = attribute(xml, u"r");
                // The r attribute is the sheet's own row number, so rows left out of the file keep
                // their numbering; a row without it takes the next number.
                rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
                cells.clear();
                column = -1;
            } else if (name == u"c") {
                inCell = true;
                const int c = columnOf(attribute(xml, u"r"));
                // A cell without a reference takes the column after the previous cell.
                column = c >= 0 ? c : column + 1;
                type = attribute(xml, u"t");
                // style indexes the padding list; a missing s gives 0.
                style = attribute(xml, u"s").toInt();
                value.clear();
                inlineText.start();
            } else if (inCell && name == u"v") {
                inValue = true;
            } else if (inCell && name == u"is") {
                inInline = true;
            } else if (inInline) {
                inlineText.handle(xml);
            }
        } else if (xml.isEndElement()) {
            const QStringView name = xml.name();
            if (name == u"v") {
                inValue = false;
            } else if (name == u"is") {
                inInline = false;
            } else if (name == u"c") {
                inCell = false;
                // The text is set only when the cell ends, since its value and type are whole only
                // then.
                setCell(cellText());
            } else if (name == u"row") {
                endRow();
            } else if (inInline) {
                inlineText.handle(xml);
            }
        } else if (xml.isCharacters()) {
            if (inValue)
                value += xml.text();
            else if (inInline)
                inlineText.handle(xml);
        }
    }

    QString cellText() const
    {
        // Shared strings are looked up by index; an index past the list gives an empty text, which
        // setCell skips.
        if (type == u"s")
            return strings.value(value.trimmed().toInt());
        if (type == u"inlineStr")
            return decodeSheetEscapes(inlineText.text);
        if (type == u"str")
            return decodeSheetEscapes(value);
        if (type.isEmpty() || type == u"n")
            return value.isEmpty() ? QString() : numberText(value, padding.value(style));
        return value; // booleans, errors, dates: as written
    }

    void setCell(const QString& text)
    {
        // Empty texts are never stored, so a row of only empty cells stays empty and is dropped,
        // and cells ends at the last filled column. Columns past 16383 are dropped.
        if (column < 0 || column > 16383 || text.isEmpty())
            return;
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
    }

    void endRow()
    {
        if (cells.isEmpty())
            return;
        // The first row holding anything becomes the header, whatever its sheet row number.
        if (table.header.isEmpty() && table.rows.isEmpty()) {
            table.header = cells;
            return;
        }
        table.rows.append(cells);
        // lines keeps each row's sheet number, for messages that name a row.
        table.lines.append(rowNumber);
    }
};

} // namespace

QStringList workbookSheets(const QByteArray& bytes)
{
    const Archive archive(bytes);
    if (!archive.isOpen())
        return {};
    // Sheet names in workbook order; empty when the bytes are no ZIP archive or whenever
    // readWorkbookParts reports a problem.
    return readWorkbookParts(archive).sheetNames;
}

CsvTable readXlsx(const QByteArray& bytes, const QString& sheet, const ImportProgress& progress)
{
    CsvTable table;
    // A compound document cannot be opened as ZIP, so it is told apart first and given the
    // encrypted-workbook message.
    if (bytes.startsWith(QByteArrayView(compoundDocument, 8))) {
        table.problem = texts::encryptedWorkbook;
        return table;
    }
    const Archive archive(bytes);
    if (!archive.isOpen()) {
        table.problem = texts::notWorkbook;
        return table;
    }
    const WorkbookParts parts = readWorkbookParts(archive);
    if (!parts.problem.isEmpty()) {
        table.problem = parts.problem;
        return table;
    }
    // An empty sheet name chooses the first sheet.
    const qsizetype chosen = sheet.isEmpty() ? 0 : parts.sheetNames.indexOf(sheet);
    if (chosen < 0) {
        table.problem = texts::noSuchSheet.arg(sheet);
        return table;
    }
    QString problem;
    const QStringList strings = readSharedStrings(archive, &problem);
    if (!problem.isEmpty()) {
        table.problem = texts::damagedWorkbook.arg(problem);
        return table;
    }
    const QList<int> padding = readZeroPadding(archive);
    SheetReader reader(strings, padding, table);
    XmlFeed feed([&reader](const QXmlStreamReader& xml) { reader.handle(xml); });
    // Progress counts the uncompressed bytes of the sheet member read so far.
    const Archive::Read read =
        archive.stream(parts.sheetPaths.at(chosen), [&](QByteArrayView piece, qint64 done, qint64 total) {
            feed.feed(piece);
            reportProgress(progress, ImportStage::Checking, done, total);
        });
    if (read == Archive::Read::Encrypted) {
        // The reader may already have filled rows before a later piece failed, so the table is
        // reset before its problem is set.
        table = CsvTable();
        table.problem = texts::encryptedWorkbook;
        return table;
    }
    if (read != Archive::Read::Done || !feed.problem().isEmpty()) {
        table = CsvTable();
        table.problem = texts::damagedWorkbook.arg(read == Archive::Read::Done ? feed.problem()
                                                                               : parts.sheetPaths.at(chosen));
        return table;
    }
    // No header means no row of the sheet held a value.
    if (table.header.isEmpty())
        table.problem = texts::emptySheet;
    return table;
}

} // namespace exchange
