/*
 * Quotes a name as an SQL identifier by doubling each embedded double quote and wrapping the
 * result, e.g. a"b becomes "a""b".
 */
#include "store/SqlNames.h"

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace sqlnames
{

QString table(schema::Table table)
{
    return quoteIdentifier(schema::tableName(table));
}

} // namespace sqlnames
