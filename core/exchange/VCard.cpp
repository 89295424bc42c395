// Our own reader, not a library: of the vCard libraries Debian packages, none reads what
// phones and mail programs write. libbelcard (5.1) refuses every 2.1 and 3.0 card, leaves
// "\," in values and refuses a note holding "\;"; libvformat (1.13) decodes QUOTED-PRINTABLE
// and unfolds, but keeps "\," and "\n" as written and splits a note at an escaped ";";
// libvc (012) decodes no QUOTED-PRINTABLE (a soft line break becomes a property of its own),
// keeps folded lines broken in CRLF files and prints stray characters while it reads.

#include "core/exchange/VCard.h"

#include "core/directory/RecordChecks.h"
#include "core/exchange/TextFiles.h"

#include <QHash>
#include <QStringDecoder>
#include <QUrl>
#include <QUuid>
#include <algorithm>

namespace exchange
{

namespace
{

using namespace schema::phonebook;

// A text as a vCard value: backslash, comma and semicolon escaped, each line break "\n".
// Which line breaks were CRLF or CR alone, and which LF, is told in breaks ("W", "C", "L" in
// their order), so that the program reading its own file gives back the text exactly.
QString escapeValue(const QString& text, QString* breaks = nullptr)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u',' || c == u';') {
            out += u'\\';
            out += c;
        } else if (c == u'\n' || c == u'\r') {
            const bool crlf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
            if (breaks)
                *breaks += crlf ? u'W' : c == u'\r' ? u'C' : u'L';
            if (crlf)
                ++i;
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

// The parameter that tells the line breaks escapeValue wrote, when any was not a plain LF.
const QString breaksParameter = QStringLiteral("X-KVRDESK-BREAKS");
// The parameter of a second number written without a first, so that it comes back second.
const QString secondNumberParameter = QStringLiteral("X-KVRDESK-PHONE");

// A property line: name and parameters, then the escaped value between the structure's
// other (empty) parts.
QString propertyLine(const QString& nameAndParameters, const QString& value, const QString& before = {},
                     const QString& after = {})
{
    QString breaks;
    const QString escaped = escapeValue(value, &breaks);
    QString head = nameAndParameters;
    if (breaks.contains(u'W') || breaks.contains(u'C'))
        head += u';' + breaksParameter + u'=' + breaks;
    return head + u':' + before + escaped + after;
}

// The reverse: each LF of text becomes the break that breaks names for it.
QString restoreBreaks(QString text, const QString& breaks)
{
    if (breaks.isEmpty() || text.count(u'\n') != breaks.size())
        return text;
    QString out;
    out.reserve(text.size() + breaks.size());
    qsizetype next = 0;
    for (QChar c : text) {
        if (c != u'\n') {
            out += c;
            continue;
        }
        const QChar kind = breaks.at(next++);
        out += kind == u'W'   ? QStringLiteral("\r\n")
               : kind == u'C' ? QStringLiteral("\r")
                              : QStringLiteral("\n");
    }
    return out;
}

// A number given as a tel: address ("tel:+972-54-3333333;ext=102"): the number, and its
// extension after it in words.
QString numberOfTelUri(const QString& value)
{
    if (!value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        return value;
    const QStringList parts = value.mid(4).split(u';');
    QString number = QUrl::fromPercentEncoding(parts.front().toUtf8());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts.at(i).startsWith(QLatin1String("ext="), Qt::CaseInsensitive))
            number += texts::extensionOfNumber.arg(QUrl::fromPercentEncoding(parts.at(i).mid(4).toUtf8()));
    }
    return number;
}

// Folds a content line at 75 octets, never inside a UTF-8 sequence, and ends it with CRLF.
void appendFolded(QByteArray& out, const QByteArray& line)
{
    qsizetype start = 0;
    qsizetype room = 75;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        while (cut > start && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += line.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = 74; // the leading space counts
    }
    out += line.mid(start);
    out += "\r\n";
}

struct Property {
    QString name;                              // upper case, without group
    QList<std::pair<QString, QString>> params; // upper-case name, value (bare values: name "TYPE")
    QString rawValue;
    QByteArray rawBytes;
    int line = 0;
    QString param(const QString& key) const
    {
        for (const auto& p : params) {
            if (p.first == key)
                return p.second;
        }
        return {};
    }
    bool quotedPrintable() const
    {
        for (const auto& p : params) {
            if ((p.first == u"ENCODING" && p.second.compare(u"QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0) ||
                (p.first == u"TYPE" && p.second.compare(u"QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0))
                return true;
        }
        return false;
    }
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '=' && i + 2 < in.size() + 0 && hexValue(in.at(i + 1)) >= 0 && hexValue(in.at(i + 2)) >= 0) {
            out += char(hexValue(in.at(i + 1)) * 16 + hexValue(in.at(i + 2)));
            i += 2;
        } else if (c == '=' && i + 1 < in.size() && (in.at(i + 1) == '\r' || in.at(i + 1) == '\n')) {
            // a soft line break left in the value
            ++i;
            if (in.at(i) == '\r' && i + 1 < in.size() && in.at(i + 1) == '\n')
                ++i;
        } else if (c == '=' && i + 1 == in.size()) {
            // a soft break at the very end
        } else {
            out += c;
        }
    }
    return out;
}

QString decodeCharset(const QByteArray& bytes, const QString& charset)
{
    const QString cs = charset.toLower();
    if (cs == u"windows-1255" || cs == u"cp1255")
        return fromWindows1255(bytes);
    if (cs.isEmpty() || cs == u"utf-8" || cs == u"utf8")
        return isValidUtf8(bytes) ? textOfUtf8(bytes) : fromWindows1255(bytes);
    if (auto decoder = QStringDecoder(cs.toLatin1().constData()); decoder.isValid())
        return decoder.decode(bytes);
    return textOfUtf8(bytes);
}

// Splits a structured value at unescaped separators and removes the escapes of each part.
QStringList splitValue(const QString& value, QChar separator)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            if (n == u'n' || n == u'N')
                current += u'\n';
            else
                current += n;
        } else if (c == separator) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

QString unescape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            out += n == u'n' || n == u'N' ? QChar(u'\n') : n;
        } else {
            out += c;
        }
    }
    return out;
}

// The parts that hold anything, joined; a single one is kept exactly as written.
QString joinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept, whole;
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) {
            kept.append(t);
            whole.append(p);
        }
    }
    return whole.size() == 1 ? whole.front() : kept.join(separator);
}

Property parseLine(const QByteArray& line, int lineNumber)
{
    Property p;
    p.line = lineNumber;
    // The name and parameters end at the first colon outside double quotes.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return p;
    const QList<QByteArray> head = line.left(colon).split(';');
    QString name = QString::fromUtf8(head.front()).trimmed().toUpper();
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name = name.mid(dot + 1);
    p.name = name;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString param = QString::fromUtf8(head.at(i)).trimmed();
        const qsizetype eq = param.indexOf(u'=');
        if (eq < 0)
            p.params.append({QStringLiteral("TYPE"), param});
        else
            p.params.append({param.left(eq).toUpper(), param.mid(eq + 1).remove(u'"')});
    }
    p.rawBytes = line.mid(colon + 1);
    return p;
}

QString valueOf(const Property& p)
{
    const QByteArray bytes = p.quotedPrintable() ? decodeQuotedPrintable(p.rawBytes) : p.rawBytes;
    return decodeCharset(bytes, p.param(QStringLiteral("CHARSET")));
}

struct CardBuilder {
    QString formatted, structuredName;
    QStringList phones, emails, addresses, notes;
    bool onlySecondNumber = false; // the card's one number was the second of the entry
    int line = 0;

    void add(const Property& p)
    {
        const QString value = valueOf(p);
        const QString breaks = p.param(breaksParameter);
        if (p.name == u"FN")
            formatted = restoreBreaks(unescape(value), breaks);
        else if (p.name == u"N") {
            // family; given; additional; prefixes; suffixes, shown as a person writes it
            const QStringList n = splitValue(value, u';');
            structuredName = joinNonEmpty({n.value(3), n.value(1), n.value(2), n.value(0), n.value(4)},
                                          QStringLiteral(" "));
        } else if (p.name == u"TEL") {
            const QString number = numberOfTelUri(restoreBreaks(unescape(value), breaks));
            if (isBlank(number))
                return;
            onlySecondNumber = phones.isEmpty() && p.param(secondNumberParameter) == u"2";
            phones.append(number);
        } else if (p.name == u"EMAIL") {
            const QString email = restoreBreaks(unescape(value), breaks);
            if (!isBlank(email))
                emails.append(email);
        } else if (p.name == u"ADR") {
            // post office box; extended; street; locality; region; postal code; country
            const QString address =
                restoreBreaks(joinNonEmpty(splitValue(value, u';'), QStringLiteral(", ")), breaks);
            if (!address.isEmpty())
                addresses.append(address);
        } else if (p.name == u"NOTE")
            notes.append(restoreBreaks(unescape(value), breaks));
    }

    PlannedRow finish() const
    {
        PlannedRow row;
        row.line = line;
        row.values = QStringList(FieldCount);
        row.values[Name] = isBlank(formatted) ? structuredName : formatted;
        const bool second = onlySecondNumber && phones.size() == 1;
        row.values[Phone1] = second ? QString() : phones.value(0);
        row.values[Phone2] = second ? phones.value(0) : phones.value(1);
        row.values[Address] = addresses.value(0);
        row.values[Email] = emails.value(0);
        QStringList note = notes;
        appendToNote(note, texts::morePhones, phones.mid(2));
        appendToNote(note, texts::moreEmails, emails.mid(1));
        appendToNote(note, texts::moreAddresses, addresses.mid(1));
        row.values[Note] = note.join(u'\n');
        return row;
    }
};

} // namespace

QByteArray writeVCard(const QStringList& entry, const QString& uid)
{
    QByteArray out;
    auto line = [&out](const QString& text) { appendFolded(out, text.toUtf8()); };
    line(QStringLiteral("BEGIN:VCARD"));
    line(QStringLiteral("VERSION:3.0"));
    line(QStringLiteral("PRODID:-//kvrdesk//kvrdesk phone book//HE"));
    line(QStringLiteral("UID:") + uid);
    line(propertyLine(QStringLiteral("FN"), entry.value(Name)));
    line(QStringLiteral("N:") + escapeValue(entry.value(Name)) + QStringLiteral(";;;;"));
    const QString phone1 = entry.value(Phone1), phone2 = entry.value(Phone2);
    if (!phone1.isEmpty())
        line(propertyLine(QStringLiteral("TEL;TYPE=VOICE"), phone1));
    if (!phone2.isEmpty())
        line(propertyLine(phone1.isEmpty() ? QStringLiteral("TEL;TYPE=VOICE;") + secondNumberParameter +
                                                 QStringLiteral("=2")
                                           : QStringLiteral("TEL;TYPE=VOICE"),
                          phone2));
    if (!entry.value(Address).isEmpty())
        line(propertyLine(QStringLiteral("ADR"), entry.value(Address), QStringLiteral(";;"),
                          QStringLiteral(";;;;")));
    if (!entry.value(Email).isEmpty())
        line(propertyLine(QStringLiteral("EMAIL;TYPE=INTERNET"), entry.value(Email)));
    if (!entry.value(Note).isEmpty())
        line(propertyLine(QStringLiteral("NOTE"), entry.value(Note)));
    line(QStringLiteral("END:VCARD"));
    return out;
}

QString vCardUid(const QString& name, int occurrence)
{
    // Any fixed namespace will do; this one is the program's own.
    static const QUuid space(QStringLiteral("76519ff4-18cb-434a-9142-319a9dae5c61"));
    const QString key = occurrence == 0 ? name : name + QStringLiteral("\n%1").arg(occurrence);
    return QStringLiteral("urn:uuid:") + QUuid::createUuidV5(space, key).toString(QUuid::WithoutBraces);
}

QByteArray writeVCards(const QList<QStringList>& entries)
{
    QByteArray out;
    out.reserve(entries.size() * 240);
    QHash<QString, int> seen;
    for (const QStringList& e : entries)
        out += writeVCard(e, vCardUid(e.value(Name), seen[e.value(Name)]++));
    return out;
}

VCardFile readVCards(const QByteArray& bytes, const ImportProgress& progress)
{
    VCardFile file;
    QByteArrayView body(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    if (body.trimmed().isEmpty()) {
        file.problem = texts::emptyFile;
        return file;
    }
    if (body.contains('\0')) {
        file.problem = texts::binaryFile;
        return file;
    }
    // Physical lines, then logical ones: a line beginning with a space or tab continues the
    // one before (3.0, 4.0); a QUOTED-PRINTABLE value ending in "=" goes on to the next (2.1).
    // The lines are taken one at a time from the file's bytes, not split into a list first.
    std::optional<CardBuilder> card;
    bool sawCard = false;
    QByteArray logical;
    int logicalLine = 0;
    auto flush = [&]() -> bool {
        if (logical.isEmpty())
            return true;
        const Property p = parseLine(logical, logicalLine);
        logical.clear();
        if (p.name == u"BEGIN" && p.rawBytes.trimmed().toUpper() == "VCARD") {
            if (card) {
                file.problem = texts::unendedCard;
                file.problemLine = card->line;
                return false;
            }
            card.emplace();
            card->line = p.line;
            sawCard = true;
        } else if (p.name == u"END" && p.rawBytes.trimmed().toUpper() == "VCARD") {
            if (card) {
                const PlannedRow row = card->finish();
                file.rows.append(row.line, row.values);
                card.reset();
            }
        } else if (card && !p.name.isEmpty()) {
            card->add(p);
        }
        return true;
    };
    bool qpContinues = false, logicalQp = false;
    qsizetype colonAt = -1;
    qsizetype consumed = 0;
    for (qsizetype i = 0; consumed <= body.size(); ++i) {
        qsizetype end = body.indexOf('\n', consumed);
        if (end < 0)
            end = body.size();
        QByteArray l(body.data() + consumed, end - consumed);
        consumed = end + 1;
        if (i % 4096 == 4095)
            reportProgress(progress, ImportStage::Checking, std::min(consumed, body.size()), body.size());
        if (l.endsWith('\r'))
            l.chop(1);
        const int lineNumber = int(i) + 1;
        if (l.size() > maxCsvField) {
            file.problem = texts::fieldTooLong;
            file.problemLine = lineNumber;
            return file;
        }
        if (qpContinues) {
            logical.chop(1); // the "=" of the soft line break
            logical += l;
        } else if (!l.isEmpty() && (l.front() == ' ' || l.front() == '\t') && !logical.isEmpty()) {
            logical += l.mid(1);
        } else {
            if (!flush())
                return file;
            logical = l;
            logicalLine = lineNumber;
            colonAt = -1;
            logicalQp = false;
        }
        // Whether the value is QUOTED-PRINTABLE is read from the name and parameters once, when
        // they are whole, not from the whole line again at every line of a long value.
        if (colonAt < 0 && (colonAt = logical.indexOf(':')) >= 0)
            logicalQp = logical.left(colonAt).toUpper().contains("QUOTED-PRINTABLE");
        qpContinues = logicalQp && logical.endsWith('=');
    }
    reportProgress(progress, ImportStage::Checking, body.size(), body.size());
    if (!flush())
        return file;
    if (!sawCard) {
        file.problem = texts::notVCard;
        return file;
    }
    if (card) {
        file.problem = texts::unendedCard;
        file.problemLine = card->line;
        file.rows.clear();
    }
    return file;
}

ImportPlan planVCardImport(Store& store, const QString& fileName, const QByteArray& bytes,
                           const ImportProgress& progress)
{
    VCardFile file = readVCards(bytes, progress);
    if (!file.ok()) {
        ImportPlan plan;
        plan.table = schema::Table::PhoneBook;
        plan.fileName = fileName;
        plan.problem = file.problem;
        plan.problemLine = file.problemLine;
        return plan;
    }
    return planRows(store, schema::Table::PhoneBook, fileName, std::move(file.rows), progress);
}

} // namespace exchange
