#pragma once
// The fixed reference tables of the guide window.

#include <QString>

class FlexGrid;

namespace guide
{

// Fills the letter-entry table: which character each number of presses of a key gives.
void fillLetterTable(FlexGrid& grid);
// Fills the buttons table of the system telephone with its texts, each row at its designed
// height; completeButtonsTable then gives each row its button's picture and makes it as tall
// as its picture and purpose need (the costly part: every picture read and every purpose laid
// out).
void fillButtonsTable(FlexGrid& grid);
void completeButtonsTable(FlexGrid& grid);
// Fills the feature-code table of the programming panel.
void fillCodesTable(FlexGrid& grid);

// The font of the letter table's star-key cells: "WST_Czec" where installed, else a substitute
// that is shown bold and larger so the cell still reads as the telephone's star key.
QString starKeyFontFamily();
bool starKeyFontInstalled();

} // namespace guide
