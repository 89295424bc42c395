#pragma once
// What the user is told when the store refuses or a record moved under a list.

#include "store/StoreError.h"

#include <QString>

namespace storemessages
{

// The record vanished or changed since the list was filled: nothing was written.
QString listChanged();

// The chosen record vanished or changed before its dialog opened: nothing was being saved,
// the list is shown again.
QString listChangedBeforeOpening();

// The text to show for a failed store operation: the list-changed text when a record moved,
// else the store's own text.
QString textFor(const StoreError& error);

// A write the store refused: says in Hebrew that nothing was saved and what the user can do,
// above the store's own text (the list-changed text when a record moved).
QString writeFailed(const StoreError& error);

// A list that could not be read: the rows read last stay on screen, above the store's text.
QString readFailed(const StoreError& error);

// Shown once when the store could be opened for reading only (a write-protected file, or a
// server role that may only read); also beside the disabled write buttons.
QString readOnlyNotice();

} // namespace storemessages
