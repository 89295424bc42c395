/*
 * Packs each appended row's fields into large byte blocks, each field as a length prefix followed
 * by its UTF-8, and keeps per row only a small Row record. append stores a row and setVerdict
 * marks it later; at and values decode the bytes back into strings on every call. Reasons are held
 * once each in m_reasons, found through m_reasonIndex, with index 0 meaning no reason.
 */
#include "core/exchange/PlannedRows.h"

#include "core/exchange/TextFiles.h"

#include <QStringEncoder>

namespace exchange
{

namespace
{

// Fields are stored in blocks of this size (a longer row gets a block of its own), so that a
// growing plan is never copied whole to make room.
constexpr qsizetype blockSize = 1 << 20;
// The most bytes a length takes (7 bits a byte).
constexpr qsizetype maxLengthBytes = 5;

// Writes the length seven bits at a time, lowest first, with the top bit set on every byte but the
// last: 300 becomes 0xAC then 0x02.
void appendLength(char*& out, quint32 length)
{
    while (length >= 0x80) {
        *out++ = char(0x80 | (length & 0x7F));
        length >>= 7;
    }
    *out++ = char(length);
}

quint32 readLength(const char*& in)
{
    quint32 length = 0;
    // Reverses appendLength: 0xAC adds 44, then 0x02 adds 2 shifted by 7, giving 300 and stopping
    // at the byte below 0x80.
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*in++);
        length |= quint32(b & 0x7F) << shift;
        if (b < 0x80)
            return length;
    }
}

} // namespace

PlannedRow PlannedRows::at(qsizetype i) const
{
    return {line(i), values(i), verdict(i), reason(i)};
}

QString PlannedRows::reason(qsizetype i) const
{
    const Row& row = m_rows.at(i);
    const QString& text = m_reasons.at(row.reason);
    // The shared reason text gets its %1 filled here, so one stored text serves rows with
    // different lines.
    return row.reasonLine > 0 ? text.arg(row.reasonLine) : text;
}

QStringList PlannedRows::values(qsizetype i) const
{
    const Row& row = m_rows.at(i);
    const char* in = m_blocks.at(row.block).constData() + row.offset;
    QStringList values;
    values.reserve(row.fields);
    for (int f = 0; f < row.fields; ++f) {
        const quint32 length = readLength(in);
        values.append(textOfUtf8(QByteArrayView(in, length)));
        in += length;
    }
    return values;
}

void PlannedRows::append(int line, const QStringList& values)
{
    qsizetype room = 0;
    for (const QString& v : values)
        room += maxLengthBytes + 3 * v.size();
    if (m_blocks.isEmpty() || m_blocks.last().capacity() - m_blocks.last().size() < room) {
        m_blocks.append(QByteArray());
        m_blocks.last().reserve(std::max(blockSize, room));
    }
    QByteArray& block = m_blocks.last();
    Row row;
    row.block = quint32(m_blocks.size() - 1);
    row.offset = quint32(block.size());
    row.line = line;
    row.fields = quint16(values.size());
    // Written straight into the block's reserved room: no copy of a field on the way.
    const qsizetype start = block.size();
    block.resize(start + room);
    char* out = block.data() + start;
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (const QString& v : values) {
        char buffer[maxLengthBytes];
        // The text is encoded past room for the longest length, then moved back over the length
        // bytes it did not need; the ranges overlap, hence memmove: "abc" is written at out+5 and
        // moved to out+1.
        char* text = out + maxLengthBytes;
        char* end = utf8.appendToBuffer(text, v);
        char* lengthEnd = buffer;
        appendLength(lengthEnd, quint32(end - text));
        const qsizetype lengthBytes = lengthEnd - buffer;
        memcpy(out, buffer, size_t(lengthBytes));
        memmove(out + lengthBytes, text, size_t(end - text));
        out += lengthBytes + (end - text);
    }
    // Gives back the unused part of the worst-case room, so the next row starts right after this
    // one.
    block.truncate(out - block.constData());
    m_rows.append(row);
}

void PlannedRows::append(const PlannedRow& row)
{
    append(row.line, row.values);
    // The copied reason already has any line filled in, so it is stored with reasonLine 0.
    setVerdict(size() - 1, row.verdict, row.reason);
}

void PlannedRows::setVerdict(qsizetype i, Verdict verdict, const QString& reason, int reasonLine)
{
    Row& row = m_rows[i];
    row.verdict = quint8(verdict);
    row.reasonLine = reasonLine;
    if (reason.isEmpty()) {
        row.reason = 0;
        return;
    }
    auto known = m_reasonIndex.constFind(reason);
    if (known == m_reasonIndex.cend()) {
        m_reasons.append(reason);
        known = m_reasonIndex.insert(reason, quint16(m_reasons.size() - 1));
    }
    row.reason = known.value();
}

void PlannedRows::clear()
{
    *this = PlannedRows();
}

} // namespace exchange
