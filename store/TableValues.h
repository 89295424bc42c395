#pragma once
// The field values of a table as read, in order: each value kept as the bytes the store gave
// (UTF-8), all of them in one buffer, and made into text only when asked for. A list of
// 100,000 records is then a few allocations rather than one per field, and reading it costs
// little more than copying its bytes; the few cells a window shows are converted as they are
// drawn.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TableValues
{
public:
    qsizetype size() const { return qsizetype(m_starts.size()) - 1; }
    bool isEmpty() const { return size() == 0; }

    // The value's text, read from its bytes as UTF-8.
    QString at(qsizetype i) const { return QString::fromUtf8(bytesAt(i)); }
    // As at(), or empty outside the values.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    // The value's bytes, valid until the values are changed.
    QByteArrayView bytesAt(qsizetype i) const
    {
        if (!m_replaced.isEmpty()) {
            const auto it = m_replaced.constFind(i);
            if (it != m_replaced.cend())
                return *it;
        }
        const auto at = std::size_t(i);
        return QByteArrayView(m_bytes.data() + m_starts[at], m_starts[at + 1] - m_starts[at]);
    }
    // The texts of count values from first (of every value from first when count is -1).
    QStringList mid(qsizetype first, qsizetype count = -1) const;
    QStringList toList() const { return mid(0, size()); }

    void append(QByteArrayView bytes);
    void append(const QString& text) { append(QByteArrayView(text.toUtf8())); }
    // The value at i becomes text (kept as its UTF-8).
    void set(qsizetype i, const QString& text);
    // Room for this many values of about bytesEach bytes.
    void reserve(qsizetype values, qsizetype bytesEach);
    // Gives back room reserved beyond what was appended.
    void squeeze();

    // Equal when every value has the same bytes.
    bool operator==(const TableValues& other) const;

private:
    std::vector<char> m_bytes;
    std::vector<qsizetype> m_starts{0};      // value i is m_bytes[m_starts[i], m_starts[i + 1])
    QHash<qsizetype, QByteArray> m_replaced; // values set after the read, by index
};
