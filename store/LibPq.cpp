// The client library's functions that the server store uses. The program is not linked against
// the library: a start that opens the store file never loads it, and the first connection to
// a server does.

#include "store/LibPq.h"

#include "store/ForwardedFunction.h"

#include <libpq-fe.h>

namespace
{
// Shared by every forwarding function below; as a function-local static it is built on the first
// call, only once even when threads race, and lives until the program ends.
LoadedLibrary& library()
{
    // The file name is fixed at build time by KVR_LIBPQ_FILE; constructing the object loads
    // nothing until load() or the first forwarded call.
    static LoadedLibrary loaded(QStringLiteral(KVR_LIBPQ_FILE));
    return loaded;
}
// Answered by the functions that report a failure when the library is not there.
char notLoaded[] = "the database server's client library cannot be loaded";
} // namespace

// Lets a caller learn why the library is missing before connecting; the forwarding functions below
// only fall back without a reason.
bool libpq::load(QString* why)
{
    // A failed load is remembered, so every later call answers the same reason without trying the
    // file again.
    return library().load(why);
}

extern "C" {
// Each line defines one client-library function under its own name with C linkage, checked against
// its declaration in libpq-fe.h. The first call resolves the symbol once into a static. When the
// library cannot be loaded, calls answer a fallback: null pointers, CONNECTION_BAD,
// PGRES_FATAL_ERROR, -1 for the socket, 0 for counts and lengths, or the notLoaded text for error
// messages. That text is a writable array because these functions return char*. Connecting without
// the library thus yields a null connection whose PQstatus is CONNECTION_BAD.
KVR_FORWARDED_FUNCTION(library(), PGconn*, PQconnectdbParams, nullptr,
                       (const char* const* keywords, const char* const* values, int expandDbname),
                       (keywords, values, expandDbname))
KVR_FORWARDED_FUNCTION(library(), PQconninfoOption*, PQconninfoParse, nullptr,
                       (const char* conninfo, char** errmsg), (conninfo, errmsg))
KVR_FORWARDED_VOID_FUNCTION(library(), PQconninfoFree, (PQconninfoOption * options), (options))
KVR_FORWARDED_VOID_FUNCTION(library(), PQfreemem, (void* ptr), (ptr))
KVR_FORWARDED_VOID_FUNCTION(library(), PQfinish, (PGconn * conn), (conn))
KVR_FORWARDED_VOID_FUNCTION(library(), PQreset, (PGconn * conn), (conn))
KVR_FORWARDED_FUNCTION(library(), ConnStatusType, PQstatus, CONNECTION_BAD, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), char*, PQerrorMessage, notLoaded, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), char*, PQhost, nullptr, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), char*, PQuser, nullptr, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), char*, PQport, nullptr, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), char*, PQdb, nullptr, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), int, PQsocket, -1, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), int, PQbackendPID, 0, (const PGconn* conn), (conn))
KVR_FORWARDED_FUNCTION(library(), PQnoticeProcessor, PQsetNoticeProcessor, nullptr,
                       (PGconn * conn, PQnoticeProcessor proc, void* arg), (conn, proc, arg))
KVR_FORWARDED_FUNCTION(library(), PGresult*, PQexec, nullptr, (PGconn * conn, const char* query),
                       (conn, query))
KVR_FORWARDED_FUNCTION(library(), PGresult*, PQexecParams, nullptr,
                       (PGconn * conn, const char* command, int nParams, const Oid* paramTypes,
                        const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                        int resultFormat),
                       (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                        resultFormat))
KVR_FORWARDED_FUNCTION(library(), ExecStatusType, PQresultStatus, PGRES_FATAL_ERROR, (const PGresult* res),
                       (res))
KVR_FORWARDED_FUNCTION(library(), char*, PQresultErrorMessage, notLoaded, (const PGresult* res), (res))
KVR_FORWARDED_FUNCTION(library(), int, PQntuples, 0, (const PGresult* res), (res))
KVR_FORWARDED_FUNCTION(library(), char*, PQgetvalue, nullptr, (const PGresult* res, int row, int field),
                       (res, row, field))
KVR_FORWARDED_FUNCTION(library(), int, PQgetlength, 0, (const PGresult* res, int row, int field),
                       (res, row, field))
KVR_FORWARDED_FUNCTION(library(), char*, PQcmdTuples, nullptr, (PGresult * res), (res))
KVR_FORWARDED_VOID_FUNCTION(library(), PQclear, (PGresult * res), (res))
KVR_FORWARDED_FUNCTION(library(), int, PQconsumeInput, 0, (PGconn * conn), (conn))
KVR_FORWARDED_FUNCTION(library(), int, PQresetStart, 0, (PGconn * conn), (conn))
KVR_FORWARDED_FUNCTION(library(), PostgresPollingStatusType, PQresetPoll, PGRES_POLLING_FAILED,
                       (PGconn * conn), (conn))
KVR_FORWARDED_FUNCTION(library(), PGnotify*, PQnotifies, nullptr, (PGconn * conn), (conn))
}
