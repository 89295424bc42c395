#include "core/exchange/ImportPlan.h"

#include "core/directory/RecordChecks.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace exchange
{

namespace
{

QString normalHeading(const QString& heading)
{
    QString h = heading.simplified().toLower();
    h.remove(QLatin1Char('\''));
    h.remove(QLatin1Char('"'));
    h.remove(QLatin1Char('.'));
    return h;
}

bool isOneOf(const QString& h, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* n : names) {
        if (h == QStringView(n))
            return true;
    }
    return false;
}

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

QString fieldTitle(schema::Table table, int field)
{
    return exportHeader(table).value(field);
}

// A phone book entry's fields as one text, to tell entries apart.
QString recordKey(const QStringList& values)
{
    return values.join(QChar(0x1F));
}

} // namespace

void refuseReplacedText(QList<PlannedRow>& rows)
{
    for (PlannedRow& row : rows) {
        if (std::any_of(row.values.cbegin(), row.values.cend(),
                        [](const QString& v) { return v.contains(QChar::ReplacementCharacter); })) {
            row.verdict = Verdict::Error;
            row.reason = texts::replacedInRow;
        }
    }
}

ImportCounts ImportPlan::counts() const
{
    ImportCounts counts;
    for (const PlannedRow& row : rows) {
        if (row.verdict == Verdict::Add)
            ++counts.added;
        else if (row.verdict == Verdict::Skip)
            ++counts.skipped;
        else
            ++counts.refused;
    }
    return counts;
}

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

namespace
{

// One row of a table read from a file to the record it would become.
class RecordMapper
{
public:
    RecordMapper(schema::Table table, const QStringList& header, const ColumnMapping& mapping)
        : m_table(table), m_mapping(mapping), m_contacts(header, mapping)
    {
    }
    QStringList record(const QStringList& source) const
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

private:
    schema::Table m_table;
    ColumnMapping m_mapping;
    ContactRowMapper m_contacts;
};

} // namespace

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

void judgeRows(schema::Table table, const TableRows& current, QList<PlannedRow>& rows)
{
    const int fields = schema::fieldCount(table);
    const qsizetype count = current.rowids.size();
    if (table == schema::Table::PhoneBook) {
        // Entries are told apart by a hash of their fields and compared whole only when two
        // hashes meet: no key text is made for each entry of a long file.
        const auto fieldsOf = [&current](qsizetype i) {
            return std::pair(current.values.cbegin() + i * current.fieldCount,
                             current.values.cbegin() + (i + 1) * current.fieldCount);
        };
        QMultiHash<size_t, qsizetype> inBook;
        inBook.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            const auto [begin, end] = fieldsOf(i);
            inBook.insert(qHashRange(begin, end), i);
        }
        QMultiHash<size_t, qsizetype> inFile;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            PlannedRow& row = rows[r];
            row.verdict = Verdict::Add;
            row.reason.clear();
            if (isBlank(row.values.value(schema::phonebook::Name))) {
                row.verdict = Verdict::Error;
                row.reason = texts::noEntryName;
                continue;
            }
            const size_t hash = qHashRange(row.values.cbegin(), row.values.cend());
            bool known = false;
            for (auto it = inBook.constFind(hash); it != inBook.cend() && it.key() == hash && !known; ++it) {
                const auto [begin, end] = fieldsOf(it.value());
                known = std::equal(begin, end, row.values.cbegin(), row.values.cend());
            }
            if (known) {
                row.verdict = Verdict::Skip;
                row.reason = texts::entryInBook;
                continue;
            }
            for (auto it = inFile.constFind(hash); it != inFile.cend() && it.key() == hash && !known; ++it) {
                if (rows.at(it.value()).values == row.values) {
                    known = true;
                    row.verdict = Verdict::Skip;
                    row.reason = texts::entryTwiceInFile.arg(rows.at(it.value()).line);
                }
            }
            if (!known)
                inFile.insert(hash, r);
        }
        return;
    }
    QSet<QString> inList;
    inList.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        inList.insert(current.values.at(i * current.fieldCount + schema::directory::Number));
    QHash<QString, int> inFile;
    const auto never = [](const QString&) { return false; };
    for (PlannedRow& row : rows) {
        row.values.resize(fields);
        const QString& number = row.values.at(schema::directory::Number);
        const QString& name = row.values.at(schema::directory::Name);
        const QString& group = row.values.at(schema::directory::Group);
        row.verdict = Verdict::Error;
        const CheckResult check = checkAddRecord(number, name, group, never);
        if (!check.passed())
            row.reason = check.message;
        else if (number.size() > numberLimit)
            row.reason = texts::numberTooLong;
        else if (name.size() > nameLimit)
            row.reason = texts::nameTooLong;
        else if (group.size() > groupLimit)
            row.reason = texts::groupTooLong;
        else if (inList.contains(number)) {
            row.verdict = Verdict::Skip;
            row.reason = texts::numberInList;
        } else if (const auto seen = inFile.constFind(number); seen != inFile.cend()) {
            row.verdict = Verdict::Skip;
            row.reason = texts::numberTwiceInFile.arg(seen.value());
        } else {
            row.verdict = Verdict::Add;
            row.reason.clear();
            inFile.insert(number, row.line);
        }
    }
}

ImportPlan planRows(Store& store, schema::Table table, const QString& fileName, QList<PlannedRow> rows,
                    const ImportProgress& progress)
{
    ImportPlan plan;
    plan.table = table;
    plan.fileName = fileName;
    plan.rows = std::move(rows);
    // A cancel while the list is read stops the read, which throws StoreError; it is told
    // as the cancel it is.
    bool cancelled = false;
    const ReadProgress reading = [&]() {
        cancelled = progress && !progress(ImportStage::Checking, 0, 0);
        return !cancelled;
    };
    TableRows current;
    try {
        current = store.readTable(table, progress ? reading : ReadProgress());
    } catch (const StoreError&) {
        if (cancelled)
            throw ImportCancelled();
        throw;
    }
    judgeRows(table, current, plan.rows);
    return plan;
}

namespace
{

// The plan of a table read from a file before its rows: the whole file refused (unreadable,
// or without a column the table cannot do without), or its header and mapping.
ImportPlan checkedTable(schema::Table table, const QString& fileName, const CsvTable& file,
                        const ColumnMapping& used)
{
    ImportPlan plan;
    plan.table = table;
    plan.fileName = fileName;
    if (!file.ok()) {
        plan.problem = file.problem;
        plan.problemLine = file.problemLine;
        return plan;
    }
    plan.fileHeader = file.header;
    const QStringList missing = missingColumns(table, used);
    if (!missing.isEmpty()) {
        plan.problem = texts::missingColumn.arg(missing.join(QStringLiteral(", ")));
        plan.problemLine = 1;
    }
    return plan;
}

ImportPlan judgedPlan(Store& store, const ImportPlan& checked, QList<PlannedRow> rows,
                      const ColumnMapping& used, const ImportProgress& progress)
{
    ImportPlan judged = planRows(store, checked.table, checked.fileName, std::move(rows), progress);
    judged.fileHeader = checked.fileHeader;
    judged.mapping = used;
    return judged;
}

} // namespace

ImportPlan planTableImport(Store& store, schema::Table table, const QString& fileName, CsvTable file,
                           const ColumnMapping* mapping, const ImportProgress& progress)
{
    const ColumnMapping used = mapping ? *mapping : guessMapping(table, file.header);
    const ImportPlan checked = checkedTable(table, fileName, file, used);
    if (!checked.ok())
        return checked;
    QList<PlannedRow> mapped = mapCsvRows(table, file, used);
    file.rows = QList<QStringList>(); // let go before the list is read
    return judgedPlan(store, checked, std::move(mapped), used, progress);
}

ImportPlan planCsvImport(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
                         const ColumnMapping* mapping, const ImportProgress& progress)
{
    // Each record is mapped as it is read: the file's records are never all held at once
    // beside the records they become.
    QList<PlannedRow> mapped;
    ColumnMapping used;
    std::optional<RecordMapper> mapper;
    bool columnsMissing = false;
    const CsvRowSink sink = [&](const QStringList& header, QStringList&& record) {
        if (!mapper) {
            used = mapping ? *mapping : guessMapping(table, header);
            columnsMissing = !missingColumns(table, used).isEmpty();
            mapper.emplace(table, header, used);
        }
        if (columnsMissing)
            return;
        PlannedRow row;
        row.values = mapper->record(record);
        mapped.append(std::move(row));
    };
    const CsvTable csv = readCsv(bytes, progress, sink);
    if (!mapper)
        used = mapping ? *mapping : guessMapping(table, csv.header);
    const ImportPlan checked = checkedTable(table, fileName, csv, used);
    if (!checked.ok())
        return checked;
    for (qsizetype r = 0; r < mapped.size(); ++r)
        mapped[r].line = csv.lines.value(r);
    ImportPlan judged = judgedPlan(store, checked, std::move(mapped), used, progress);
    judged.encoding = encodingName(csv.encoding);
    if (csv.replaced > 0) {
        judged.encoding = texts::replacedBytes.arg(judged.encoding).arg(csv.replaced);
        refuseReplacedText(judged.rows);
    }
    return judged;
}

ImportCounts commitPlan(Store& store, const ImportPlan& plan, const ImportProgress& progress)
{
    // Records handed to the store at a time: few round trips to a server, and a cancel is
    // still heard between them.
    constexpr qsizetype recordsPerWrite = 100;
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
    // field in the phone book (as the plan judged them).
    const bool directory = plan.table != schema::Table::PhoneBook;
    const auto keyOf = [directory](const QStringList& values) {
        return directory ? values.value(schema::directory::Number) : recordKey(values);
    };
    QSet<QString> keys;
    {
        const TableRows now = store.readTable(plan.table, {});
        keys.reserve(now.rowids.size() + total);
        for (qsizetype i = 0; i < now.rowids.size(); ++i)
            keys.insert(keyOf(now.values.mid(i * now.fieldCount, now.fieldCount)));
    }
    QList<QStringList> pending;
    pending.reserve(recordsPerWrite);
    const auto write = [&] {
        store.insertAll(plan.table, pending);
        counts.added += int(pending.size());
        pending.clear();
        reportProgress(progress, ImportStage::Writing, done, total);
    };
    for (const PlannedRow& row : plan.rows) {
        if (row.verdict != Verdict::Add)
            continue;
        ++done;
        if (keys.contains(keyOf(row.values))) {
            ++counts.skipped; // another program added it since the plan was made
            continue;
        }
        keys.insert(keyOf(row.values));
        pending.append(row.values);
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
    return texts::summary.arg(counts.added).arg(counts.skipped).arg(counts.refused);
}

QStringList refusedLines(const ImportPlan& plan)
{
    QStringList lines;
    for (const PlannedRow& row : plan.rows) {
        if (row.verdict == Verdict::Error)
            lines.append(fileMessage(plan.fileName, row.reason, row.line));
    }
    return lines;
}

} // namespace exchange
