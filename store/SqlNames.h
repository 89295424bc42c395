#pragma once
// Table names of the schema as SQL spells them, quoted as identifiers. Both backends write their
// statements with these (and with the field names each store learns from its tables), so no
// statement carries a name of its own.

#include "store/Schema.h"

#include <QString>
#include <QStringList>

// A name quoted as an SQL identifier.
QString quoteIdentifier(const QString& name);

namespace sqlnames
{
// The table's quoted name.
QString table(schema::Table table);
} // namespace sqlnames
