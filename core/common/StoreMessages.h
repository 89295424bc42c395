#pragma once
// What the user is told when the store refuses or a record moved under a list. Each text is
// chosen by the kind of failure; the store's own text follows below it, for support. No text
// assumes that the store is a file: it may as well be the office's server.

#include "store/StoreError.h"

#include <QString>

namespace storemessages
{

// The record vanished or changed since the list was filled: nothing was written.
QString listChanged();

// The chosen record vanished or changed before its dialog opened: nothing was being saved,
// the list is shown again.
QString listChangedBeforeOpening();

// One Hebrew sentence on what went wrong and what the user can do, by the kind of failure.
QString reason(StoreError::Kind kind);

// The text to show for a failed store operation: the list-changed text when a record moved,
// else the reason above the store's own text.
QString textFor(const StoreError& error);

// A write the store refused: says in Hebrew that nothing was saved and why, above the store's
// own text (the list-changed text when a record moved).
QString writeFailed(const StoreError& error);

// A list that could not be read: the rows read last stay on screen; the reason and the
// store's text follow.
QString readFailed(const StoreError& error);

// A store that could not be opened at all, at the place shown.
QString openFailed(const QString& shownLocation, const StoreError& error);

// Shown once when the store could be opened for reading only (a write-protected file, or a
// server role that may only read); also beside the disabled write buttons.
QString readOnlyNotice();

} // namespace storemessages
