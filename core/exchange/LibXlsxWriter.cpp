// The workbook library's functions that the Excel export uses. The program is not linked
// against the library: it is loaded by the first Excel export. When it cannot be loaded no
// workbook can be made, and the export reports that the file cannot be written.

#include "store/ForwardedFunction.h"

#include <xlsxwriter.h>

namespace
{
LoadedLibrary& library()
{
    static LoadedLibrary loaded(QStringLiteral(KVR_LIBXLSXWRITER_FILE));
    return loaded;
}
} // namespace

extern "C" {
KVR_FORWARDED_FUNCTION(library(), lxw_workbook*, workbook_new_opt, nullptr,
                       (const char* filename, lxw_workbook_options* options), (filename, options))
KVR_FORWARDED_FUNCTION(library(), lxw_worksheet*, workbook_add_worksheet, nullptr,
                       (lxw_workbook * workbook, const char* sheetname), (workbook, sheetname))
KVR_FORWARDED_FUNCTION(library(), lxw_format*, workbook_add_format, nullptr, (lxw_workbook * workbook),
                       (workbook))
KVR_FORWARDED_FUNCTION(library(), lxw_error, workbook_close, LXW_ERROR_MEMORY_MALLOC_FAILED,
                       (lxw_workbook * workbook), (workbook))
KVR_FORWARDED_VOID_FUNCTION(library(), format_set_bold, (lxw_format * format), (format))
KVR_FORWARDED_VOID_FUNCTION(library(), format_set_num_format, (lxw_format * format, const char* numFormat),
                            (format, numFormat))
KVR_FORWARDED_VOID_FUNCTION(library(), format_set_reading_order, (lxw_format * format, uint8_t value),
                            (format, value))
KVR_FORWARDED_VOID_FUNCTION(library(), worksheet_right_to_left, (lxw_worksheet * worksheet), (worksheet))
KVR_FORWARDED_VOID_FUNCTION(library(), worksheet_freeze_panes,
                            (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col), (worksheet, row, col))
KVR_FORWARDED_FUNCTION(library(), lxw_error, worksheet_set_column, LXW_ERROR_MEMORY_MALLOC_FAILED,
                       (lxw_worksheet * worksheet, lxw_col_t firstCol, lxw_col_t lastCol, double width,
                        lxw_format* format),
                       (worksheet, firstCol, lastCol, width, format))
KVR_FORWARDED_FUNCTION(library(), lxw_error, worksheet_write_string, LXW_ERROR_MEMORY_MALLOC_FAILED,
                       (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                        lxw_format* format),
                       (worksheet, row, col, string, format))
}
