#pragma once
// The instruction screens, one per feature node of the guide's tree.

#include "core/guide/ScreenTable.h"

namespace guide::screens
{

// Elementary operations
extern const ScreenDef makeCall;
extern const ScreenDef answerCall;
extern const ScreenDef transferCall;
// General operations
extern const ScreenDef absenceMessage;
extern const ScreenDef accountCode;
extern const ScreenDef speakerBreakIn;
extern const ScreenDef busyCampOn;
extern const ScreenDef holdCall;
extern const ScreenDef callIntrusion;
extern const ScreenDef callPark;
extern const ScreenDef callPickup;
extern const ScreenDef callWaiting;
extern const ScreenDef conference;
extern const ScreenDef noInterruptions;
// Redial and further general operations
extern const ScreenDef redial;
extern const ScreenDef resetExtension;
extern const ScreenDef personalSpeedDial;
extern const ScreenDef systemSpeedDial;
extern const ScreenDef paging;
extern const ScreenDef doNotDisturb;
extern const ScreenDef followMe;
extern const ScreenDef reminderRing;
extern const ScreenDef hotLine;
// Door and voice mail
extern const ScreenDef doorPhone;
extern const ScreenDef recordMessages;
extern const ScreenDef setPassword;
extern const ScreenDef retrieveMessages;
// Manager options
extern const ScreenDef callRouter;
extern const ScreenDef nightService;
extern const ScreenDef setTimeDate;
extern const ScreenDef speedDialNumbers;
extern const ScreenDef speedDialNames; // offers the letter-entry table

} // namespace guide::screens
