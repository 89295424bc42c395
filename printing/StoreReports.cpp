/*
 * Builds report tables read straight from the store, with no window involved. tableFor picks the
 * kind and calls directoryTable or the store form of phoneBookTable. Each of these reads a Cursor
 * over its table, puts the records in order, and hands the rows to tableInListLook.
 * tableInListLook takes headings, fonts and colours from a throwaway FlexGridModel. The record
 * form of phoneBookTable adds a details line per row, a title and a document name, so callers that
 * already hold records get the same report.
 */
#include "printing/StoreReports.h"

#include "core/directory/DirectoryListing.h"
#include "core/phonebook/BookListing.h"
#include "printing/DirectoryReport.h"
#include "store/Cursor.h"
#include "widgets/FlexGridModel.h"
#include "widgets/Twips.h"

namespace storereports
{

namespace
{

// A table in the look of the program's lists (the grid model's font and heading colour).
ReportTable tableInListLook(const QStringList& heading, const QList<int>& widths,
                            const QList<Qt::Alignment>& alignments, QList<QStringList> rows)
{
    // The model is only a template: reportTableFromModel takes the heading text, alignments, fonts
    // and background from it, and the rows are put in afterwards.
    FlexGridModel model;
    model.setBaseFont(arialFont(12)); // the directory window's font
    model.setFixedBackground(QColor(196, 196, 196));
    model.setCols(int(heading.size()));
    model.setRows(2); // one data row, so that the cell font is that of a data cell
    for (int c = 0; c < heading.size(); ++c) {
        model.setText(0, c, heading.at(c));
        model.setColAlignment(c, alignments.at(c));
    }
    ReportTable table = reportTableFromModel(model, arialFont(12), widths, Qt::RightToLeft);
    // The model's empty data row is replaced here, so it never reaches the report.
    table.rows = std::move(rows);
    return table;
}

// The line under a phone book entry: its address and note under their captions, the note's
// lines joined into one; empty when the entry has neither.
QString entryDetails(const QString& address, const QString& note)
{
    // The result is empty when both fields are blank, because joining an empty list gives an empty
    // string.
    QStringList parts;
    if (!address.trimmed().isEmpty())
        parts.append(QStringLiteral("כתובת: ") + address.simplified());
    if (!note.trimmed().isEmpty())
        parts.append(QStringLiteral("הערה: ") + note.simplified());
    return parts.join(QStringLiteral("   "));
}

} // namespace

ReportTable directoryTable(Store& store, int listKind)
{
    const Cursor cursor(store, listing::tableFor(listKind));
    QList<QStringList> rows;
    // numberOrder gives cursor positions in number order. Appending from 0 to its size copies
    // every record once, in that order.
    const QList<int> order = listing::numberOrder(cursor);
    listing::appendRows(cursor, order, 0, int(order.size()), rows);
    // The directory window's columns: number, name and department.
    return tableInListLook(
        {listKind == 0 ? QStringLiteral("שלוחה מס") : QStringLiteral("קו מס"), QStringLiteral("שם"),
         QStringLiteral("מחלקה")},
        {1550, 3650, 3650},
        {Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter},
        std::move(rows));
}

ReportTable phoneBookTable(Store& store)
{
    const Cursor cursor(store, schema::Table::PhoneBook);
    QStringList names;
    names.reserve(cursor.recordCount());
    // Only the name field is read here. BookListing orders the entries by these names alone.
    for (int position = 0; position < cursor.recordCount(); ++position)
        names.append(cursor.fieldAt(position, schema::phonebook::Name));
    BookListing listing;
    listing.fill(names);
    QList<QStringList> records;
    records.reserve(listing.size());
    // Each entry keeps the cursor position it came from, so records follows the listing's order
    // and not the stored order.
    for (const BookEntry& entry : listing.entries())
        records.append(cursor.recordAt(entry.position));
    return phoneBookTable(records);
}

ReportTable phoneBookTable(const QList<QStringList>& records)
{
    namespace field = schema::phonebook;
    QList<QStringList> rows;
    QStringList details;
    rows.reserve(records.size());
    details.reserve(records.size());
    // QStringList::value returns an empty string for a missing index, so a record shorter than the
    // schema gives blank cells.
    for (const QStringList& r : records) {
        rows.append(
            {r.value(field::Name), r.value(field::Phone1), r.value(field::Phone2), r.value(field::Email)});
        // details is kept parallel to rows: index i in both lists belongs to the same record.
        details.append(entryDetails(r.value(field::Address), r.value(field::Note)));
    }
    ReportTable table = tableInListLook({QStringLiteral("שם"), QStringLiteral("טלפון 1"),
                                         QStringLiteral("טלפון 2"), QStringLiteral("דואר אלקטרוני")},
                                        {3000, 1900, 1900, 3050},
                                        {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignCenter,
                                         Qt::AlignLeft | Qt::AlignVCenter},
                                        std::move(rows));
    table.details = std::move(details);
    table.title = QStringLiteral("ספר הטלפונים נכון לתאריך");
    table.documentName = QStringLiteral("ספר הטלפונים");
    return table;
}

ReportTable tableFor(Store& store, Kind kind)
{
    // PhoneBook leaves the switch, so the return after it serves that kind and any value outside
    // the three listed.
    switch (kind) {
    case Kind::Extensions:
        return directoryTable(store, 0);
    case Kind::Lines:
        return directoryTable(store, 1);
    case Kind::PhoneBook:
        break;
    }
    return phoneBookTable(store);
}

} // namespace storereports
