#pragma once
// The fixed rows of the guide's reference tables: the letter-entry table, the buttons of the
// system telephone, the programming instructions and the feature codes.

#include "core/guide/ScreenTable.h"

#include <span>

namespace guide
{

// The letter-entry table, rows 1 to 12: cells separated by tabs, the key's name first, then the
// character that each number of presses gives.
std::span<const char16_t* const> letterRows();

struct ButtonRow {
    const char16_t* name;    // "\r\n" breaks the cell into lines
    const char16_t* purpose; // likewise
};

// The buttons of the system telephone, in table order: row n shows picture 100 + n.
std::span<const ButtonRow> buttonRows();

// How to store a feature on a programmable button, printed above the feature codes; its fixed
// title is the panel's title at start-up.
extern const ScreenDef programmingInstructions;

// The feature codes: feature, tab, code.
std::span<const char16_t* const> featureCodeRows();

} // namespace guide
