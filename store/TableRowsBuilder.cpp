#include "store/TableRowsBuilder.h"

#include <QUtf8StringView>

#include <algorithm>

namespace
{
// The bytes of a field, about, to reserve room for a long table at once.
constexpr qsizetype bytesPerField = 16;
constexpr int progressEvery = 256;

// Are the bytes ASCII and two-byte UTF-8 sequences only (Latin, Hebrew, Arabic, ...)? Those
// always read back alike; false says nothing about other bytes.
bool asciiOrTwoByteUtf8(const unsigned char* b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (b[i] < 0x80)
            continue;
        if (b[i] < 0xC2 || b[i] > 0xDF || i + 1 == n || (b[i + 1] & 0xC0) != 0x80)
            return false;
        ++i;
    }
    return true;
}

// Does the text read from these bytes give the same bytes back? Not for bytes that are not
// UTF-8, nor for a leading byte-order mark, which reading drops.
bool readsBackAlike(QByteArrayView bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return false;
    // The usual texts are told at once; the rest by the full check.
    return asciiOrTwoByteUtf8(b, bytes.size()) || QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8();
}
} // namespace

TableRowsBuilder::TableRowsBuilder(schema::Table table, const ReadProgress& progress)
    : m_table(table), m_progress(progress)
{
    m_rows.fieldCount = schema::fieldCount(table);
}

void TableRowsBuilder::expect(qint64 records)
{
    const qint64 n = std::clamp<qint64>(records, 0, 1 << 20);
    m_rows.rowids.reserve(n);
    m_rows.values.reserve(n * m_rows.fieldCount, bytesPerField);
}

void TableRowsBuilder::addField(QByteArrayView stored)
{
    if (!readsBackAlike(stored))
        m_rows.storedBytes.insert(m_rows.values.size(), stored.toByteArray());
    m_rows.values.append(stored);
}

void TableRowsBuilder::endRecord()
{
    if (m_progress && ++m_sinceProgress == progressEvery) {
        m_sinceProgress = 0;
        if (!m_progress())
            throw StoreError(
                QStringLiteral("The read of %1 was interrupted.").arg(schema::tableName(m_table)));
    }
}

TableRows TableRowsBuilder::take()
{
    // Far fewer records than expected (many were deleted): give the spare room back.
    if (m_rows.rowids.capacity() > 2 * m_rows.rowids.size() + 1024) {
        m_rows.rowids.squeeze();
        m_rows.values.squeeze();
    }
    return std::move(m_rows);
}
