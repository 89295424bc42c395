/*
 * Maps a column heading of an imported contact sheet to a contact role, a rank among the columns
 * of that role and, for addresses, a group key. contactHeading normalizes the heading, then tries
 * in turn the exact table, place-prefixed address parts, numbered columns and finally single
 * words, and returns the first that answers. numberRankOfLabel ranks a number by the words of its
 * label on the same scale as the table's Number ranks: 0 mobile, 1 work or home, 2 other, 3 fax or
 * pager.
 */
#include "core/exchange/ContactHeadings.h"

#include <QRegularExpression>
#include <QStringList>

namespace exchange
{

namespace
{

struct KnownHeading {
    // Compared exactly with the output of normalContactHeading, so it must be written as that
    // gives it: lower case, without dropped punctuation, single spaces, "E-mail Address" as "e
    // mail address".
    const char16_t* heading; // in normal form
    ContactRole role;
    // Orders the columns of one role; for NamePart the table uses 0 for the first name, 1 for the
    // middle and 2 for the last.
    int rank;
};

// Exact column names. The mail programs' own exports come first, then the headings people
// give their sheets.
constexpr KnownHeading knownHeadings[] = {
    // the whole name
    {u"name", ContactRole::FullName, 0},
    {u"full name", ContactRole::FullName, 0},
    {u"display name", ContactRole::FullName, 0},
    {u"שם", ContactRole::FullName, 0},
    {u"שם מלא", ContactRole::FullName, 0},
    {u"שם לתצוגה", ContactRole::FullName, 0},
    {u"שם תצוגה", ContactRole::FullName, 0},
    {u"איש קשר", ContactRole::FullName, 0},
    // its parts
    {u"first name", ContactRole::NamePart, 0},
    {u"given name", ContactRole::NamePart, 0},
    {u"שם פרטי", ContactRole::NamePart, 0},
    {u"middle name", ContactRole::NamePart, 1},
    {u"additional name", ContactRole::NamePart, 1},
    {u"שם אמצעי", ContactRole::NamePart, 1},
    {u"last name", ContactRole::NamePart, 2},
    {u"family name", ContactRole::NamePart, 2},
    {u"surname", ContactRole::NamePart, 2},
    {u"שם משפחה", ContactRole::NamePart, 2},
    // mobile numbers
    {u"mobile phone", ContactRole::Number, 0},
    {u"mobile number", ContactRole::Number, 0},
    {u"mobile", ContactRole::Number, 0},
    {u"cell", ContactRole::Number, 0},
    {u"cell phone", ContactRole::Number, 0},
    {u"cellular phone", ContactRole::Number, 0},
    {u"נייד", ContactRole::Number, 0},
    {u"טלפון נייד", ContactRole::Number, 0},
    {u"מספר נייד", ContactRole::Number, 0},
    {u"פלאפון", ContactRole::Number, 0},
    {u"פלא פון", ContactRole::Number, 0},
    {u"סלולרי", ContactRole::Number, 0},
    {u"סלולארי", ContactRole::Number, 0},
    {u"טלפון סלולרי", ContactRole::Number, 0},
    // work and home numbers
    {u"primary phone", ContactRole::Number, 1},
    {u"business phone", ContactRole::Number, 1},
    {u"business phone 2", ContactRole::Number, 1},
    {u"home phone", ContactRole::Number, 1},
    {u"home phone 2", ContactRole::Number, 1},
    {u"work phone", ContactRole::Number, 1},
    {u"company main phone", ContactRole::Number, 1},
    {u"phone", ContactRole::Number, 1},
    {u"phone number", ContactRole::Number, 1},
    {u"telephone", ContactRole::Number, 1},
    {u"tel", ContactRole::Number, 1},
    {u"טלפון", ContactRole::Number, 1},
    {u"טל", ContactRole::Number, 1},
    {u"מספר טלפון", ContactRole::Number, 1},
    {u"טלפון בעבודה", ContactRole::Number, 1},
    {u"טלפון עבודה", ContactRole::Number, 1},
    {u"טלפון במשרד", ContactRole::Number, 1},
    {u"טלפון משרד", ContactRole::Number, 1},
    {u"טלפון בבית", ContactRole::Number, 1},
    {u"טלפון בית", ContactRole::Number, 1},
    // other numbers
    {u"other phone", ContactRole::Number, 2},
    {u"assistants phone", ContactRole::Number, 2},
    {u"car phone", ContactRole::Number, 2},
    {u"callback", ContactRole::Number, 2},
    {u"radio phone", ContactRole::Number, 2},
    {u"isdn", ContactRole::Number, 2},
    {u"tty tdd phone", ContactRole::Number, 2},
    {u"telex", ContactRole::Number, 2},
    {u"טלפון נוסף", ContactRole::Number, 2},
    {u"טלפון אחר", ContactRole::Number, 2},
    // fax and pager
    {u"business fax", ContactRole::Number, 3},
    {u"home fax", ContactRole::Number, 3},
    {u"other fax", ContactRole::Number, 3},
    {u"fax", ContactRole::Number, 3},
    {u"fax number", ContactRole::Number, 3},
    {u"pager", ContactRole::Number, 3},
    {u"pager number", ContactRole::Number, 3},
    {u"פקס", ContactRole::Number, 3},
    {u"מספר פקס", ContactRole::Number, 3},
    {u"פקס בעבודה", ContactRole::Number, 3},
    {u"פקס בבית", ContactRole::Number, 3},
    {u"זימונית", ContactRole::Number, 3},
    // e-mail
    {u"e mail address", ContactRole::Email, 0},
    {u"email address", ContactRole::Email, 0},
    {u"e mail", ContactRole::Email, 0},
    {u"email", ContactRole::Email, 0},
    {u"primary email", ContactRole::Email, 0},
    {u"mail", ContactRole::Email, 0},
    {u"מייל", ContactRole::Email, 0},
    {u"כתובת מייל", ContactRole::Email, 0},
    {u"דואל", ContactRole::Email, 0},
    {u"כתובת דואל", ContactRole::Email, 0},
    {u"דואר אלקטרוני", ContactRole::Email, 0},
    {u"כתובת דואר אלקטרוני", ContactRole::Email, 0},
    {u"אימייל", ContactRole::Email, 0},
    {u"כתובת אימייל", ContactRole::Email, 0},
    {u"e mail 2 address", ContactRole::Email, 1},
    {u"secondary email", ContactRole::Email, 1},
    {u"e mail 3 address", ContactRole::Email, 2},
    // an address written out
    {u"address", ContactRole::Address, 0},
    {u"postal address", ContactRole::Address, 0},
    {u"כתובת", ContactRole::Address, 0},
    {u"כתובת מלאה", ContactRole::Address, 0},
    {u"מען", ContactRole::Address, 0},
    // parts of an unnamed address
    {u"street", ContactRole::AddressPart, 0},
    {u"city", ContactRole::AddressPart, 0},
    {u"state", ContactRole::AddressPart, 0},
    {u"zip", ContactRole::AddressPart, 0},
    {u"zip code", ContactRole::AddressPart, 0},
    {u"postal code", ContactRole::AddressPart, 0},
    {u"country", ContactRole::AddressPart, 0},
    {u"רחוב", ContactRole::AddressPart, 0},
    {u"עיר", ContactRole::AddressPart, 0},
    {u"ישוב", ContactRole::AddressPart, 0},
    {u"יישוב", ContactRole::AddressPart, 0},
    {u"מיקוד", ContactRole::AddressPart, 0},
    {u"מדינה", ContactRole::AddressPart, 0},
    {u"ארץ", ContactRole::AddressPart, 0},
    // the note
    {u"notes", ContactRole::Note, 0},
    {u"note", ContactRole::Note, 0},
    {u"הערות", ContactRole::Note, 0},
    {u"הערה", ContactRole::Note, 0},
};

// The addresses a mail program names by their place ("Business Street", "Home City",
// "Work ZipCode") and the parts it writes of each.
constexpr const char16_t* addressPlaces[] = {u"business", u"home", u"other", u"work"};
// Matched against what follows the place and one space, so "Home ZipCode", normalized to "home
// zipcode", is found.
constexpr const char16_t* addressParts[] = {
    u"street",  u"street 2", u"street 3", u"address",     u"address 2", u"city",           u"state",
    u"zipcode", u"zip code", u"zip",      u"postal code", u"country",   u"country region", u"address po box",
};

// Numbered columns ("Phone 1 - Value", "E-mail 2 - Value", "Address 1 - Formatted").
ContactHeading numberedColumn(const QString& h)
{
    // Runs on the normalized heading: "Phone 1 - Value" has become "phone 1 value", its hyphen
    // turned to a space and the spaces collapsed.
    static const QRegularExpression numbered(QStringLiteral("^(phone|e mail|address) (\\d+) (.+)$"));
    const QRegularExpressionMatch m = numbered.match(h);
    if (!m.hasMatch())
        return {ContactRole::None, -1, {}};
    const QString kind = m.captured(1), what = m.captured(3);
    const int n = m.captured(2).toInt();
    // A numbered phone always gets rank 1 whatever its number, while an e-mail's rank follows its
    // number: "E-mail 2 - Value" gets rank 1; other columns of either kind, such as a type, get
    // the empty heading.
    if (kind == u"phone")
        return what == u"value" ? ContactHeading{ContactRole::Number, 1, {}} : ContactHeading{};
    if (kind == u"e mail")
        return what == u"value" ? ContactHeading{ContactRole::Email, n - 1, {}} : ContactHeading{};
    // The group ties the formatted text and the parts of one numbered address together: "Address 2
    // - City" gives an AddressPart in group "address 2".
    const QString group = QStringLiteral("address %1").arg(n);
    if (what == u"formatted")
        return {ContactRole::Address, 0, group};
    // These columns describe the address rather than hold any of it.
    if (what == u"label" || what == u"type")
        return {};
    return {ContactRole::AddressPart, 0, group};
}

bool hasWord(const QStringList& words, std::initializer_list<const char16_t*> wanted)
{
    for (const char16_t* w : wanted) {
        // Whole words only: "hotel" does not answer to "tel".
        if (words.contains(QStringView(w)))
            return true;
    }
    return false;
}

// A heading none of the tables knows, by its words.
ContactHeading byWords(const QString& h)
{
    const QStringList words = h.split(u' ', Qt::SkipEmptyParts);
    // Tested first, so that "Phone Type" or "Display Name Yomi" is left out instead of being read
    // as a number or a name.
    if (hasWord(words, {u"phonetic", u"yomi", u"type", u"label", u"display", u"סוג", u"תווית"}))
        return {};
    if (hasWord(words, {u"email", u"mail", u"מייל", u"דואל", u"אימייל", u"אלקטרוני"}))
        return {ContactRole::Email, 2, {}};
    if (hasWord(words, {u"mobile", u"cell", u"cellular", u"נייד", u"פלאפון", u"סלולרי", u"סלולארי"}))
        return {ContactRole::Number, 0, {}};
    // Mobile is tested before fax here, so "mobile fax" counts as a mobile number.
    if (hasWord(words, {u"fax", u"pager", u"פקס", u"זימונית"}))
        return {ContactRole::Number, 3, {}};
    if (hasWord(words, {u"phone", u"telephone", u"tel", u"טלפון", u"טל"}))
        return {ContactRole::Number, 2, {}};
    if (hasWord(words, {u"address", u"כתובת"}))
        return {ContactRole::Address, 0, h};
    if (hasWord(words, {u"street", u"city", u"רחוב", u"עיר"}))
        return {ContactRole::AddressPart, 0, {}};
    if (hasWord(words, {u"notes", u"הערות"}))
        return {ContactRole::Note, 0, {}};
    return {};
}

} // namespace

QString normalContactHeading(const QString& heading)
{
    QString h = heading.toLower();
    for (QChar& c : h) {
        if (c == u'-' || c == u'/' || c == u'_' || c == u'\\')
            c = u' ';
    }
    // Drops quotes, dots, brackets, colons, semicolons, stars, Hebrew geresh and gershayim and the
    // typographic apostrophe, so "Assistant's Phone" becomes "assistants phone" and matches the
    // table.
    static const QRegularExpression dropped(QStringLiteral("['\"\\.\\(\\):;*\u05F3\u05F4\u2019]"));
    h.remove(dropped);
    // simplified trims both ends and turns each run of white space, including those left by the
    // replaced separators, into one space.
    return h.simplified();
}

ContactHeading contactHeading(const QString& heading)
{
    const QString h = normalContactHeading(heading);
    for (const KnownHeading& known : knownHeadings) {
        // The exact table comes first, so a heading it knows never reaches the guesses below.
        if (h == QStringView(known.heading))
            return {known.role, known.rank, {}};
    }
    for (const char16_t* place : addressPlaces) {
        const QStringView p(place);
        // The place must be followed by a space and more text, so "home" alone or "homepage" is
        // passed over; the place itself becomes the group, putting "Home Street" and "Home City"
        // together.
        if (!h.startsWith(p) || h.size() <= p.size() || h.at(p.size()) != u' ')
            continue;
        const QStringView rest = QStringView(h).sliced(p.size() + 1);
        for (const char16_t* part : addressParts) {
            if (rest == QStringView(part))
                return {ContactRole::AddressPart, 0, p.toString()};
        }
    }
    // Only a numbered heading (rank 0 or more) stops the search here; anything else falls through
    // to byWords.
    if (const ContactHeading numbered = numberedColumn(h); numbered.rank >= 0)
        return numbered;
    return byWords(h);
}

int numberRankOfLabel(const QString& label)
{
    const QStringList words = normalContactHeading(label).split(u' ', Qt::SkipEmptyParts);
    // A label that is empty or made of dropped characters only gets -1.
    if (words.isEmpty())
        return -1;
    // Fax is tested before mobile here, the opposite of byWords, so a "mobile fax" label ranks 3.
    if (hasWord(words, {u"fax", u"pager", u"פקס", u"זימונית"}))
        return 3;
    if (hasWord(words, {u"mobile", u"cell", u"iphone", u"נייד", u"פלאפון", u"סלולרי", u"סלולארי"}))
        return 0;
    if (hasWord(words, {u"work", u"home", u"main", u"business", u"עבודה", u"בית", u"ראשי", u"משרד"}))
        return 1;
    // Any label with words, none of them known, counts as another number.
    return 2;
}

} // namespace exchange
