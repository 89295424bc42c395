/*
 * Creates the program's tables on the server and checks whether this connection may write to them.
 * setUp takes a transaction-scoped advisory lock, then either checks the version mark of an
 * existing schema or, on a database with none of the program's tables, makes the version table, a
 * trigger function that notifies the change channel with the table's name, and each data table
 * with its trigger. canWrite puts every needed right into one SELECT, joined by AND with the
 * transaction's read-only setting. setUp belongs inside a transaction: the lock and the new tables
 * become final together when it commits.
 */
#include "store/PgSchema.h"

#include "store/PgConnection.h"
#include "store/SqlNames.h"

namespace
{
// Held while the tables are checked or created.
constexpr auto schemaLockKey = "7039411";
} // namespace

namespace pgschema
{
void setUp(PgConnection& conn)
{
    // The lock is released only when the caller's transaction ends, so a second desk waits here
    // until the first has committed and then finds kvr_schema.
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(QLatin1String(schemaLockKey)));
    const PgResult marked = conn.run(QStringLiteral("SELECT to_regclass('kvr_schema') IS NOT NULL"));
    if (marked.isTrue(0, 0)) {
        const PgResult v = conn.run(QStringLiteral("SELECT max(version) FROM kvr_schema"));
        const qint64 found = v.integer(0, 0);
        // A higher version is refused; an equal or lower one is accepted without change.
        if (found > version)
            conn.fail(QStringLiteral("the database holds tables of a newer kvrdesk (schema version %1; this "
                                     "program knows up to %2); nothing was written, use a newer kvrdesk")
                          .arg(found)
                          .arg(version));
        return;
    }
    // With no version mark, any program table already present means the database was not made by
    // kvrdesk, so setUp fails before creating anything.
    for (schema::Table table : schema::allTables) {
        const PgResult there = conn.run(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"),
                                        {quoteIdentifier(schema::tableName(table))});
        if (there.isTrue(0, 0))
            conn.fail(QStringLiteral("the database holds a table %1 that kvrdesk did not make; nothing was "
                                     "written")
                          .arg(schema::tableName(table)));
    }
    conn.run(QStringLiteral("CREATE TABLE kvr_schema (version integer NOT NULL)"));
    conn.run(QStringLiteral("INSERT INTO kvr_schema VALUES (%1)").arg(version));
    conn.run(QStringLiteral("CREATE FUNCTION kvr_announce_change() RETURNS trigger LANGUAGE plpgsql AS $$ "
                            "BEGIN PERFORM pg_notify('%1', TG_TABLE_NAME); RETURN NULL; END $$")
                 .arg(QLatin1String(PgConnection::changeChannel)));
    for (schema::Table table : schema::allTables) {
        QStringList cols;
        for (const QLatin1String& f : schema::fieldNames(table))
            cols << quoteIdentifier(f) + QStringLiteral(" text");
        // The record number comes last, so that a plain "VALUES (...)" of the fields fits.
        conn.run(QStringLiteral("CREATE TABLE %1 (%2, id bigserial PRIMARY KEY)")
                     .arg(sqlnames::table(table), cols.join(QLatin1String(", "))));
        // FOR EACH STATEMENT sends one notification per statement, not per record; RETURN NULL is
        // ignored in AFTER triggers.
        conn.run(
            QStringLiteral("CREATE TRIGGER kvr_changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                           "FOR EACH STATEMENT EXECUTE FUNCTION kvr_announce_change()")
                .arg(sqlnames::table(table)));
    }
}

bool canWrite(PgConnection& conn)
{
    // Every right a write needs, each asked on its own (a list of rights asks whether any one of
    // them is held): adding, changing and deleting records, and taking record numbers.
    QStringList checks;
    for (schema::Table table : schema::allTables) {
        // Doubling the quotes turns the quoted table name into a string literal for the privilege
        // functions.
        const QString name = sqlnames::table(table).replace(QLatin1Char('\''), QLatin1String("''"));
        for (const char* right : {"INSERT", "UPDATE", "DELETE"})
            checks << QStringLiteral("has_table_privilege('%1', '%2')").arg(name, QLatin1String(right));
        checks << QStringLiteral("has_sequence_privilege(pg_get_serial_sequence('%1', 'id'), 'USAGE')")
                      .arg(name);
    }
    // Gives one boolean. It is true only when every check holds and the transaction is not
    // read-only.
    const PgResult r =
        conn.run(QStringLiteral("SELECT %1 AND current_setting('transaction_read_only') = 'off'")
                     .arg(checks.join(QLatin1String(" AND "))));
    return r.isTrue(0, 0);
}
} // namespace pgschema
