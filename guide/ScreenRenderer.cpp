/*
 * Turns a screen definition into coloured panel lines and prints them in the guide window.
 * rowPrinted filters rows by telephone type, rowText builds each line's text, and renderScreen
 * carries a running colour from row to row. showScreen clears the panel, writes the title and
 * prints each line in its colour. Both showScreen and Clear_Screen do nothing when no guide window
 * exists.
 */
#include "guide/ScreenRenderer.h"

#include "guide/frm02KVR.h"
#include "widgets/Globals.h"

#include "widgets/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

namespace screens
{

namespace
{

// Both rows print for either type, System rows only for the system telephone, and Ordinary rows
// only for the other.
bool rowPrinted(const ScreenRow& row, bool smartPhone)
{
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

// Current has no colour of its own, so the row keeps the running colour.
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

QString rowText(const ScreenRow& row)
{
    if (row.kind == LineKind::Blank)
        return {};
    // Example: indent 2, a Double step and text X give two spaces, two bullets, a space, then X.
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
    s += QString::fromUtf16(row.text);
    return s;
}

RenderedScreen renderScreen(const ScreenDef& screen, bool smartPhone, const QColor& startColour)
{
    RenderedScreen out;
    QColor colour = startColour;
    for (const ScreenRow& row : screen.rows) {
        if (!rowPrinted(row, smartPhone))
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
    out.endColour = colour;
    return out;
}

QString screenTitle(const ScreenDef& screen, const QString& phoneTitle)
{
    // A fixed title leaves out the telephone's title prefix and the category.
    if (screen.fixedTitle)
        return screen.title.toString();
    return phoneTitle + screen.category.toString() + screen.title.toString();
}

void showScreen(const ScreenDef& screen)
{
    frm02KVR* w = frm02KVR::instance();
    if (!w)
        return;
    Clear_Screen();
    w->lblKot->setText(screenTitle(screen, gPhoneTitle));
    const bool smartPhone = gSmartPhone; // read once
    InstructionPanel* panel = w->picText;
    const RenderedScreen r = renderScreen(screen, smartPhone, panel->textColour());
    for (const InstructionPanel::Line& line : r.lines) {
        // Each line's colour is set before it is printed; the end colour is restored, so the next
        // screen starts from it.
        panel->setTextColour(line.colour);
        panel->printLine(line.text);
    }
    panel->setTextColour(r.endColour);
}

} // namespace screens

void Clear_Screen()
{
    frm02KVR* w = frm02KVR::instance();
    if (!w)
        return;
    w->picText->clearLines();
    w->GridLetters->hide();
    w->lblGridLetters->hide();
    w->cmdShowL->hide();
}
