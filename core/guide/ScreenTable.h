#pragma once
// An instruction screen is data: a title and a table of rows, printed by one renderer.

#include <QString>
#include <QStringView>
#include <span>

namespace guide
{

// The telephone type chosen in the guide; screens print the rows of that type.
enum class Telephone { System, Ordinary };

// The start of every title while a telephone type is chosen.
QString phoneTitle(Telephone telephone);
// The guide's title while no screen is shown: the chosen telephone's name.
QString telephoneTitle(Telephone telephone);

enum class Variant { Both, System, Ordinary }; // which telephone type prints the row
enum class LineKind { Heading, Step, Plain, Note, Blank };
enum class Bullet { Spaced, NoSpace, Double }; // "• text", "•text", "•• text"
enum class Ink { Current, Red, Blue, Black };  // colour set for this row alone

struct ScreenRow {
    Variant variant;
    LineKind kind;
    const char16_t* text = u"";
    int indent = 0;                 // spaces printed in front of the line
    Bullet bullet = Bullet::Spaced; // steps only
    Ink ink = Ink::Current;         // a step or plain line in its own colour, black again after it
};

struct ScreenDef {
    QStringView category; // e.g. u" פעולות בסיסיות - "; empty with a fixed title
    QStringView title;    // title text, or the whole title when fixedTitle is set
    std::span<const ScreenRow> rows;
    bool fixedTitle = false;
    bool offersLetterTable = false; // the letter-entry table's button comes with the screen
};

// Category texts of the title, one per branch of the feature tree.
inline constexpr QStringView catPhone = u" מכשיר הטלפון - ";
inline constexpr QStringView catBasic = u" פעולות בסיסיות - ";
inline constexpr QStringView catGeneral = u" פעולות כלליות - ";
inline constexpr QStringView catAddOns = u" תוספות - ";
inline constexpr QStringView catVoiceMail = u" תוספות - דואר קולי - ";
inline constexpr QStringView catPersonal = u" תכנות אישי - ";
inline constexpr QStringView catManager = u" אפשרויות מנהל - ";

} // namespace guide
