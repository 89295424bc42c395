#pragma once
// The export and import a window offers for its list: the file dialog with filters for the
// formats the list can take, the preview, and the summary afterwards.

#include "store/Schema.h"

#include <QList>
#include <QStringList>

class QWidget;
class Store;

namespace listexchange
{

// Asks for a file and writes the rows (in the order shown) to it; tells the user when the
// file cannot be written.
void exportList(QWidget* parent, schema::Table table, const QList<QStringList>& rows);

// Asks for a file, shows the preview and, when the user confirms, writes the accepted rows;
// true when any record was added (the caller refills its list).
bool importList(QWidget* parent, Store& store, schema::Table table);

} // namespace listexchange
