#include "core/exchange/ImportPlan.h"

#include "core/directory/RecordChecks.h"

#include <QHash>
#include <algorithm>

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

// Maps source rows to planned ones; each source row is let go once mapped when consume is
// true, so that a long file is not held twice.
QList<PlannedRow> mapRows(schema::Table table, const QStringList& header, const QList<int>& lines,
                          QList<QStringList>& source, const ColumnMapping& mapping, bool consume)
{
    const int fields = schema::fieldCount(table);
    QList<PlannedRow> rows;
    rows.reserve(source.size());
    const ContactRowMapper contacts(header, mapping);
    for (qsizetype r = 0; r < source.size(); ++r) {
        PlannedRow row;
        row.line = lines.value(r);
        if (table == schema::Table::PhoneBook) {
            row.values = contacts.entry(source.at(r));
        } else {
            row.values.reserve(fields);
            for (int f = 0; f < fields; ++f)
                row.values.append(source.at(r).value(mapping.value(f).value(0, -1)));
        }
        if (consume)
            source[r] = QStringList();
        rows.append(std::move(row));
    }
    if (consume)
        source = QList<QStringList>();
    return rows;
}

} // namespace

QList<PlannedRow> mapCsvRows(schema::Table table, const CsvTable& csv, const ColumnMapping& mapping)
{
    QList<QStringList> source = csv.rows; // shared, not copied: nothing is let go
    return mapRows(table, csv.header, csv.lines, source, mapping, false);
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
        QSet<QString> inBook;
        inBook.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            inBook.insert(recordKey(current.values.mid(i * current.fieldCount, current.fieldCount)));
        QHash<QString, int> inFile;
        for (PlannedRow& row : rows) {
            row.verdict = Verdict::Add;
            row.reason.clear();
            if (isBlank(row.values.value(schema::phonebook::Name))) {
                row.verdict = Verdict::Error;
                row.reason = texts::noEntryName;
                continue;
            }
            const QString key = recordKey(row.values);
            if (inBook.contains(key)) {
                row.verdict = Verdict::Skip;
                row.reason = texts::entryInBook;
            } else if (const auto seen = inFile.constFind(key); seen != inFile.cend()) {
                row.verdict = Verdict::Skip;
                row.reason = texts::entryTwiceInFile.arg(seen.value());
            } else {
                inFile.insert(key, row.line);
            }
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

ImportPlan planTableImport(Store& store, schema::Table table, const QString& fileName, CsvTable file,
                           const ColumnMapping* mapping, const ImportProgress& progress)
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
    const ColumnMapping used = mapping ? *mapping : guessMapping(table, file.header);
    const QStringList missing = missingColumns(table, used);
    if (!missing.isEmpty()) {
        plan.problem = texts::missingColumn.arg(missing.join(QStringLiteral(", ")));
        plan.problemLine = 1;
        return plan;
    }
    QList<PlannedRow> mapped = mapRows(table, file.header, file.lines, file.rows, used, true);
    ImportPlan judged = planRows(store, table, fileName, std::move(mapped), progress);
    judged.fileHeader = file.header;
    judged.mapping = used;
    return judged;
}

ImportPlan planCsvImport(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
                         const ColumnMapping* mapping, const ImportProgress& progress)
{
    CsvTable csv = readCsv(bytes, progress);
    const bool read = csv.ok();
    const QString encoding = encodingName(csv.encoding);
    const qsizetype replaced = csv.replaced;
    ImportPlan plan = planTableImport(store, table, fileName, std::move(csv), mapping, progress);
    if (!read)
        return plan;
    plan.encoding = encoding;
    if (replaced > 0) {
        plan.encoding = texts::replacedBytes.arg(encoding).arg(replaced);
        refuseReplacedText(plan.rows);
    }
    return plan;
}

ImportCounts commitPlan(Store& store, const ImportPlan& plan, const ImportProgress& progress)
{
    ImportCounts counts = plan.counts();
    const qint64 total = counts.added;
    counts.added = 0;
    qint64 done = 0;
    // Rolled back when anything below throws: a refusal of the store or a cancel.
    const std::unique_ptr<StoreTransaction> transaction = store.beginTransaction();
    reportProgress(progress, ImportStage::Writing, 0, total);
    // The transaction keeps every other program from writing until it ends, so the numbers
    // the list holds at its start are those it holds at each insert: read once, they spare a
    // search of the whole list per record.
    const bool directory = plan.table != schema::Table::PhoneBook;
    QSet<QString> numbers;
    if (directory) {
        const TableRows now = store.readTable(plan.table, {});
        numbers.reserve(now.rowids.size() + total);
        for (qsizetype i = 0; i < now.rowids.size(); ++i)
            numbers.insert(now.values.at(i * now.fieldCount + schema::directory::Number));
    }
    for (const PlannedRow& row : plan.rows) {
        if (row.verdict != Verdict::Add)
            continue;
        if (++done % 100 == 0)
            reportProgress(progress, ImportStage::Writing, done, total);
        if (directory) {
            const QString& number = row.values.at(schema::directory::Number);
            if (numbers.contains(number)) {
                ++counts.skipped; // another program added it since the plan was made
                continue;
            }
            numbers.insert(number);
        }
        store.insert(plan.table, row.values);
        ++counts.added;
    }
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
