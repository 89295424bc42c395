/*
 * Judges import rows as they are appended to a PlannedRows, setting each row's verdict right after
 * it is stored. Phone-book rows are matched whole against the book's entries and the file's
 * earlier rows, found by a hash of their fields and confirmed by comparing values. Directory rows
 * pass the record checks and length limits, then their number is looked up among the list's
 * numbers and those earlier in the file. A last test can turn any row holding U+FFFD into an
 * error.
 */
#include "core/exchange/RowJudge.h"

#include "core/directory/RecordChecks.h"
#include "core/exchange/ImportPlan.h"

#include <algorithm>

namespace exchange
{

namespace
{

// A number of at most numberLimit ASCII digits as a key of its own: a 1 before the digits
// keeps "01" and "1" apart.
quint64 numberKey(const QString& digits)
{
    // Example: "01" gives 1, 10, 101 while "1" gives 11; called only after the checks before it in
    // judgeRecord have passed.
    quint64 key = 1;
    for (const QChar c : digits)
        key = key * 10 + quint64(c.unicode() - u'0');
    return key;
}

} // namespace

StoredRecords::StoredRecords(TableRows rows) : m_rows(std::move(rows))
{
    const qsizetype count = m_rows.rowids.size();
    m_byHash.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // Field by field, as a file's row is hashed below, without a list made for the record.
        size_t hash = 0;
        // values is flat, fieldCount strings per record, so record i spans i*fieldCount up to the
        // next record's start.
        for (qsizetype f = i * m_rows.fieldCount; f < (i + 1) * m_rows.fieldCount; ++f)
            hash = qHash(m_rows.values.at(f), hash);
        m_byHash.insert(hash, i);
    }
}

bool StoredRecords::contains(const QStringList& values) const
{
    size_t hash = 0;
    for (const QString& value : values)
        hash = qHash(value, hash);
    // Every entry under an equal key is compared field by field; a list of another length never
    // equals the slice.
    for (auto it = m_byHash.constFind(hash); it != m_byHash.cend() && it.key() == hash; ++it) {
        if (m_rows.values.mid(it.value() * m_rows.fieldCount, m_rows.fieldCount) == values)
            return true;
    }
    return false;
}

QSet<QString> numbersOf(const TableRows& rows)
{
    QSet<QString> numbers;
    numbers.reserve(rows.rowids.size());
    for (qsizetype i = 0; i < rows.rowids.size(); ++i)
        numbers.insert(rows.values.at(i * rows.fieldCount + schema::directory::Number));
    return numbers;
}

RowJudge::RowJudge(schema::Table table, TableRows current, bool refuseReplaced)
    : m_table(table), m_refuseReplaced(refuseReplaced)
{
    if (m_table == schema::Table::PhoneBook) {
        m_inBook = StoredRecords(std::move(current));
        return;
    }
    m_inList = numbersOf(current);
}

void RowJudge::add(PlannedRows& rows, int line, QStringList values)
{
    // Directory rows are cut or padded with empty strings to the table's fields, so judgeRecord
    // can index each field; phone-book rows keep the fields they were read with.
    if (m_table != schema::Table::PhoneBook)
        values.resize(schema::fieldCount(m_table));
    // Appended first so the row has an index for setVerdict and for later duplicates to point back
    // to.
    rows.append(line, values);
    judgeValues(rows, rows.size() - 1, values);
}

void RowJudge::judge(PlannedRows& rows, qsizetype at)
{
    QStringList values = rows.values(at);
    if (m_table != schema::Table::PhoneBook)
        values.resize(schema::fieldCount(m_table));
    judgeValues(rows, at, values);
}

void RowJudge::judgeValues(PlannedRows& rows, qsizetype at, const QStringList& values)
{
    if (m_table == schema::Table::PhoneBook)
        judgeEntry(rows, at, values);
    else
        judgeRecord(rows, at, values);
    // Runs after the table's own verdict, so it replaces a skip or another error with this one.
    if (m_refuseReplaced && std::any_of(values.cbegin(), values.cend(), [](const QString& v) {
            return v.contains(QChar::ReplacementCharacter);
        }))
        rows.setVerdict(at, Verdict::Error, texts::replacedInRow);
}

void RowJudge::judgeEntry(PlannedRows& rows, qsizetype at, const QStringList& values)
{
    if (isBlank(values.value(schema::phonebook::Name))) {
        rows.setVerdict(at, Verdict::Error, texts::noEntryName);
        return;
    }
    if (m_inBook.contains(values)) {
        rows.setVerdict(at, Verdict::Skip, texts::entryInBook);
        return;
    }
    const size_t hash = qHashRange(values.cbegin(), values.cend());
    const auto earlier = m_inFile.constFind(hash);
    // The first row of a hash goes to m_inFile, an unequal later one to the overflow; an equal one
    // is skipped and stored nowhere.
    if (earlier == m_inFile.cend()) {
        m_inFile.insert(hash, at);
        return;
    }
    // The earlier rows of this hash hold different entries: at most one equals this one.
    QList<qsizetype> candidates{earlier.value()};
    for (auto it = m_inFileOverflow.constFind(hash); it != m_inFileOverflow.cend() && it.key() == hash; ++it)
        candidates.append(it.value());
    for (const qsizetype other : candidates) {
        if (rows.values(other) == values) {
            rows.setVerdict(at, Verdict::Skip, texts::entryTwiceInFile, rows.line(other));
            return;
        }
    }
    m_inFileOverflow.insert(hash, at);
}

void RowJudge::judgeRecord(PlannedRows& rows, qsizetype at, const QStringList& values)
{
    const QString& number = values.at(schema::directory::Number);
    const QString& name = values.at(schema::directory::Name);
    const QString& group = values.at(schema::directory::Group);
    // The predicate answers false for every text; numbers already in the list or file are judged
    // by the branches below.
    const auto never = [](const QString&) { return false; };
    const CheckResult check = checkAddRecord(number, name, group, never);
    // Errors come before skips, and an error row's number is not remembered, so a later valid row
    // with that number is added.
    if (!check.passed())
        rows.setVerdict(at, Verdict::Error, check.message);
    else if (number.size() > numberLimit)
        rows.setVerdict(at, Verdict::Error, texts::numberTooLong);
    else if (name.size() > nameLimit)
        rows.setVerdict(at, Verdict::Error, texts::nameTooLong);
    else if (group.size() > groupLimit)
        rows.setVerdict(at, Verdict::Error, texts::groupTooLong);
    else if (m_inList.contains(number))
        rows.setVerdict(at, Verdict::Skip, texts::numberInList);
    else if (const auto seen = m_numbersInFile.constFind(numberKey(number)); seen != m_numbersInFile.cend())
        rows.setVerdict(at, Verdict::Skip, texts::numberTwiceInFile, seen.value());
    else
        m_numbersInFile.insert(numberKey(number), rows.line(at));
}

} // namespace exchange
