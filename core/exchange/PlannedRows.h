#pragma once
// The rows of an import plan, held compactly so that a plan of a million rows costs about what
// its file does: the records' fields as UTF-8 in blocks of storage, and for each row its line,
// verdict and reason as numbers. A row is made whole (PlannedRow) only when it is asked for,
// as the preview's grid asks for the rows it shows.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <iterator>

namespace exchange
{

enum class Verdict { Add, Skip, Error };

struct PlannedRow {
    int line = 0;       // the line of the file the row begins on
    QStringList values; // the record it would become, in schema order
    Verdict verdict = Verdict::Add;
    QString reason; // empty for an add
};

class PlannedRows
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = PlannedRow;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = PlannedRow;
        const_iterator() = default;
        const_iterator(const PlannedRows* rows, qsizetype at) : m_rows(rows), m_at(at) {}
        PlannedRow operator*() const { return m_rows->at(m_at); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        const PlannedRows* m_rows = nullptr;
        qsizetype m_at = 0;
    };

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    PlannedRow at(qsizetype i) const;
    PlannedRow front() const { return at(0); }
    PlannedRow back() const { return at(size() - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    int line(qsizetype i) const { return m_rows.at(i).line; }
    Verdict verdict(qsizetype i) const { return Verdict(m_rows.at(i).verdict); }
    QString reason(qsizetype i) const;
    QStringList values(qsizetype i) const;

    // Appends a row judged add; its verdict is set with setVerdict.
    void append(int line, const QStringList& values);
    void append(const PlannedRow& row);
    // The verdict of row i and its reason, a text with %1 for reasonLine when reasonLine > 0
    // (the few distinct reasons are each held once).
    void setVerdict(qsizetype i, Verdict verdict, const QString& reason = {}, int reasonLine = 0);
    void clear();

private:
    struct Row {
        quint32 block = 0;  // where its fields are: m_blocks[block] from offset on,
        quint32 offset = 0; // each as its length in bytes (7 bits a byte) and its UTF-8
        qint32 line = 0;
        qint32 reasonLine = 0;
        quint16 reason = 0; // into m_reasons; 0: none
        quint16 fields = 0;
        quint8 verdict = 0;
    };
    QList<QByteArray> m_blocks;
    QList<Row> m_rows;
    QStringList m_reasons{QString()};
    QHash<QString, quint16> m_reasonIndex;
};

} // namespace exchange
