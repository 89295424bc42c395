#pragma once
// Program-wide state shared between the windows.

#include <QString>
#include <QtGlobal>

class Store;

extern Store* gDB;          // the one open store, owned by the main window
extern bool gSmartPhone;    // true while the system telephone is chosen in the guide
extern QString gPhoneTitle; // "טלפון חכם 773X - " or "שלוחה רגילה - "
extern qint16 gListKind;    // directory list shown: 0 extensions, 1 outside lines
extern qint32 gSelNumber;   // record position the edit dialog opens, -1 when none
extern qint32 gSelBookId;   // phone book position to edit, -1 adds a new entry
extern qint32 gMsgResult;   // answer of the last question (1 OK, 2 anything else)
