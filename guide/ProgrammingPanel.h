#pragma once
// The reference panel on programming the telephone's keys: instruction lines above, the table of
// feature codes below.

#include "guide/InstructionPanel.h"

class FlexGrid;

class ProgrammingPanel : public InstructionPanel
{
public:
    ProgrammingPanel();

    // Prints the instruction lines and fills the code table.
    void fill();

private:
    FlexGrid* m_codesTable = nullptr; // "GridCodes"
};
