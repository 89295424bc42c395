// The CSV library's functions that reading a CSV file uses. The program is not linked against
// the library: it is loaded by the first CSV import. When it cannot be loaded the parser
// cannot be set up, and the file is reported as one that cannot be read.

#include "store/ForwardedFunction.h"

#include <csv.h>

namespace
{
LoadedLibrary& library()
{
    static LoadedLibrary loaded(QStringLiteral(KVR_LIBCSV_FILE));
    return loaded;
}
constexpr int notLoaded = -1;
} // namespace

extern "C" {
KVR_FORWARDED_FUNCTION(library(), int, csv_init, notLoaded, (struct csv_parser * p, unsigned char options),
                       (p, options))
KVR_FORWARDED_VOID_FUNCTION(library(), csv_free, (struct csv_parser * p), (p))
KVR_FORWARDED_VOID_FUNCTION(library(), csv_set_delim, (struct csv_parser * p, unsigned char c), (p, c))
KVR_FORWARDED_VOID_FUNCTION(library(), csv_set_blk_size, (struct csv_parser * p, size_t size), (p, size))
KVR_FORWARDED_VOID_FUNCTION(library(), csv_set_space_func, (struct csv_parser * p, int (*f)(unsigned char)),
                            (p, f))
KVR_FORWARDED_FUNCTION(library(), size_t, csv_parse, 0,
                       (struct csv_parser * p, const void* s, size_t len, void (*cb1)(void*, size_t, void*),
                        void (*cb2)(int, void*), void* data),
                       (p, s, len, cb1, cb2, data))
KVR_FORWARDED_FUNCTION(library(), int, csv_fini, notLoaded,
                       (struct csv_parser * p, void (*cb1)(void*, size_t, void*), void (*cb2)(int, void*),
                        void* data),
                       (p, cb1, cb2, data))
}
