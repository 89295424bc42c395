/*
 * Loads a whole table into memory at construction, so positions are indices and the record count
 * is exact. The rowids go in one list and all field values go row by row in another, and reads
 * (field, record, recordAt) serve from that copy. Every write opens a WriteTransaction, binds
 * values as parameters and commits. update and deleteCurrent find their target by rowid plus every
 * field value read, so a record changed or removed by another program makes them throw
 * RecordChangedError with nothing written. A successful update refreshes the stored copy, and a
 * delete marks that position's rowid as -1.
 */
#include "directory/store/Cursor.h"

#include "directory/store/Statement.h"

#include <QHash>

#include <algorithm>
#include <sqlcipher/sqlite3.h>
#include <vector>

// Message carried by the RecordChangedError that update and deleteCurrent throw when their
// statement reaches anything but exactly one record.
QString recordChangedText()
{
    return QStringLiteral("הרשימה השתנתה בינתיים על ידי תוכנה אחרת. הנתון לא נשמר והרשימה תוצג מחדש.");
}

// Fixed list that the constructor checks table names against and that Database::open checks the
// file against; only these names are ever put into SQL.
const QStringList& Cursor::tableNames()
{
    static const QStringList names{QStringLiteral("stations"), QStringLiteral("lines"),
                                   QStringLiteral("my_phone")};
    return names;
}

// Any table other than my_phone, that is stations or lines, has the same three fields, matching
// the tables Database::createEmpty makes.
QStringList Cursor::fieldsOf(const QString& table)
{
    if (table == QLatin1String("my_phone"))
        return {QStringLiteral("name"),    QStringLiteral("phone1"), QStringLiteral("phone2"),
                QStringLiteral("address"), QStringLiteral("email"),  QStringLiteral("note")};
    return {QStringLiteral("data_number"), QStringLiteral("data_name"), QStringLiteral("data_group")};
}

Cursor::Cursor(Database& db, const QString& table) : Cursor(db, table, {}) {}

Cursor::Cursor(Database& db, const QString& table, const std::function<bool()>& progress)
    : m_db(db), m_table(table)
{
    // Unknown names are refused before any SQL is built.
    if (!tableNames().contains(table))
        throw StoreError(QStringLiteral("no such table: %1").arg(table));
    // The file's own field names, in stored order: the phone book addresses its fields by position.
    m_fields = db.fieldNames(table);
    if (m_fields.isEmpty())
        throw StoreError(QStringLiteral("no such table: %1").arg(table));
    read(progress);
}

void Cursor::read(const std::function<bool()>& progress)
{
    {
        // The largest rowid is found at once and is the record count unless records were
        // deleted: room for that many saves growing the lists step by step on a long table.
        Statement last(m_db, QStringLiteral("SELECT max(rowid) FROM %1").arg(quoteIdentifier(m_table)));
        // On an empty table max(rowid) is NULL, which reads as 0, so nothing is reserved. The
        // guess is capped at 1 << 20 (1048576) rowids. With max rowid 500 and 3 fields it reserves
        // 500 rowids and 1500 values.
        if (last.step()) {
            const qint64 expected = std::min<qint64>(last.integer(0), 1 << 20);
            m_rowids.reserve(expected);
            m_values.reserve(expected * m_fields.size());
        }
    }
    QStringList cols;
    for (const QString& f : m_fields)
        cols << quoteIdentifier(f);
    // Ordering by rowid keeps positions stable between reads, so position p is the p-th surviving
    // record.
    Statement st(m_db, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                           .arg(cols.join(QLatin1Char(',')), quoteIdentifier(m_table)));
    const int n = int(m_fields.size());
    // A field with few distinct values (a department) keeps one copy of each value; a field
    // that shows many distinct values early (names, numbers) is left alone after that.
    struct Repeats {
        QHash<QString, QString> seen;
        bool active = true;
    };
    constexpr int maxDistinct = 256;
    // One repeat table per field, indexed like m_fields.
    std::vector<Repeats> repeats(n);
    constexpr int progressEvery = 256;
    int sinceProgress = 0;
    // Column 0 is the rowid; field i is in column i + 1.
    while (st.step()) {
        m_rowids.append(st.integer(0));
        for (int i = 0; i < n; ++i) {
            QString v = st.text(i + 1);
            Repeats& r = repeats[i];
            // A value already seen is replaced by the stored copy, so equal strings share one
            // buffer through Qt's implicit sharing. The 257th distinct value switches that field
            // off for the rest of the read, while the 256 copies already kept stay in the hash
            // until the read ends.
            if (r.active) {
                const auto it = r.seen.constFind(v);
                if (it != r.seen.cend())
                    v = it.value();
                else if (r.seen.size() < maxDistinct)
                    r.seen.insert(v, v);
                else
                    r.active = false;
            }
            m_values.append(std::move(v));
        }
        // Progress runs once per 256 records, never before the first 256 are read. Throwing out of
        // the loop finalises st and leaves the cursor unbuilt, so the caller never gets a
        // half-read table.
        if (progress && ++sinceProgress == progressEvery) {
            sinceProgress = 0;
            if (!progress())
                throw StoreError(QStringLiteral("The read of %1 was interrupted.").arg(m_table));
        }
    }
    // Far fewer records than rowids (many were deleted): give the spare room back.
    if (m_rowids.capacity() > 2 * m_rowids.size() + 1024) {
        // Example: 100000 slots reserved for a table of 20000 records gives 100000 > 41024, so
        // both lists shrink to their sizes.
        m_rowids.squeeze();
        m_values.squeeze();
    }
}

void Cursor::requireRecord() const
{
    if (!atRecord())
        throw StoreError(QStringLiteral("No current record."));
}

QString Cursor::field(int index) const
{
    requireRecord();
    // A name that is not among the fields reaches here as -1 from indexOf and is refused the same
    // way.
    if (index < 0 || index >= m_fields.size())
        throw StoreError(QStringLiteral("Item not found in this collection."));
    return fieldAt(m_pos, index);
}

QString Cursor::field(const QString& name) const
{
    return field(int(m_fields.indexOf(name)));
}

QStringList Cursor::recordAt(int position) const
{
    const int n = int(m_fields.size());
    // No range check here: callers pass positions they already checked, or the current one after
    // requireRecord. Position 2 with 3 fields takes values 6 to 8.
    return QStringList(m_values.begin() + position * n, m_values.begin() + (position + 1) * n);
}

QStringList Cursor::record() const
{
    requireRecord();
    return recordAt(m_pos);
}

// "rowid = ? AND field1 = ? AND ..." over every field, values compared as text.
QString Cursor::identityClause() const
{
    // The rowid marker comes first, then one marker per field in m_fields order, and callers bind
    // in that order. IFNULL makes a NULL field compare as the empty text, which is what
    // Statement::text returned for it at the read.
    QString clause = QStringLiteral("rowid = ?");
    for (const QString& f : m_fields)
        clause += QStringLiteral(" AND IFNULL(CAST(%1 AS TEXT), '') = ?").arg(quoteIdentifier(f));
    return clause;
}

bool Cursor::stillMatches(int position) const
{
    if (position < 0 || position >= recordCount())
        return false;
    Statement st(
        m_db,
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdentifier(m_table), identityClause()));
    // Parameter 1 is the rowid and parameters 2 onward are the values read. Since rowid is unique
    // the count is 0 or 1; a position whose record was deleted here holds rowid -1 and counts 0.
    int p = 1;
    st.bind(p++, m_rowids.at(position));
    for (const QString& v : recordAt(position))
        st.bind(p++, v);
    return st.step() && st.integer(0) == 1;
}

QString Cursor::insertSql() const
{
    QStringList cols, marks;
    for (const QString& f : m_fields) {
        cols << quoteIdentifier(f);
        marks << QStringLiteral("?");
    }
    // With three fields this builds INSERT INTO "t" ("a","b","c") VALUES (?,?,?), with the values
    // bound in m_fields order.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Compares the stored value's text form with the given text, character for character.
QString Cursor::textEqualsSql(int fieldIndex) const
{
    // A NULL field casts to NULL and never equals the bound text, so a search for the empty text
    // does not find NULL fields.
    return QStringLiteral("SELECT count(*) FROM %1 WHERE CAST(%2 AS TEXT) = ?")
        .arg(quoteIdentifier(m_table), quoteIdentifier(m_fields.at(fieldIndex)));
}

void Cursor::insertRecord(const QStringList& values)
{
    Statement st(m_db, insertSql());
    // Missing values are bound as empty text, not NULL; values beyond the field count are ignored.
    for (int i = 0; i < m_fields.size(); ++i)
        st.bind(i + 1, i < values.size() ? values.at(i) : QString(QLatin1String("")));
    // An insert yields no row, so step returns false on success and throws on failure, leaving the
    // caller's transaction to roll back.
    st.step();
}

void Cursor::addNew(const QStringList& values)
{
    // If the insert throws, the transaction rolls back in its destructor.
    WriteTransaction tx(m_db);
    insertRecord(values);
    tx.commit();
}

bool Cursor::addNewUnique(const QStringList& values, int keyField)
{
    if (keyField < 0 || keyField >= m_fields.size())
        throw StoreError(QStringLiteral("Item not found in this collection."));
    const QString key = keyField < values.size() ? values.at(keyField) : QString(QLatin1String(""));
    // BEGIN IMMEDIATE takes the write lock before the check, so no other writer can add the same
    // key between the count and the insert.
    WriteTransaction tx(m_db);
    {
        Statement check(m_db, textEqualsSql(keyField));
        check.bind(1, key);
        if (check.step() && check.integer(0) > 0)
            return false; // the transaction rolls back: nothing written
    }
    insertRecord(values);
    tx.commit();
    return true;
}

bool Cursor::fileHasText(int fieldIndex, const QString& text) const
{
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        throw StoreError(QStringLiteral("Item not found in this collection."));
    Statement st(m_db, textEqualsSql(fieldIndex));
    st.bind(1, text);
    return st.step() && st.integer(0) > 0;
}

RecordIdentity Cursor::identityAt(int position) const
{
    // A deleted record keeps its place and values but its rowid is -1, so it reports invalid just
    // like a position outside the list.
    if (position < 0 || position >= recordCount() || m_rowids.at(position) < 0)
        return {};
    return {m_rowids.at(position), recordAt(position)};
}

void Cursor::update(const QStringList& names, const QStringList& values)
{
    requireRecord();
    QStringList sets;
    // Every name is checked before the transaction starts, so an unknown name throws with nothing
    // begun.
    for (const QString& name : names) {
        if (!m_fields.contains(name))
            throw StoreError(QStringLiteral("Item not found in this collection."));
        sets << quoteIdentifier(name) + QStringLiteral(" = ?");
    }
    WriteTransaction tx(m_db);
    Statement st(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(quoteIdentifier(m_table), sets.join(QLatin1String(", ")), identityClause()));
    // Binding follows the SQL text: first the new values of the SET list, then the identity.
    // Example: names {data_name} on stations binds the new name at 1, the rowid at 2 and the three
    // old values at 3 to 5.
    int p = 1;
    for (int i = 0; i < names.size(); ++i)
        st.bind(p++, i < values.size() ? values.at(i) : QString(QLatin1String("")));
    st.bind(p++, m_rowids.at(m_pos));
    for (const QString& v : recordAt(m_pos))
        st.bind(p++, v);
    st.step();
    // Zero changes means the record was changed or removed meanwhile. Throwing leaves tx
    // uncommitted, so its destructor rolls the statement back.
    if (sqlite3_changes(m_db.handle()) != 1)
        throw RecordChangedError(recordChangedText());
    tx.commit();
    // The copy takes the new values only after the commit, so the next write through this position
    // matches what the file now holds. A name given without a value was written as empty text.
    const int n = int(m_fields.size());
    for (int i = 0; i < names.size(); ++i)
        m_values[m_pos * n + m_fields.indexOf(names.at(i))] = i < values.size() ? values.at(i) : QString();
}

void Cursor::deleteCurrent()
{
    requireRecord();
    WriteTransaction tx(m_db);
    Statement st(m_db,
                 QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(m_table), identityClause()));
    int p = 1;
    st.bind(p++, m_rowids.at(m_pos));
    for (const QString& v : recordAt(m_pos))
        st.bind(p++, v);
    st.step();
    // Same rule as update: anything but exactly one deleted record rolls back and throws.
    if (sqlite3_changes(m_db.handle()) != 1)
        throw RecordChangedError(recordChangedText());
    tx.commit();
    // The record is gone: no later write through this position can reach another one.
    m_rowids[m_pos] = -1;
}
