// PLACEHOLDER: rows not written yet; the catalogue work replaces this file.
#include "guide/screens/ScreenTable.h"
#include "guide/screens/Screens.h"

using namespace screens;

// Nine screen procedures of the general category, each handing showScreen one row built from
// catGeneral, its feature's name as a UTF-16 literal and an empty braced third member; none keeps
// state, so they may be called in any order.
void Show_Redial() { showScreen({catGeneral, u"Redial", {}}); }
void Show_ResetExtension() { showScreen({catGeneral, u"ResetExtension", {}}); }
void Show_PersonalSpeedDial() { showScreen({catGeneral, u"PersonalSpeedDial", {}}); }
void Show_SystemSpeedDial() { showScreen({catGeneral, u"SystemSpeedDial", {}}); }
void Show_Paging() { showScreen({catGeneral, u"Paging", {}}); }
void Show_DoNotDisturb() { showScreen({catGeneral, u"DoNotDisturb", {}}); }
void Show_FollowMe() { showScreen({catGeneral, u"FollowMe", {}}); }
void Show_ReminderRing() { showScreen({catGeneral, u"ReminderRing", {}}); }
void Show_HotLine() { showScreen({catGeneral, u"HotLine", {}}); }
