#pragma once
// What the user is told when the store refuses or a record moved under a list.

#include "store/StoreError.h"

#include <QString>

namespace storemessages
{

// The record vanished or changed since the list was filled: nothing was written.
QString listChanged();

// The text to show for a failed store operation: the list-changed text when a record moved,
// else the store's own text.
QString textFor(const StoreError& error);

} // namespace storemessages
