/*
 * Turns a screen definition into printed lines and title text for the chosen telephone type.
 * renderScreen walks the rows in order and drops those whose variant does not match the telephone.
 * rowText builds each kept row's text. A single running colour is carried from row to row. A
 * heading, a note or a row with its own ink sets that colour for its line, then leaves it black.
 * The colour after the last row is returned, so the caller can carry it into the next render.
 * screenTitle and the two title helpers build the title-label strings.
 */
#include "core/guide/ScreenRenderer.h"

#include <optional>

namespace guide
{

// The result ends in " - " so a category and a title can be appended directly. screenTitle takes
// it as its prefix, and referenceTitle calls it.
QString phoneTitle(Telephone telephone)
{
    return telephone == Telephone::System ? QStringLiteral("טלפון חכם 773X - ")
                                          : QStringLiteral("שלוחה רגילה - ");
}

QString telephoneTitle(Telephone telephone)
{
    return telephone == Telephone::System ? QStringLiteral("טלפון חכם מסדרת 773X")
                                          : QStringLiteral("שלוחה רגילה");
}

namespace
{

// Both prints for either type, System only for the smart phone, and Ordinary for any other type.
// The final false is reached only for a value outside the enum.
bool rowPrinted(const ScreenRow& row, Telephone telephone)
{
    const bool smartPhone = telephone == Telephone::System;
    switch (row.variant) {
    case Variant::Both:
        return true;
    case Variant::System:
        return smartPhone;
    case Variant::Ordinary:
        return !smartPhone;
    }
    return false;
}

// Ink::Current gives nullopt, meaning the row names no colour of its own. renderScreen then falls
// back to the kind's default colour or to the running colour.
std::optional<QColor> inkColour(Ink ink)
{
    switch (ink) {
    case Ink::Red:
        return inkRed;
    case Ink::Blue:
        return inkBlue;
    case Ink::Black:
        return inkBlack;
    case Ink::Current:
        break;
    }
    return std::nullopt;
}

} // namespace

// A blank row yields an empty string whatever its indent or text. Example: a step with indent 2,
// Bullet::Double and text "x" gives two spaces, two bullets, one space, then "x". A plain row with
// indent 3 gives three spaces before its text.
QString rowText(const ScreenRow& row)
{
    if (row.kind == LineKind::Blank)
        return {};
    QString s(row.indent, QLatin1Char(' '));
    if (row.kind == LineKind::Step) {
        s += bulletChar;
        switch (row.bullet) {
        case Bullet::Spaced:
            s += QLatin1Char(' ');
            break;
        case Bullet::NoSpace:
            break;
        case Bullet::Double:
            s += bulletChar;
            s += QLatin1Char(' ');
            break;
        }
    }
    // fromUtf16 with no length reads up to the terminating zero of the row's literal.
    s += QString::fromUtf16(row.text);
    return s;
}

// Example with a blue start colour: a plain row prints blue and a heading prints red. Every later
// step or plain row prints black until another row carries its own colour. A screen whose rows are
// all filtered out returns no lines and an end colour equal to the start colour.
RenderedScreen renderScreen(const ScreenDef& screen, Telephone telephone, const QColor& startColour)
{
    RenderedScreen out;
    QColor colour = startColour;
    for (const ScreenRow& row : screen.rows) {
        if (!rowPrinted(row, telephone))
            continue;
        // A heading is red and a note blue unless the row names its own colour; either way
        // the colour is black again after the line. Other rows use the current colour.
        std::optional<QColor> own = inkColour(row.ink);
        if (!own && row.kind == LineKind::Heading)
            own = inkRed;
        if (!own && row.kind == LineKind::Note)
            own = inkBlue;
        if (own)
            colour = *own;
        out.lines.append({rowText(row), colour});
        if (own)
            colour = inkBlack;
    }
    // This is the colour in effect after the last kept row.
    out.endColour = colour;
    return out;
}

// With fixedTitle set, the prefix and category are ignored.
QString screenTitle(const ScreenDef& screen, const QString& prefix)
{
    if (screen.fixedTitle)
        return screen.title.toString();
    return prefix + screen.category.toString() + screen.title.toString();
}

} // namespace guide
