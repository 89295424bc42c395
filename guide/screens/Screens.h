#pragma once
// The instruction screen procedures, one per feature node of the guide's tree.

// Elementary operations
void Show_MakeCall();
void Show_AnswerCall();
void Show_TransferCall();
// General operations
void Show_AbsenceMessage();
void Show_AccountCode();
void Show_SpeakerBreakIn();
void Show_BusyCampOn();
void Show_HoldCall();
void Show_CallIntrusion();
void Show_CallPark();
void Show_CallPickup();
void Show_CallWaiting();
void Show_Conference();
void Show_NoInterruptions();
// Redial and further general operations
void Show_Redial();
void Show_ResetExtension();
void Show_PersonalSpeedDial();
void Show_SystemSpeedDial();
void Show_Paging();
void Show_DoNotDisturb();
void Show_FollowMe();
void Show_ReminderRing();
void Show_HotLine();
// Door and voice mail
void Show_DoorPhone();
void Show_RecordMessages();
void Show_SetPassword();
void Show_RetrieveMessages();
// Manager options
void Show_CallRouter();
void Show_NightService();
void Show_SetTimeDate();
void Show_SpeedDialNumbers();
void Show_SpeedDialNames();
