#include "store/PgRoles.h"

#include "store/SqlNames.h"

#include <QStringList>

namespace pgroles
{

namespace
{
// A quoted name as an SQL string literal, for format() and pg_get_serial_sequence().
QString literal(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
} // namespace

QString grantScript()
{
    QStringList tables;
    QStringList dataTables;
    for (schema::Table table : schema::allTables)
        dataTables << sqlnames::table(table);
    tables << quoteIdentifier(QStringLiteral("kvr_schema")) << dataTables;
    const QString reader = quoteIdentifier(QLatin1String(readers));
    const QString editor = quoteIdentifier(QLatin1String(editors));

    QString sql;
    sql += QStringLiteral(
               "-- kvrdesk: group roles for the office's staff. Run once in the office's database,\n"
               "-- after kvrdesk has made its tables, as a superuser:\n"
               "--   kvrdesk server-roles | runuser -u postgres -- psql -v ON_ERROR_STOP=1 -d DATABASE\n"
               "-- then give each person a login role in one of the groups, e.g.\n"
               "--   CREATE ROLE reception LOGIN PASSWORD '...' IN ROLE %1;\n"
               "BEGIN;\n")
               .arg(editor);
    sql += QStringLiteral("DO $$\nBEGIN\n");
    for (const QString& role : {QString::fromLatin1(readers), QString::fromLatin1(editors)})
        sql += QStringLiteral("  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = %1) THEN\n"
                              "    CREATE ROLE %2 NOLOGIN;\n"
                              "  END IF;\n")
                   .arg(literal(role), quoteIdentifier(role));
    // The database and schema are those the script runs in, whatever their names.
    sql += QStringLiteral("  EXECUTE format('GRANT CONNECT ON DATABASE %I TO %2, %3', current_database());\n"
                          "  EXECUTE format('GRANT USAGE ON SCHEMA %I TO %2, %3', current_schema());\n")
               .arg(reader, editor);
    for (const QString& table : dataTables)
        sql += QStringLiteral("  EXECUTE format('GRANT USAGE ON SEQUENCE %s TO %1', "
                              "pg_get_serial_sequence(%2, 'id'));\n")
                   .arg(editor, literal(table));
    sql += QStringLiteral("END $$;\n");
    // Both read everything; LISTEN needs no grant. Editors also write the lists (never the
    // schema version table) and may lock them against other writers for an import.
    sql += QStringLiteral("GRANT SELECT ON %1 TO %2, %3;\n")
               .arg(tables.join(QLatin1String(", ")), reader, editor);
    sql += QStringLiteral("GRANT INSERT, UPDATE, DELETE ON %1 TO %2;\n")
               .arg(dataTables.join(QLatin1String(", ")), editor);
    sql += QStringLiteral("COMMIT;\n");
    return sql;
}

} // namespace pgroles
