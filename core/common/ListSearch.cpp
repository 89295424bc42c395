#include "core/common/ListSearch.h"

#include "core/common/SearchText.h"

#include <algorithm>

namespace listsearch
{

namespace
{
// Ends every field in the joined texts. A non-character: no typed or stored text holds it
// once queries are cleaned of it, so no hit runs from one field into the next.
constexpr char16_t fieldEnd = 0xFFFF;

// Stored texts are decomposed as the queries are, so that a point written as part of its
// letter is left out on both sides.
QString decomposed(const QString& text)
{
    for (const QChar c : text) {
        // ASCII, the Hebrew block and general punctuation have nothing to decompose; Latin
        // letters with accents and the Hebrew presentation forms (a letter with its point as
        // one character) do.
        const char16_t u = c.unicode();
        if (u >= 0x00C0 && !(u >= 0x0590 && u <= 0x05FF) && !(u >= 0x2000 && u <= 0x206F))
            return text.normalized(QString::NormalizationForm_D);
    }
    return text;
}
} // namespace

Query::Query(QStringView typed)
{
    m_text = searchtext::foldQuery(typed).trimmed();
    m_text.remove(QChar(fieldEnd));
    m_digits = searchtext::numberDigitsOf(typed);
}

RowIndex::RowIndex(QList<FieldKind> fields) : m_fields(std::move(fields)) {}

void RowIndex::clear()
{
    m_text.clear();
    m_textStart.assign(1, 0);
    m_digits.clear();
    m_digitStart.assign(1, 0);
}

void RowIndex::append(const QList<QString>& fields)
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const QString field = i < fields.size() ? fields.at(i) : QString();
        m_text += searchtext::fold(decomposed(field));
        m_text += QChar(fieldEnd);
        if (m_fields.at(i) == FieldKind::Number) {
            m_digits += searchtext::digitsOf(field);
            m_digits += QChar(fieldEnd);
        }
    }
    m_textStart.push_back(m_text.size());
    m_digitStart.push_back(m_digits.size());
}

bool RowIndex::matches(int row, const Query& query) const
{
    if (row < 0 || row >= rowCount())
        return false;
    if (query.matchesAll())
        return true;
    auto within = [row](const QString& haystack, const std::vector<qsizetype>& starts,
                        const QString& needle) {
        const qsizetype begin = starts[std::size_t(row)];
        const qsizetype end = starts[std::size_t(row) + 1];
        return !needle.isEmpty() && QStringView(haystack).mid(begin, end - begin).contains(needle);
    };
    return within(m_text, m_textStart, query.text()) || within(m_digits, m_digitStart, query.digits());
}

std::vector<char> RowIndex::matchingRows(const Query& query) const
{
    std::vector<char> marks(std::size_t(rowCount()), query.matchesAll() ? 1 : 0);
    if (query.matchesAll())
        return marks;
    markHits(m_text, m_textStart, query.text(), marks);
    if (!query.digits().isEmpty())
        markHits(m_digits, m_digitStart, query.digits(), marks);
    return marks;
}

void RowIndex::markHits(const QString& haystack, const std::vector<qsizetype>& starts, const QString& needle,
                        std::vector<char>& marks)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            return;
        // The row the hit falls in; the search goes on from the next row.
        const auto next = std::upper_bound(starts.begin(), starts.end(), at);
        const auto row = std::size_t(next - starts.begin()) - 1;
        marks[row] = 1;
        from = *next;
    }
}

} // namespace listsearch
