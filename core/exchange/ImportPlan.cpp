/*
 * Turns the rows read from a file into an import plan and writes that plan to the store. A
 * mapping, either given or guessed from the header, says which file columns feed each field.
 * RecordMapper uses it to turn each row into a record in schema order, and RowJudge gives every
 * record a verdict against the table's current records, which are read once. planTableImport
 * handles a table already read, planRows handles rows already mapped, and planCsvImport drives a
 * CsvPlanner to its end. commitPlan writes the add rows in batches within one transaction,
 * checking each row again against the table as it stands then. The text helpers describe the
 * mapping, the counts and the refused rows.
 */
#include "core/exchange/ImportPlan.h"

#include "core/directory/RecordChecks.h"
#include "core/exchange/CsvPlanner.h"
#include "core/exchange/RowJudge.h"

#include <QHash>
#include <algorithm>

namespace exchange
{

namespace
{

// Spaces are collapsed, case is lowered and quotes and dots are removed, so "  Full  Name "
// becomes "full name" and "Ext." becomes "ext" before the heading is compared with the known
// names.
QString normalHeading(const QString& heading)
{
    QString h = heading.simplified().toLower();
    h.remove(QLatin1Char('\''));
    h.remove(QLatin1Char('"'));
    h.remove(QLatin1Char('.'));
    return h;
}

// Only whole, exact matches count; a heading that merely contains a name does not match.
bool isOneOf(const QString& h, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* n : names) {
        if (h == QStringView(n))
            return true;
    }
    return false;
}

// The mapping is sized to the directory's fields, and each field keeps only the first column that
// matches, so a second "name" column is ignored; a field that nothing matches stays empty, and
// missingColumns then reports it.
ColumnMapping guessDirectory(const QStringList& header)
{
    ColumnMapping mapping(schema::directory::FieldCount);
    for (int c = 0; c < header.size(); ++c) {
        const QString h = normalHeading(header.at(c));
        int field = -1;
        if (isOneOf(h, {u"שלוחה מס", u"קו מס", u"מספר", u"שלוחה", u"קו", u"מס", u"מספר שלוחה", u"מספר קו",
                        u"number", u"extension", u"ext", u"line", u"no", u"#"}))
            field = schema::directory::Number;
        else if (isOneOf(h, {u"שם", u"שם מלא", u"name", u"full name"}))
            field = schema::directory::Name;
        else if (isOneOf(h, {u"מחלקה", u"אגף", u"department", u"dept", u"group"}))
            field = schema::directory::Group;
        if (field >= 0 && mapping[field].isEmpty())
            mapping[field].append(c);
    }
    return mapping;
}

// The title is looked up by field index, so exportHeader must list its headings in schema order;
// an index past the end gives an empty title.
QString fieldTitle(schema::Table table, int field)
{
    return exportHeader(table).value(field);
}

} // namespace

// Every verdict other than Add or Skip counts as refused.
ImportCounts ImportPlan::counts() const
{
    ImportCounts counts;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Verdict verdict = rows.verdict(r);
        if (verdict == Verdict::Add)
            ++counts.added;
        else if (verdict == Verdict::Skip)
            ++counts.skipped;
        else
            ++counts.refused;
    }
    return counts;
}

// The phone book, and any table not listed in the switch, falls through to the six phone book
// headings.
QStringList exportHeader(schema::Table table)
{
    switch (table) {
    case schema::Table::Extensions:
        return {QStringLiteral("שלוחה מס"), QStringLiteral("שם"), QStringLiteral("מחלקה")};
    case schema::Table::OutsideLines:
        return {QStringLiteral("קו מס"), QStringLiteral("שם"), QStringLiteral("מחלקה")};
    case schema::Table::PhoneBook:
        break;
    }
    return {QStringLiteral("שם"),    QStringLiteral("טלפון 1"),       QStringLiteral("טלפון 2"),
            QStringLiteral("כתובת"), QStringLiteral("דואר אלקטרוני"), QStringLiteral("הערות")};
}

ColumnMapping guessMapping(schema::Table table, const QStringList& header)
{
    return table == schema::Table::PhoneBook ? guessContactMapping(header) : guessDirectory(header);
}

QStringList missingColumns(schema::Table table, const ColumnMapping& mapping)
{
    QStringList missing;
    // The phone book needs only its name column, while the directory needs a column for every
    // field.
    if (table == schema::Table::PhoneBook) {
        if (mapping.value(schema::phonebook::Name).isEmpty())
            missing.append(fieldTitle(table, schema::phonebook::Name));
        return missing;
    }
    for (int f = 0; f < schema::directory::FieldCount; ++f) {
        if (mapping.value(f).isEmpty())
            missing.append(fieldTitle(table, f));
    }
    return missing;
}

RecordMapper::RecordMapper(schema::Table table, const QStringList& header, const ColumnMapping& mapping)
    : m_table(table), m_mapping(mapping), m_contacts(header, mapping)
{
}

// For the directory, each field takes the first column mapped to it; a field with no column looks
// up index -1 and gets an empty text, as does a column past the row's end, so a mapping of Number
// to column 2 gives an empty number for the row ["a", "b"].
QStringList RecordMapper::record(const QStringList& source) const
{
    if (m_table == schema::Table::PhoneBook)
        return m_contacts.entry(source);
    const int fields = schema::fieldCount(m_table);
    QStringList values;
    values.reserve(fields);
    for (int f = 0; f < fields; ++f)
        values.append(source.value(m_mapping.value(f).value(0, -1)));
    return values;
}

QList<PlannedRow> mapCsvRows(schema::Table table, const CsvTable& csv, const ColumnMapping& mapping)
{
    const RecordMapper mapper(table, csv.header, mapping);
    QList<PlannedRow> rows;
    rows.reserve(csv.rows.size());
    for (qsizetype r = 0; r < csv.rows.size(); ++r) {
        PlannedRow row;
        row.line = csv.lines.value(r);
        row.values = mapper.record(csv.rows.at(r));
        rows.append(std::move(row));
    }
    return rows;
}

QString columnsText(schema::Table table, const QStringList& header, const ColumnMapping& mapping, int field)
{
    const QList<int> columns = mapping.value(field);
    QStringList names;
    for (int c : columns)
        names.append(header.value(c));
    if (names.isEmpty())
        return texts::noColumn;
    // Several columns are explained only for the phone book; for the directory the first column's
    // name alone is shown.
    if (names.size() == 1 || table != schema::Table::PhoneBook)
        return names.front();
    switch (field) {
    case schema::phonebook::Phone1:
    case schema::phonebook::Email:
        return texts::firstFilledOf.arg(names.join(QStringLiteral(", ")));
    case schema::phonebook::Phone2:
        return texts::nextFilledOf.arg(names.join(QStringLiteral(", ")));
    default:
        return names.join(QStringLiteral(" + "));
    }
}

QStringList mappingLines(const ImportPlan& plan)
{
    QStringList lines;
    const QStringList titles = exportHeader(plan.table);
    for (int f = 0; f < titles.size(); ++f)
        lines.append(titles.at(f) + QStringLiteral(": ") +
                     columnsText(plan.table, plan.fileHeader, plan.mapping, f));
    return lines;
}

TableRows readTableToJudge(Store& store, schema::Table table, const ImportProgress& progress)
{
    // A cancel while the list is read stops the read, which throws StoreError; it is told
    // as the cancel it is.
    bool cancelled = false;
    // Records whether the cancel came from progress, so that the StoreError the stopped read
    // throws can be told apart from the store's own failures, which are rethrown unchanged.
    const ReadProgress reading = [&]() {
        cancelled = progress && !progress(ImportStage::Checking, 0, 0);
        return !cancelled;
    };
    try {
        return store.readTable(table, progress ? reading : ReadProgress());
    } catch (const StoreError&) {
        if (cancelled)
            throw ImportCancelled();
        throw;
    }
}

ImportPlan planRows(Store& store, schema::Table table, const QString& fileName, PlannedRows rows,
                    const ImportProgress& progress)
{
    ImportPlan plan;
    plan.table = table;
    plan.fileName = fileName;
    plan.rows = std::move(rows);
    RowJudge judge(table, readTableToJudge(store, table, progress));
    for (qsizetype r = 0; r < plan.rows.size(); ++r)
        judge.judge(plan.rows, r);
    return plan;
}

ImportPlan planTableImport(Store& store, schema::Table table, const QString& fileName, CsvTable file,
                           const ColumnMapping* mapping, const ImportProgress& progress)
{
    ImportPlan plan;
    plan.table = table;
    plan.fileName = fileName;
    // The file's own problem and its line are carried into the plan, and nothing is mapped or
    // judged.
    if (!file.ok()) {
        plan.problem = file.problem;
        plan.problemLine = file.problemLine;
        return plan;
    }
    plan.fileHeader = file.header;
    const ColumnMapping used = mapping ? *mapping : guessMapping(table, file.header);
    if (const QStringList missing = missingColumns(table, used); !missing.isEmpty()) {
        plan.problem = texts::missingColumn.arg(missing.join(QStringLiteral(", ")));
        plan.problemLine = 1;
        return plan;
    }
    plan.mapping = used;
    const RecordMapper mapper(table, file.header, used);
    RowJudge judge(table, readTableToJudge(store, table, progress));
    for (qsizetype r = 0; r < file.rows.size(); ++r) {
        judge.add(plan.rows, file.lines.value(r), mapper.record(file.rows.at(r)));
        // The table was taken by value, so each row can be dropped once it is mapped; this keeps
        // the file and the plan from both being held whole.
        file.rows[r] = QStringList(); // let go as it is mapped
    }
    return plan;
}

ImportPlan planCsvImport(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
                         const ColumnMapping* mapping, const ImportProgress& progress)
{
    ImportPlan plan;
    CsvPlanner planner(store, table, fileName, bytes, mapping);
    while (planner.step(plan, progress)) {
    }
    return plan;
}

ImportCounts commitPlan(Store& store, const ImportPlan& plan, const ImportProgress& progress)
{
    // Records handed to the store at a time: few round trips to a server, and a cancel is
    // still heard between them.
    constexpr qsizetype recordsPerWrite = 100;
    // The total is the number of rows judged add when the plan was made. Added is then reset to
    // count only real inserts, while skipped keeps the plan's skips and grows by the rows found
    // already stored.
    ImportCounts counts = plan.counts();
    const qint64 total = counts.added;
    counts.added = 0;
    qint64 done = 0;
    // Rolled back when anything below throws: a refusal of the store or a cancel.
    const std::unique_ptr<StoreTransaction> transaction = store.beginTransaction();
    // Every other writer of the table waits until this transaction ends, so the records the
    // table holds now are those it holds at each insert: read once, they spare a search of the
    // whole list per record, and two imports (or an import and a desk's add) of one number
    // cannot both store it.
    store.excludeOtherWriters(plan.table);
    reportProgress(progress, ImportStage::Writing, 0, total);
    // What makes a row the same as one already there: the number in the directory, every
    // field in the phone book (as the plan judged them). The rows to add are different from
    // one another (the plan skipped the second of two): only those of the table are looked at.
    TableRows now = store.readTable(plan.table, {});
    const bool directory = plan.table != schema::Table::PhoneBook;
    const QSet<QString> numbers = directory ? numbersOf(now) : QSet<QString>();
    const StoredRecords entries(directory ? TableRows() : std::move(now));
    const auto isThere = [&](const QStringList& values) {
        return directory ? numbers.contains(values.value(schema::directory::Number))
                         : entries.contains(values);
    };
    QList<QStringList> pending;
    pending.reserve(recordsPerWrite);
    const auto write = [&] {
        store.insertAll(plan.table, pending);
        counts.added += int(pending.size());
        pending.clear();
        reportProgress(progress, ImportStage::Writing, done, total);
    };
    for (qsizetype r = 0; r < plan.rows.size(); ++r) {
        if (plan.rows.verdict(r) != Verdict::Add)
            continue;
        // Every add row counts, including one skipped below, so the progress count reaches the
        // total.
        ++done;
        QStringList values = plan.rows.values(r);
        if (isThere(values)) {
            ++counts.skipped; // another program added it since the plan was made
            continue;
        }
        pending.append(std::move(values));
        // Written in batches of 100: for 250 add rows there are writes of 100 and 100 in the loop,
        // then one of 50 after it.
        if (pending.size() == recordsPerWrite)
            write();
    }
    if (!pending.isEmpty())
        write();
    // The last chance to cancel comes before the commit, never after it.
    reportProgress(progress, ImportStage::Writing, total, total);
    transaction->commit();
    return counts;
}

QString summaryText(const ImportCounts& counts)
{
    // The arguments fill the summary's placeholders in the order added, skipped, refused.
    return texts::summary.arg(counts.added).arg(counts.skipped).arg(counts.refused);
}

QString refusedLine(const ImportPlan& plan, qsizetype row)
{
    return fileMessage(plan.fileName, plan.rows.reason(row), plan.rows.line(row));
}

QStringList refusedLines(const ImportPlan& plan)
{
    QStringList lines;
    for (qsizetype r = 0; r < plan.rows.size(); ++r) {
        // Only rows judged Error are listed; skipped rows are not shown.
        if (plan.rows.verdict(r) == Verdict::Error)
            lines.append(refusedLine(plan, r));
    }
    return lines;
}

} // namespace exchange
