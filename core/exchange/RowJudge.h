#pragma once
// The verdicts of an import's rows, given one by one as they are read. Directory: a number
// already in the list or earlier in the file is skipped; an empty field, a number not of ASCII
// digits or a text over the limits is an error. Phone book: an entry without a name is an
// error, one equal in every field to an entry of the book or earlier in the file is skipped;
// long texts are kept whole. What it remembers of the rows before is a number or a hash for
// each, not their text.

#include "core/exchange/PlannedRows.h"
#include "store/Store.h"

#include <QHash>
#include <QSet>

namespace exchange
{

// The records a table holds, to ask whether one equal in every field is among them (found by
// a hash of the fields, compared whole only when two hashes meet).
class StoredRecords
{
public:
    explicit StoredRecords(TableRows rows = {});
    bool contains(const QStringList& values) const;

private:
    TableRows m_rows;
    QMultiHash<size_t, qsizetype> m_byHash;
};

// The numbers of the directory's records.
QSet<QString> numbersOf(const TableRows& rows);

class RowJudge
{
public:
    // current: the records the table holds now. refuseReplaced: rows holding U+FFFD (bytes of
    // a UTF-8 file that were not UTF-8) are refused, as what they would store is not what the
    // file meant.
    RowJudge(schema::Table table, TableRows current, bool refuseReplaced = false);

    // Appends the row to rows with its verdict.
    void add(PlannedRows& rows, int line, QStringList values);
    // Gives row at of rows its verdict, the rows before it having theirs (a record of the
    // directory holding each of its fields).
    void judge(PlannedRows& rows, qsizetype at);

private:
    void judgeValues(PlannedRows& rows, qsizetype at, const QStringList& values);
    void judgeEntry(PlannedRows& rows, qsizetype at, const QStringList& values);
    void judgeRecord(PlannedRows& rows, qsizetype at, const QStringList& values);

    schema::Table m_table;
    bool m_refuseReplaced;
    // Phone book: the book's entries, and the file's entries so far by the hash of their
    // fields (a second file entry with a hash already taken, rare, goes to the overflow).
    StoredRecords m_inBook;
    QHash<size_t, qsizetype> m_inFile;
    QMultiHash<size_t, qsizetype> m_inFileOverflow;
    // Directory: the numbers in the list, and those of the file so far with their lines.
    QSet<QString> m_inList;
    QHash<quint64, int> m_numbersInFile;
};

} // namespace exchange
