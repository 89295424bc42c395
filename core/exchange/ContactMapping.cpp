/*
 * Maps a contacts list onto the phone book's fields. guessContactMapping reads the headings and
 * picks the columns for each field, unless the file carries every heading the program exports.
 * ContactRowMapper is then built once from the header and a mapping, whether guessed or chosen.
 * Its constructor works out, per column, the number ranks, the label columns beside numbered
 * values, and which address columns belong to one address. entry() applies that to each row.
 * Whatever the single fields cannot hold goes through appendToNote into the note.
 */
#include "core/exchange/ContactMapping.h"

#include "core/directory/RecordChecks.h"
#include "core/exchange/ContactHeadings.h"
#include "core/exchange/ImportPlan.h"
#include "store/Schema.h"

#include <QHash>
#include <algorithm>

namespace exchange
{

using namespace schema::phonebook;

namespace
{

// Columns of one role, the better ones first (a stable order: equal ranks keep the file's).
QList<int> columnsOf(const QList<ContactHeading>& meanings, ContactRole role)
{
    QList<int> columns;
    for (int c = 0; c < meanings.size(); ++c) {
        if (meanings.at(c).role == role)
            columns.append(c);
    }
    // Example: columns 0, 1 and 2 with ranks 1, 0 and 1 come out as 1, 0, 2.
    std::stable_sort(columns.begin(), columns.end(),
                     [&meanings](int a, int b) { return meanings.at(a).rank < meanings.at(b).rank; });
    return columns;
}

// A column beside a numbered value column that says what kind of number the row holds there
// ("Phone 1 - Label" beside "Phone 1 - Value").
int labelColumnOf(const QStringList& header, int column)
{
    // Example: "Phone 1 - Value" normalises to "phone 1 value". Chopping the six characters of "
    // value" leaves "phone 1", and the partner column is "phone 1 label" or "phone 1 type".
    QString h = normalContactHeading(header.value(column));
    if (!h.endsWith(QLatin1String(" value")))
        return -1;
    h.chop(6);
    for (int c = 0; c < header.size(); ++c) {
        const QString other = normalContactHeading(header.at(c));
        if (other == h + QLatin1String(" label") || other == h + QLatin1String(" type"))
            return c;
    }
    return -1;
}

// Several values in one cell (one program writes "a ::: b").
QStringList valuesOfCell(const QString& cell)
{
    if (isBlank(cell))
        return {};
    // A cell without the separator is kept whole, surrounding spaces included.
    if (!cell.contains(QLatin1String(" ::: ")))
        return {cell};
    QStringList values;
    for (const QString& v : cell.split(QStringLiteral(" ::: "))) {
        if (!isBlank(v))
            values.append(v);
    }
    return values;
}

struct Candidate {
    QString value;
    int rank = 0;
    int order = 0;  // in the mapping's order of columns
    // Set to column × 64 + place, so column 3's second value is 193. The same number column can
    // sit in both phone lists, and this is how entry() tells it has already taken that value.
    int source = 0; // the column and the place in its cell: what two candidates share
};

} // namespace

ColumnMapping guessContactMapping(const QStringList& header)
{
    ColumnMapping mapping(FieldCount);
    const QStringList own = exportHeader(schema::Table::PhoneBook);
    // Only when every exported heading is present: each field then gets exactly the one column
    // bearing its own heading.
    if (std::all_of(own.begin(), own.end(), [&header](const QString& h) { return header.contains(h); })) {
        for (int f = 0; f < FieldCount; ++f)
            mapping[f] = {int(header.indexOf(own.at(f)))};
        return mapping;
    }
    QList<ContactHeading> meanings;
    for (const QString& h : header)
        meanings.append(contactHeading(h));
    const QList<int> full = columnsOf(meanings, ContactRole::FullName);
    // Only the best written-out name is used; without one, the name parts are joined in first,
    // middle, last order.
    mapping[Name] = full.isEmpty() ? columnsOf(meanings, ContactRole::NamePart) : full.mid(0, 1);
    const QList<int> numbers = columnsOf(meanings, ContactRole::Number);
    // Both numbers get the same list of columns; entry() keeps them from taking the same value.
    // Phone2 stays unmapped when there is a single number column.
    mapping[Phone1] = numbers;
    if (numbers.size() > 1)
        mapping[Phone2] = numbers;
    mapping[Email] = columnsOf(meanings, ContactRole::Email);
    // Address columns stay in file order; the constructor groups them.
    for (int c = 0; c < meanings.size(); ++c) {
        if (meanings.at(c).role == ContactRole::Address || meanings.at(c).role == ContactRole::AddressPart)
            mapping[Address].append(c);
    }
    mapping[Note] = columnsOf(meanings, ContactRole::Note);
    return mapping;
}

ContactRowMapper::ContactRowMapper(const QStringList& header, const ColumnMapping& mapping)
    : m_name(mapping.value(Name)), m_email(mapping.value(Email)), m_note(mapping.value(Note))
{
    auto numbers = [&header](const QList<int>& columns) {
        QList<NumberColumn> out;
        for (int c : columns) {
            const ContactHeading meaning = contactHeading(header.value(c));
            // A column mapped to a number field whose heading is not a number gets rank 2, the
            // same as "other".
            out.append({c, meaning.role == ContactRole::Number ? meaning.rank : 2, labelColumnOf(header, c)});
        }
        return out;
    };
    m_phone1 = numbers(mapping.value(Phone1));
    m_phone2 = numbers(mapping.value(Phone2));
    // The parts of a named address (business, home, "Address 1") make one address; a column
    // of no known address is an address of its own.
    QHash<QString, int> groupIndex;
    for (int c : mapping.value(Address)) {
        const ContactHeading meaning = contactHeading(header.value(c));
        const bool known = meaning.role == ContactRole::Address || meaning.role == ContactRole::AddressPart;
        // A column with no known address gets a key of its own ("#5" for column 5), so it never
        // joins a group. Unnamed known columns share the empty group.
        const QString key = known ? meaning.group : QStringLiteral("#%1").arg(c);
        auto at = groupIndex.constFind(key);
        if (at == groupIndex.cend()) {
            at = groupIndex.insert(key, int(m_addresses.size()));
            m_addresses.append(AddressGroup());
        }
        AddressGroup& group = m_addresses[at.value()];
        // An unnamed address's columns ("כתובת", "עיר") are all parts of it.
        if (meaning.role == ContactRole::Address && !meaning.group.isEmpty() && group.formatted < 0)
            group.formatted = c;
        else
            group.parts.append(c);
    }
}

QStringList ContactRowMapper::entry(const QStringList& row) const
{
    QStringList entry(FieldCount);
    QStringList extraPhones, extraEmails, extraAddresses;

    // A single name column is taken untrimmed; several are trimmed and joined by spaces, blank
    // ones skipped.
    if (m_name.size() == 1) {
        entry[Name] = row.value(m_name.front());
    } else {
        QStringList parts;
        for (int c : m_name) {
            if (!isBlank(row.value(c)))
                parts.append(row.value(c).trimmed());
        }
        entry[Name] = parts.join(u' ');
    }

    // Numbers: each of the two takes the best filled one of its columns that the other has
    // not taken; every filled number taken by neither goes to the note.
    auto candidates = [&row](const QList<NumberColumn>& columns) {
        QList<Candidate> out;
        for (int i = 0; i < columns.size(); ++i) {
            const NumberColumn& n = columns.at(i);
            int rank = n.rank;
            if (n.labelColumn >= 0) {
                // A known label in the row overrides the rank the heading gave.
                if (const int byLabel = numberRankOfLabel(row.value(n.labelColumn)); byLabel >= 0)
                    rank = byLabel;
            }
            const QStringList values = valuesOfCell(row.value(n.column));
            for (int k = 0; k < values.size(); ++k)
                out.append({values.at(k), rank, int(out.size()), n.column * 64 + k});
        }
        std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
        });
        return out;
    };
    const QList<Candidate> first = candidates(m_phone1), second = candidates(m_phone2);
    QList<int> taken;
    // Example: mobile and work columns, both filled and in both lists. Phone1 takes the mobile;
    // Phone2 passes over the mobile's source and takes the work number.
    if (!first.isEmpty()) {
        entry[Phone1] = first.front().value;
        taken.append(first.front().source);
    }
    for (const Candidate& c : second) {
        if (!taken.contains(c.source)) {
            entry[Phone2] = c.value;
            taken.append(c.source);
            break;
        }
    }
    // Because of the source check, a value present in both lists reaches the note only once.
    for (const QList<Candidate>* list : {&first, &second}) {
        for (const Candidate& c : *list) {
            if (!taken.contains(c.source)) {
                extraPhones.append(c.value);
                taken.append(c.source);
            }
        }
    }

    // Later addresses equal to the first or to one already noted are dropped.
    for (int c : m_email) {
        for (const QString& v : valuesOfCell(row.value(c))) {
            if (entry[Email].isEmpty())
                entry[Email] = v;
            else if (v != entry[Email] && !extraEmails.contains(v))
                extraEmails.append(v);
        }
    }

    for (const AddressGroup& group : m_addresses) {
        QString address;
        // A filled written-out address wins; otherwise the filled parts, trimmed, are joined by ",
        // ". A group of a single part keeps its cell untrimmed.
        if (group.formatted >= 0 && !isBlank(row.value(group.formatted))) {
            address = row.value(group.formatted);
        } else {
            QStringList parts;
            for (int c : group.parts) {
                if (!isBlank(row.value(c)))
                    parts.append(row.value(c).trimmed());
            }
            address = group.parts.size() == 1 && !parts.isEmpty() ? row.value(group.parts.front())
                                                                  : parts.join(QStringLiteral(", "));
        }
        if (isBlank(address))
            continue;
        // The first non-blank address of the groups, in their order, fills the field.
        if (entry[Address].isEmpty())
            entry[Address] = address;
        else
            extraAddresses.append(address);
    }

    QStringList note;
    // Note columns come first, untrimmed, then each heading's section; all are joined by line
    // ends.
    for (int c : m_note) {
        if (!isBlank(row.value(c)))
            note.append(row.value(c));
    }
    appendToNote(note, texts::morePhones, extraPhones);
    appendToNote(note, texts::moreEmails, extraEmails);
    appendToNote(note, texts::moreAddresses, extraAddresses);
    entry[Note] = note.join(u'\n');
    return entry;
}

// Blank values are skipped and the rest trimmed; with none left, nothing is added, not even the
// heading.
void appendToNote(QStringList& note, const QString& heading, const QStringList& values)
{
    QStringList kept;
    for (const QString& v : values) {
        if (!isBlank(v))
            kept.append(v.trimmed());
    }
    if (!kept.isEmpty())
        note.append(heading + u'\n' + kept.join(u'\n'));
}

} // namespace exchange
