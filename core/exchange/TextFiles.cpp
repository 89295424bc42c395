/*
 * Decides what encoding a file's bytes are in and turns them into UTF-8. censusOf walks the bytes
 * once, counting valid multi-byte UTF-8 characters, invalid sequences and control bytes, and
 * noting bytes the Windows-1255 table leaves undefined. Utf8Pieces judges from those counts
 * whether the file is UTF-8, Windows-1255 or unreadable, then hands its body out in pieces that
 * never split a character; textAsUtf8 takes the whole body as one piece.
 */
#include "core/exchange/TextFiles.h"

#include <QStringDecoder>

#include <algorithm>

namespace exchange
{

namespace
{

// The code page's characters for the bytes 0x80 to 0xFF; 0xFFFD where it defines none.
constexpr char16_t windows1255High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0xFFFD, 0x2039, 0xFFFD,
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0xFFFD, 0x203A, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x05B0,
    0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7, 0x05B8, 0x05B9, 0xFFFD, 0x05BB, 0x05BC, 0x05BD,
    0x05BE, 0x05BF, 0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3, 0x05F4, 0xFFFD, 0xFFFD,
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF, 0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4,
    0x05E5, 0x05E6, 0x05E7, 0x05E8, 0x05E9, 0x05EA, 0xFFFD, 0xFFFD, 0x200E, 0x200F, 0xFFFD,
};

// What one pass over the bytes finds.
struct ByteCensus {
    qsizetype multiByte = 0; // characters written in more than one byte of valid UTF-8
    qsizetype invalid = 0;   // byte sequences that are not UTF-8
    qsizetype controls = 0;  // control bytes a text has no use for
    bool nul = false;
    bool undefined1255 = false; // bytes Windows-1255 leaves undefined
};

// The length of the valid UTF-8 sequence at p (end excluded), or 0 when there is none.
int utf8SequenceAt(const unsigned char* p, const unsigned char* end)
{
    const unsigned char b = *p;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // Lead bytes C2..DF take 2 bytes, E0..EF 3 and F0..F4 4; C0, C1, F5 and above, and stray
    // continuation bytes begin no sequence.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // Only the first continuation byte has a narrower range: E0 80 80 is refused as overlong,
        // ED A0 80 as a surrogate.
        if (b == 0xE0)
            low = 0xA0; // no overlong forms
        else if (b == 0xED)
            high = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes counts as invalid.
    if (end - p < length)
        return 0;
    if (p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

ByteCensus censusOf(QByteArrayView bytes)
{
    ByteCensus census;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            // Tab, line feed, carriage return and form feed are allowed; other bytes below 0x20
            // count toward the binary test.
            if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C)
                ++census.controls;
            census.nul = census.nul || b == 0;
            ++p;
            continue;
        }
        if (windows1255High[b - 0x80] == 0xFFFD)
            census.undefined1255 = true;
        // A valid sequence's continuation bytes are checked against the table too; an invalid byte
        // advances one, so the bytes after it are judged in their own turn.
        if (const int length = utf8SequenceAt(p, end); length > 0) {
            ++census.multiByte;
            for (int i = 1; i < length; ++i) {
                if (windows1255High[p[i] - 0x80] == 0xFFFD)
                    census.undefined1255 = true;
            }
            p += length;
        } else {
            ++census.invalid;
            ++p;
        }
    }
    return census;
}

} // namespace

QString fromWindows1255(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the text's length is the byte count.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u < 0x80 ? char16_t(u) : windows1255High[u - 0x80]);
    }
    return text;
}

QString textOfUtf8(QByteArrayView bytes)
{
    // Stateless decodes each call on its own; ConvertInitialBom keeps a leading U+FEFF as a
    // character rather than dropping it, so a stored field comes back as it was; bad sequences
    // become U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

Utf8Pieces::Utf8Pieces(const QByteArray& bytes)
{
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = QByteArrayView(bytes).sliced(marked ? 3 : 0);
    if (body.trimmed().isEmpty()) {
        m_text.problem = texts::emptyFile;
        return;
    }
    const ByteCensus census = censusOf(body);
    // Binary on a NUL or when control bytes exceed one in twenty: a 1000-byte body with 51 of them
    // fails.
    if (census.nul || census.controls * 20 > body.size()) {
        m_text.problem = texts::binaryFile;
        return;
    }
    // UTF-8 when nothing is invalid, or at most one bad sequence per ten valid characters: 50
    // characters allow 5, not 6.
    const bool fewInvalid = census.invalid * 10 <= census.multiByte;
    if (census.invalid == 0 || (census.multiByte > 0 && fewInvalid)) {
        m_text.encoding = marked ? TextEncoding::Utf8WithMark : TextEncoding::Utf8;
        m_text.replaced = census.invalid; // each bad sequence becomes U+FFFD
        m_body = body;
        return;
    }
    // With a byte order mark, too many invalid sequences means broken UTF-8 rather than another
    // encoding.
    if (marked) {
        m_text.problem = texts::invalidUtf8;
        return;
    }
    // Unmarked, with valid characters at least as many as invalid ones (50 against 6), the file
    // looks mixed; fewer (2 against 40) points to Windows-1255.
    if (census.multiByte >= census.invalid) {
        m_text.problem = texts::mixedEncoding;
        return;
    }
    if (census.undefined1255) {
        m_text.problem = texts::unknownEncoding;
        return;
    }
    m_text.encoding = TextEncoding::Windows1255;
    m_body = body;
}

QByteArray Utf8Pieces::next(qsizetype about)
{
    const qsizetype start = m_done;
    // At least one byte, so each call advances.
    qsizetype end = std::min(m_body.size(), start + std::max<qsizetype>(about, 1));
    // One byte is one character here, so a piece may end anywhere.
    if (m_text.encoding == TextEncoding::Windows1255) {
        m_done = end;
        return fromWindows1255(m_body.sliced(start, end - start)).toUtf8();
    }
    // Not inside a character: a piece ends before a byte that begins one (or after the few
    // continuation bytes a character can have).
    for (int i = 0;
         i < 3 && end < m_body.size() && (static_cast<unsigned char>(m_body.at(end)) & 0xC0) == 0x80; ++i)
        ++end;
    m_done = end;
    const QByteArrayView piece = m_body.sliced(start, end - start);
    // With nothing replaced the bytes are handed back unconverted, sharing the body's storage;
    // otherwise decoding puts U+FFFD for each bad sequence before re-encoding.
    if (m_text.replaced == 0)
        return QByteArray::fromRawData(piece.data(), piece.size());
    return textOfUtf8(piece).toUtf8();
}

Utf8Text textAsUtf8(const QByteArray& bytes)
{
    Utf8Pieces pieces(bytes);
    Utf8Text result;
    result.problem = pieces.problem();
    if (!pieces.ok())
        return result;
    result.encoding = pieces.encoding();
    result.replaced = pieces.replaced();
    result.utf8 = pieces.next(pieces.body().size());
    return result;
}

QString encodingName(TextEncoding encoding)
{
    // Windows1255 falls out of the switch to the return after it.
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithMark:
        return QStringLiteral("UTF-8 (BOM)");
    case TextEncoding::Windows1255:
        break;
    }
    return QStringLiteral("Windows-1255");
}

QString fileMessage(const QString& fileName, const QString& text, int line)
{
    // The line is put in only when it is positive.
    if (line > 0)
        return QStringLiteral("%1 (שורה %2): %3").arg(fileName).arg(line).arg(text);
    return QStringLiteral("%1: %2").arg(fileName, text);
}

} // namespace exchange
