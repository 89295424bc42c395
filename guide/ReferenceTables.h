#pragma once
// The fixed reference tables of the guide window.

class FlexGrid;

// Fills the letter-entry table: which character each number of presses of a key gives.
void fillLetterTable(FlexGrid& grid);
// Fills the buttons table of the system telephone on the guide window.
void Fill_GridButtons();
// Prints the programmable-button instructions and fills the feature-code table.
void Fill_GridCodes();
