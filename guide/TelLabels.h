#pragma once

// Writes the descriptions under the three telephone models and the note below them.
void Fill_TelLabels();
