/*
 * Maps SQLite result codes to StoreError kinds and builds the error with the engine's message.
 */
#include "store/SqliteError.h"

#include <sqlcipher/sqlite3.h>

namespace sqliteerror
{
StoreError::Kind kindOf(int resultCode)
{
    using Kind = StoreError::Kind;
    // Masking with 0xff reduces an extended result code to its primary code, so
    // SQLITE_BUSY_SNAPSHOT, for instance, still counts as Locked.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::Locked;
    case SQLITE_READONLY:
        return Kind::ReadOnly;
    case SQLITE_CANTOPEN:
        return Kind::NotFound;
    case SQLITE_NOTADB:
        return Kind::NotAStore;
    case SQLITE_CORRUPT:
        return Kind::Damaged;
    case SQLITE_FULL:
        return Kind::DiskFull;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Kind::NoPermission;
    default:
        return Kind::Other;
    }
}

StoreError of(sqlite3* db, int resultCode)
{
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    return StoreError(kindOf(resultCode), QString::fromUtf8(text));
}
} // namespace sqliteerror
