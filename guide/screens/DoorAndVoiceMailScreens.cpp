// PLACEHOLDER: rows not written yet; the catalogue work replaces this file.
#include "guide/screens/ScreenTable.h"
#include "guide/screens/Screens.h"

using namespace screens;

void Show_DoorPhone() { showScreen({catAddOns, u"DoorPhone", {}}); }
void Show_RecordMessages() { showScreen({catAddOns, u"RecordMessages", {}}); }
void Show_SetPassword() { showScreen({catAddOns, u"SetPassword", {}}); }
void Show_RetrieveMessages() { showScreen({catAddOns, u"RetrieveMessages", {}}); }
