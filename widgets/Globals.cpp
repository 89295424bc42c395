/*
 * Gives the shared program-wide variables their starting values: no store open, nothing selected.
 */
#include "widgets/Globals.h"

Store* gDB = nullptr;
bool gSmartPhone = true;
QString gPhoneTitle = QStringLiteral("טלפון חכם 773X - ");
qint16 gListKind = 0;
qint32 gSelNumber = -1;
qint32 gSelBookId = -1;
qint32 gMsgResult = 0;
