#pragma once
// Table and field names of the schema as SQL spells them, quoted as identifiers. Both backends
// write their statements with these, so no statement carries a name of its own.

#include "store/Schema.h"

#include <QString>
#include <QStringList>

// A name quoted as an SQL identifier.
QString quoteIdentifier(const QString& name);

namespace sqlnames
{
// The table's quoted name.
QString table(schema::Table table);
// One field's quoted name.
QString field(schema::Table table, int field);
// "f1,f2,..." over every field of the table, in stored order.
QString fieldList(schema::Table table);
} // namespace sqlnames
