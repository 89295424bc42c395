// PLACEHOLDER: the catalogue work replaces these with the real tables.
#include "guide/ReferenceTables.h"

void fillLetterTable(FlexGrid&) {}
void Fill_GridButtons() {}
void Fill_GridCodes() {}
