#include "core/exchange/ImportPlan.h"

#include "core/directory/RecordChecks.h"

#include <QHash>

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

bool containsAny(const QString& h, std::initializer_list<const char16_t*> parts)
{
    for (const char16_t* p : parts) {
        if (h.contains(QStringView(p)))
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

ColumnMapping guessBook(const QStringList& header)
{
    using namespace schema::phonebook;
    ColumnMapping mapping(FieldCount);
    QList<int> fullName, nameParts, phones, emails;
    for (int c = 0; c < header.size(); ++c) {
        const QString h = normalHeading(header.at(c));
        if (containsAny(h, {u"type", u"label", u"סוג"}))
            continue;
        if (isOneOf(h, {u"שם", u"שם מלא", u"name", u"full name", u"display name", u"שם לתצוגה"}))
            fullName.append(c);
        else if (isOneOf(h, {u"first name", u"given name", u"middle name", u"additional name", u"last name",
                             u"family name", u"שם פרטי", u"שם משפחה"}))
            nameParts.append(c);
        else if (containsAny(h, {u"mail", u"דואל", u"דואר", u"אימייל"}))
            emails.append(c);
        else if (containsAny(h, {u"phone", u"mobile", u"tel", u"fax", u"טלפון", u"נייד", u"פקס"}))
            phones.append(c);
        else if (containsAny(h, {u"address", u"street", u"city", u"כתובת", u"רחוב", u"עיר"}))
            mapping[Address].append(c);
        else if (isOneOf(h, {u"notes", u"note", u"הערות", u"הערה"}))
            mapping[Note].append(c);
    }
    mapping[Name] = fullName.isEmpty() ? nameParts : fullName.mid(0, 1);
    if (!phones.isEmpty())
        mapping[Phone1].append(phones.takeFirst());
    if (!phones.isEmpty())
        mapping[Phone2].append(phones.takeFirst());
    if (!emails.isEmpty())
        mapping[Email].append(emails.takeFirst());
    // Numbers and addresses beyond the two the book has go to the note.
    mapping[Note] += phones;
    mapping[Note] += emails;
    return mapping;
}

QString joinerFor(schema::Table table, int field)
{
    if (table == schema::Table::PhoneBook) {
        if (field == schema::phonebook::Name)
            return QStringLiteral(" ");
        if (field == schema::phonebook::Note)
            return QStringLiteral("\n");
    }
    return QStringLiteral(", ");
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
    return table == schema::Table::PhoneBook ? guessBook(header) : guessDirectory(header);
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

QList<PlannedRow> mapCsvRows(schema::Table table, const CsvTable& csv, const ColumnMapping& mapping)
{
    const int fields = schema::fieldCount(table);
    QList<PlannedRow> rows;
    rows.reserve(csv.rows.size());
    for (qsizetype r = 0; r < csv.rows.size(); ++r) {
        const QStringList& source = csv.rows.at(r);
        PlannedRow row;
        row.line = csv.lines.value(r);
        row.values.reserve(fields);
        for (int f = 0; f < fields; ++f) {
            const QList<int> columns = mapping.value(f);
            if (columns.size() == 1) {
                row.values.append(source.value(columns.front()));
                continue;
            }
            QStringList parts;
            for (int c : columns) {
                const QString v = source.value(c);
                if (!isBlank(v))
                    parts.append(v);
            }
            row.values.append(parts.join(joinerFor(table, f)));
        }
        rows.append(std::move(row));
    }
    return rows;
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

ImportPlan planCsvImport(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
                         const ColumnMapping* mapping, const ImportProgress& progress)
{
    ImportPlan plan;
    plan.table = table;
    plan.fileName = fileName;
    const CsvTable csv = readCsv(bytes, progress);
    if (!csv.ok()) {
        plan.problem = csv.problem;
        plan.problemLine = csv.problemLine;
        return plan;
    }
    plan.fileHeader = csv.header;
    const ColumnMapping used = mapping ? *mapping : guessMapping(table, csv.header);
    const QStringList missing = missingColumns(table, used);
    if (!missing.isEmpty()) {
        plan.problem = texts::missingColumn.arg(missing.join(QStringLiteral(", ")));
        plan.problemLine = 1;
        return plan;
    }
    ImportPlan judged = planRows(store, table, fileName, mapCsvRows(table, csv, used), progress);
    judged.fileHeader = csv.header;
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
