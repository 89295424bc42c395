#pragma once
// The file engine's failures as StoreError: the kind decided from the engine's result code,
// the engine's own text kept for support.

#include "store/StoreError.h"

struct sqlite3;

namespace sqliteerror
{
// The kind of failure a result code of the engine stands for.
StoreError::Kind kindOf(int resultCode);
// The error for a failed call on the connection (null when opening failed before it existed).
StoreError of(sqlite3* db, int resultCode);
} // namespace sqliteerror
