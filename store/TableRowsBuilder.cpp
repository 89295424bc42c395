#include "store/TableRowsBuilder.h"

#include <QUtf8StringView>

#include <algorithm>

namespace
{
constexpr int maxDistinct = 256;
constexpr int progressEvery = 256;

// Does the text read from these bytes give the same bytes back? Not for bytes that are not
// UTF-8, nor for a leading byte-order mark, which reading drops.
bool readsBackAlike(QByteArrayView bytes)
{
    return !bytes.startsWith("\xEF\xBB\xBF") && QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8();
}
} // namespace

TableRowsBuilder::TableRowsBuilder(schema::Table table, const ReadProgress& progress)
    : m_table(table), m_progress(progress), m_repeats(std::size_t(schema::fieldCount(table)))
{
    m_rows.fieldCount = schema::fieldCount(table);
}

void TableRowsBuilder::expect(qint64 records)
{
    const qint64 n = std::clamp<qint64>(records, 0, 1 << 20);
    m_rows.rowids.reserve(n);
    m_rows.values.reserve(n * m_rows.fieldCount);
}

void TableRowsBuilder::addField(QByteArrayView stored)
{
    QString v = QString::fromUtf8(stored);
    if (!readsBackAlike(stored))
        m_rows.storedBytes.insert(m_rows.values.size(), stored.toByteArray());
    Repeats& r = m_repeats[std::size_t(m_field)];
    if (r.active) {
        const auto it = r.seen.constFind(v);
        if (it != r.seen.cend())
            v = it.value();
        else if (r.seen.size() < maxDistinct)
            r.seen.insert(v, v);
        else
            r.active = false;
    }
    m_rows.values.append(std::move(v));
    ++m_field;
}

void TableRowsBuilder::endRecord()
{
    m_field = 0;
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
