// The encrypted database library's functions that the file store uses. The program is not
// linked against the library (nor, through it, against the crypto library): it is loaded with
// the first store file opened, on the thread that opens it.

#include "store/LibSqlCipher.h"

#include "store/ForwardedFunction.h"

#include <sqlcipher/sqlite3.h>

namespace
{
// Shared by every forwarding function below; built on the first call as a function-local static,
// only once even when threads race, and kept until the program ends.
LoadedLibrary& library()
{
    // The file name is fixed at build time by KVR_LIBSQLCIPHER_FILE; constructing the object loads
    // nothing.
    static LoadedLibrary loaded(QStringLiteral(KVR_LIBSQLCIPHER_FILE));
    return loaded;
}
// Answered by the functions that report a failure when the library is not there.
const char notLoaded[] = "the encrypted database library cannot be loaded";
} // namespace

// Lets the store report why the library is missing before it opens a file; the forwarding
// functions only fall back.
bool libsqlcipher::load(QString* why)
{
    return library().load(why);
}

extern "C" {
// Written out rather than made with the macro, because a missing library must also set the out
// parameter. A caller that checks or closes *db after a failure then sees null instead of an
// uninitialised pointer.
int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs)
{
    // Resolved once; when the library failed to load, the pointer stays null for every later call.
    static const auto function = loadedFunction<decltype(&sqlite3_open_v2)>(library(), "sqlite3_open_v2");
    if (!function) {
        *db = nullptr;
        // The code sqlite3_open_v2 itself returns when a file cannot be opened.
        return SQLITE_CANTOPEN;
    }
    return function(filename, db, flags, vfs);
}
// Fallbacks for a missing library: SQLITE_ERROR for calls that do work, SQLITE_OK for close,
// finalize and backup_finish since there is nothing to release, -1 from sqlite3_db_readonly, 0 for
// counts, lengths and values, null for text and handles, and notLoaded for error texts. notLoaded
// is const here because sqlite3_errmsg and sqlite3_errstr return const char*. sqlite3_free then
// does nothing.
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_key, SQLITE_ERROR, (sqlite3 * db, const void* key, int size),
                       (db, key, size))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_close, SQLITE_OK, (sqlite3 * db), (db))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_busy_timeout, SQLITE_ERROR, (sqlite3 * db, int ms), (db, ms))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_db_readonly, -1, (sqlite3 * db, const char* name), (db, name))
KVR_FORWARDED_FUNCTION(library(), const char*, sqlite3_errmsg, notLoaded, (sqlite3 * db), (db))
KVR_FORWARDED_FUNCTION(library(), const char*, sqlite3_errstr, notLoaded, (int rc), (rc))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_changes, 0, (sqlite3 * db), (db))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_sleep, 0, (int ms), (ms))
KVR_FORWARDED_VOID_FUNCTION(library(), sqlite3_free, (void* p), (p))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_exec, SQLITE_ERROR,
                       (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**),
                        void* argument, char** error),
                       (db, sql, callback, argument, error))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_prepare_v2, SQLITE_ERROR,
                       (sqlite3 * db, const char* sql, int size, sqlite3_stmt** statement, const char** tail),
                       (db, sql, size, statement, tail))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_step, SQLITE_ERROR, (sqlite3_stmt * statement), (statement))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_finalize, SQLITE_OK, (sqlite3_stmt * statement), (statement))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_bind_text, SQLITE_ERROR,
                       (sqlite3_stmt * statement, int index, const char* text, int size,
                        void (*destructor)(void*)),
                       (statement, index, text, size, destructor))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_bind_int64, SQLITE_ERROR,
                       (sqlite3_stmt * statement, int index, sqlite3_int64 value), (statement, index, value))
KVR_FORWARDED_FUNCTION(library(), const unsigned char*, sqlite3_column_text, nullptr,
                       (sqlite3_stmt * statement, int column), (statement, column))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_column_bytes, 0, (sqlite3_stmt * statement, int column),
                       (statement, column))
KVR_FORWARDED_FUNCTION(library(), sqlite3_int64, sqlite3_column_int64, 0,
                       (sqlite3_stmt * statement, int column), (statement, column))
KVR_FORWARDED_FUNCTION(library(), sqlite3_backup*, sqlite3_backup_init, nullptr,
                       (sqlite3 * target, const char* targetName, sqlite3* source, const char* sourceName),
                       (target, targetName, source, sourceName))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_backup_step, SQLITE_ERROR,
                       (sqlite3_backup * backup, int pages), (backup, pages))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_backup_finish, SQLITE_OK, (sqlite3_backup * backup), (backup))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_backup_remaining, 0, (sqlite3_backup * backup), (backup))
KVR_FORWARDED_FUNCTION(library(), int, sqlite3_backup_pagecount, 0, (sqlite3_backup * backup), (backup))
}
