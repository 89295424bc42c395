#pragma once
// Searching a list as the user types: a row is shown when any of its searched fields contains
// the typed text anywhere, compared as every search of the program compares (SearchText.h).
// A field that holds a telephone number also answers a query written like a number by its
// digits alone: "0541234" finds "054-1234567", "455" finds extension 0455.
//
// The fields are folded once, when the rows are set, into one long text; a keystroke then
// looks for the query in that text and marks the rows the hits fall in, without going
// through the rows one by one.

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

namespace listsearch
{

enum class FieldKind {
    Text,
    Number, // a telephone or extension number: also searched by its digits
};

// What the user typed, folded once.
class Query
{
public:
    Query() = default;
    explicit Query(QStringView typed);

    // True for a query that every row matches: nothing but spaces and marks was typed.
    bool matchesAll() const { return m_text.isEmpty(); }
    const QString& text() const { return m_text; }     // folded, without spaces around it
    const QString& digits() const { return m_digits; } // empty unless written like a number

private:
    QString m_text;
    QString m_digits;
};

class RowIndex
{
public:
    // The kinds of the searched fields, in the order each row gives them.
    explicit RowIndex(QList<FieldKind> fields);

    void clear();
    // Appends one row; fields holds the searched fields in the order of the kinds.
    void append(const QList<QString>& fields);
    int rowCount() const { return int(m_textStart.size()) - 1; }

    bool matches(int row, const Query& query) const;
    // For every row, whether it matches: one entry per row, in row order.
    std::vector<char> matchingRows(const Query& query) const;

private:
    static void markHits(const QString& haystack, const std::vector<qsizetype>& starts, const QString& needle,
                         std::vector<char>& marks);

    QList<FieldKind> m_fields;
    // The folded fields of all rows one after another, each followed by a separator that no
    // query holds; row r's fields start at m_textStart[r].
    QString m_text;
    std::vector<qsizetype> m_textStart{0};
    // The same for the digits of the number fields.
    QString m_digits;
    std::vector<qsizetype> m_digitStart{0};
};

} // namespace listsearch
