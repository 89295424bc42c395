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

QString field(schema::Table table, int field)
{
    return quoteIdentifier(schema::fieldNames(table)[std::size_t(field)]);
}

QString fieldList(schema::Table table)
{
    QStringList cols;
    for (const QLatin1String& f : schema::fieldNames(table))
        cols << quoteIdentifier(f);
    return cols.join(QLatin1Char(','));
}

} // namespace sqlnames
