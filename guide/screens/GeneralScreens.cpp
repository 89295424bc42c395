// PLACEHOLDER: rows not written yet; the catalogue work replaces this file.
#include "guide/screens/ScreenTable.h"
#include "guide/screens/Screens.h"

using namespace screens;

// Eleven screen procedures of the general category: each passes showScreen a row of catGeneral, a
// name literal equal to its own suffix after Show_, and an empty braced third member, and none of
// them shares state.
void Show_AbsenceMessage() { showScreen({catGeneral, u"AbsenceMessage", {}}); }
void Show_AccountCode() { showScreen({catGeneral, u"AccountCode", {}}); }
void Show_SpeakerBreakIn() { showScreen({catGeneral, u"SpeakerBreakIn", {}}); }
void Show_BusyCampOn() { showScreen({catGeneral, u"BusyCampOn", {}}); }
void Show_HoldCall() { showScreen({catGeneral, u"HoldCall", {}}); }
void Show_CallIntrusion() { showScreen({catGeneral, u"CallIntrusion", {}}); }
void Show_CallPark() { showScreen({catGeneral, u"CallPark", {}}); }
void Show_CallPickup() { showScreen({catGeneral, u"CallPickup", {}}); }
void Show_CallWaiting() { showScreen({catGeneral, u"CallWaiting", {}}); }
void Show_Conference() { showScreen({catGeneral, u"Conference", {}}); }
// As in every row here, only the name literal tells this screen from the others in the general
// category.
void Show_NoInterruptions() { showScreen({catGeneral, u"NoInterruptions", {}}); }
