#pragma once
// Contacts lists into the phone book: which columns feed which field, and how one row of the
// list becomes one entry. The book keeps one name, two numbers, one address, one e-mail
// address and a note; a contact's further numbers, addresses and e-mail addresses are kept at
// the end of the note, each kind under a heading, so that nothing the row held is lost.

#include <QList>
#include <QString>
#include <QStringList>

namespace exchange
{

// For each field of a table (schema order), the columns of the file it is taken from.
using ColumnMapping = QList<QList<int>>;

// The mapping a contacts list's headings suggest: the name written out, or its parts in the
// order a person writes them; every number column for both numbers, mobile first, then work
// and home, then the others, fax and pager last; every e-mail column; every address column.
// A file with the headings the program writes itself maps each to its own field.
ColumnMapping guessContactMapping(const QStringList& header);

// One row of a contacts list to a book entry under a mapping. The two numbers are the first
// two filled ones of their columns, in the order of the mapping (a row that labels its
// numbers, "Mobile" or "Work Fax", is ordered by its labels); the e-mail address the first
// filled one; the address the first filled one of its columns (a written-out address wins over
// the parts of the same address). What is left goes to the note under headings.
class ContactRowMapper
{
public:
    ContactRowMapper(const QStringList& header, const ColumnMapping& mapping);
    QStringList entry(const QStringList& row) const;

private:
    struct NumberColumn {
        int column = -1;
        int rank = 0;         // by its heading
        int labelColumn = -1; // a column holding the row's kind of this number, or -1
    };
    struct AddressGroup {
        int formatted = -1; // the address written out, when the file has it
        QList<int> parts;
    };
    QList<int> m_name;
    QList<NumberColumn> m_phone1, m_phone2;
    QList<int> m_email;
    QList<AddressGroup> m_addresses;
    QList<int> m_note;
};

// Appends "heading" and the values, one per line, to the note's parts, when there are any.
void appendToNote(QStringList& note, const QString& heading, const QStringList& values);

namespace texts
{
inline const QString morePhones = QStringLiteral("טלפונים נוספים:");
inline const QString moreEmails = QStringLiteral("כתובות דואר נוספות:");
inline const QString moreAddresses = QStringLiteral("כתובות נוספות:");
} // namespace texts

} // namespace exchange
