// PLACEHOLDER: rows not written yet; the catalogue work replaces this file.
#include "guide/screens/ScreenTable.h"
#include "guide/screens/Screens.h"

using namespace screens;

void Show_CallRouter() { showScreen({catManager, u"CallRouter", {}}); }
void Show_NightService() { showScreen({catManager, u"NightService", {}}); }
void Show_SetTimeDate() { showScreen({catManager, u"SetTimeDate", {}}); }
void Show_SpeedDialNumbers() { showScreen({catManager, u"SpeedDialNumbers", {}}); }
void Show_SpeedDialNames() { showScreen({catManager, u"SpeedDialNames", {}}); }
