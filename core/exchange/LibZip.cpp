// The ZIP library's functions that reading a workbook uses. The program is not linked against
// the library (it brings the crypto and compression libraries with it): it is loaded by the
// first workbook read. When it cannot be loaded the workbook cannot be opened, and is reported
// as one that cannot be read.

#include "store/ForwardedFunction.h"

#include <zip.h>

namespace
{
LoadedLibrary& library()
{
    static LoadedLibrary loaded(QStringLiteral(KVR_LIBZIP_FILE));
    return loaded;
}
constexpr int failed = -1;
} // namespace

extern "C" {
KVR_FORWARDED_VOID_FUNCTION(library(), zip_error_init, (zip_error_t * error), (error))
KVR_FORWARDED_VOID_FUNCTION(library(), zip_error_fini, (zip_error_t * error), (error))
KVR_FORWARDED_FUNCTION(library(), zip_source_t*, zip_source_buffer_create, nullptr,
                       (const void* data, zip_uint64_t len, int freep, zip_error_t* error),
                       (data, len, freep, error))
KVR_FORWARDED_FUNCTION(library(), zip_t*, zip_open_from_source, nullptr,
                       (zip_source_t * source, int flags, zip_error_t* error), (source, flags, error))
KVR_FORWARDED_VOID_FUNCTION(library(), zip_source_free, (zip_source_t * source), (source))
KVR_FORWARDED_VOID_FUNCTION(library(), zip_discard, (zip_t * archive), (archive))
KVR_FORWARDED_FUNCTION(library(), zip_int64_t, zip_name_locate, failed,
                       (zip_t * archive, const char* name, zip_flags_t flags), (archive, name, flags))
KVR_FORWARDED_VOID_FUNCTION(library(), zip_stat_init, (zip_stat_t * stat), (stat))
KVR_FORWARDED_FUNCTION(library(), int, zip_stat, failed,
                       (zip_t * archive, const char* name, zip_flags_t flags, zip_stat_t* stat),
                       (archive, name, flags, stat))
KVR_FORWARDED_FUNCTION(library(), zip_file_t*, zip_fopen, nullptr,
                       (zip_t * archive, const char* name, zip_flags_t flags), (archive, name, flags))
KVR_FORWARDED_FUNCTION(library(), zip_int64_t, zip_fread, failed,
                       (zip_file_t * file, void* buffer, zip_uint64_t count), (file, buffer, count))
KVR_FORWARDED_FUNCTION(library(), int, zip_fclose, failed, (zip_file_t * file), (file))
}
