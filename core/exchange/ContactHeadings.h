#pragma once
// What the heading of a contacts list's column means for the phone book: the column names
// that mail programs, phones and address books write in their exports (English and Hebrew),
// and the usual headings of hand-made sheets. A heading is known by its exact name first; an
// unknown one by its words, never by part of a word ("Phonetic First Name" is no telephone).

#include <QString>

namespace exchange
{

enum class ContactRole {
    None,        // a column the book has no place for (company, birthday, a label, ...)
    FullName,    // the whole name as shown
    NamePart,    // first, middle or last name
    Number,      // a telephone number
    Email,       // an e-mail address
    Address,     // a whole address, written out
    AddressPart, // street, city, postal code ... of one address
    Note,
};

struct ContactHeading {
    ContactRole role = ContactRole::None;
    // Numbers: 0 mobile, 1 work or home, 2 other, 3 fax or pager (lower is taken first).
    // Name parts: 0 first, 1 middle, 2 last (the order a person writes them).
    // E-mail addresses: 0 the first, higher for the second and third.
    int rank = 0;
    // Addresses: the address a column belongs to ("business", "home", "address 1"), so that
    // the parts of one address are joined and a written-out address wins over its parts.
    QString group;
};

// The heading in the form the tables use: lower case, punctuation and Hebrew geresh removed,
// hyphens, slashes and underscores as spaces, single spaces.
QString normalContactHeading(const QString& heading);

ContactHeading contactHeading(const QString& heading);

// The rank of a number by the label a row gives it ("Mobile", "Work Fax", "נייד"), for files
// that keep a number's kind in a column of its own; -1 when the label says nothing known.
int numberRankOfLabel(const QString& label);

} // namespace exchange
