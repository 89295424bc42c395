#pragma once
// Turns an instruction screen (a title and a table of rows) into the lines of the instruction
// panel, and prints it there.

#include "guide/InstructionPanel.h"
#include "guide/screens/ScreenTable.h"

#include <QColor>
#include <QList>
#include <QString>

namespace screens
{

inline const QColor inkRed(255, 0, 0);
inline const QColor inkBlue(0, 0, 255);
inline const QColor inkBlack(0, 0, 0);
inline constexpr QChar bulletChar = QChar(0x2022);

struct RenderedScreen {
    QList<InstructionPanel::Line> lines;
    QColor endColour; // the panel's text colour after the last row
};

// The lines a screen prints for one telephone type (smartPhone: the system telephone),
// starting from the panel's current text colour. The colour persists from row to row: a
// heading or note changes it and sets black again after its line; a step or plain line takes
// whatever colour is current.
RenderedScreen renderScreen(const ScreenDef& screen, bool smartPhone, const QColor& startColour);

// The text of one row as printed: indent spaces, then the bullet form of a step, then the text.
QString rowText(const ScreenRow& row);

// The title written to the title label: phoneTitle + category + title, or the title alone.
QString screenTitle(const ScreenDef& screen, const QString& phoneTitle);

} // namespace screens

// Empties the instruction panel (colour unchanged) and hides the letter-entry table and its button.
void Clear_Screen();
