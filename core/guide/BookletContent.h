#pragma once
// What the printed guide holds for one telephone type: its instruction screens in the order of
// the feature tree, each with its title and its lines in their colours, then the reference
// tables (letters, buttons, feature codes) where the telephone has them. Also the height each
// section's rows take on paper, for the booklet's page plan.

#include "core/guide/ScreenRenderer.h"
#include "core/guide/Subjects.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace guide
{

struct BookletSection {
    enum class Kind { Screen, Letters, Buttons, Codes };
    Kind kind = Kind::Screen;
    QString title;            // the contents entry and the heading above the section
    QList<PrintedLine> lines; // a screen's lines; for the codes, the instructions above the table
    // Reference tables: the heading row first, then the data rows, cells column 0 first. In the
    // buttons table data row n shows picture ":/buttons/<100 + n>.svg" in column 0; "\n"
    // breaks a cell into lines.
    QList<QStringList> table;
};

// The title of a screen in the booklet: its category and name, without the telephone's name.
QString bookletTitle(const ScreenDef& screen);

// The whole guide of one telephone type.
QList<BookletSection> bookletSections(Telephone telephone);

// The section for what the guide shows for a subject: an instruction screen, or the buttons
// or feature-code panel; nothing for a panel that is a picture.
std::optional<BookletSection> sectionForSubject(const Subject& subject, Telephone telephone);

// The look of the sections on paper, in twips.
namespace bookletlook
{
constexpr int lineTwips = 300;       // one printed line, 11 points
constexpr int letterRowTwips = 380;  // a row of the letters table
constexpr int buttonHeadTwips = 404; // the heading row of the buttons table
constexpr int buttonRowTwips = 940;  // a row of the buttons table, with its picture
constexpr int codeRowTwips = 380;    // a row of the feature codes
} // namespace bookletlook

// The height of each row of a section as printed: lines, then table rows.
QList<int> sectionRowTwips(const BookletSection& section);

} // namespace guide
