/*
 * Fills and reads the packed values. append adds bytes to one shared buffer and records where each
 * value ends. set overrides a value through the replacement map. Every read goes through bytesAt,
 * which looks in that map first.
 */
#include "store/TableValues.h"

QStringList TableValues::mid(qsizetype first, qsizetype count) const
{
    if (count < 0)
        count = size() - first;
    QStringList out;
    out.reserve(count);
    for (qsizetype i = first; i < first + count; ++i)
        out.append(at(i));
    return out;
}

void TableValues::append(QByteArrayView bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    m_starts.push_back(qsizetype(m_bytes.size()));
}

void TableValues::set(qsizetype i, const QString& text)
{
    // The packed bytes stay where they are, so the offsets of later values remain valid; bytesAt
    // returns these bytes instead.
    m_replaced.insert(i, text.toUtf8());
}

void TableValues::reserve(qsizetype values, qsizetype bytesEach)
{
    m_starts.reserve(std::size_t(values) + 1);
    m_bytes.reserve(std::size_t(values * bytesEach));
}

void TableValues::squeeze()
{
    m_starts.shrink_to_fit();
    m_bytes.shrink_to_fit();
}

bool TableValues::operator==(const TableValues& other) const
{
    // Goes through bytesAt, so replaced values compare by their new bytes.
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (bytesAt(i) != other.bytesAt(i))
            return false;
    }
    return true;
}
