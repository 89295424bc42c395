/*
 * Thin wrappers over one prepared SQLite statement and over a write transaction that rolls back
 * unless committed, plus quoting of identifiers. Errors become StoreError with the connection's
 * text.
 */
#include "directory/store/Statement.h"

Statement::Statement(const Database& db, const QString& sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
        throw StoreError(db.errorText());
}

void Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // bind returns.
    if (sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw StoreError(m_db.errorText());
}

void Statement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        throw StoreError(m_db.errorText());
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Anything but a row or done, such as a file still busy after the wait, throws.
    throw StoreError(m_db.errorText());
}

QString Statement::text(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    // A NULL column gives a null pointer and reads as the empty text, matching the IFNULL in
    // Cursor's identity clause.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString(QLatin1String(""));
}

WriteTransaction::WriteTransaction(Database& db) : m_db(db)
{
    // IMMEDIATE takes the write lock at once, waiting up to the busy timeout for it.
    m_db.exec("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction()
{
    // This runs on exceptions and early returns alike, and the rollback's result is ignored.
    if (!m_done)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::commit()
{
    m_db.exec("COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back by the destructor.
    m_done = true;
}

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    // Example: my"t becomes "my""t".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
