#pragma once
// The directory report: the list the directory window shows, printed as pages of a table under
// the logo, a dated title and a page number, on any paged paint device (a printer or a PDF
// file). The plan of the pages is in core/printing/ReportPlan.h; this part reads the grid and
// draws.

#include "core/printing/ReportPlan.h"

#include <QPagedPaintDevice>

class GridView;
class QAbstractItemModel;

// Copies a grid model's headings, column alignments and rows in their current order, with the
// given font, widths and direction.
ReportTable reportTableFromModel(const QAbstractItemModel& model, const QFont& font,
                                 const QList<int>& colTwips, Qt::LayoutDirection direction);
// The same for a grid as shown: its font, column widths and direction.
ReportTable reportTableOf(const GridView& grid);

// Prints a whole report on device as one job: begins a painter (starting the job), prints
// every page and ends the painter (sending the job). Returns false with a reason when the
// device could not start or finish the job.
bool printDirectoryReport(QPagedPaintDevice& device, const ReportTable& table, QString* error = nullptr);
