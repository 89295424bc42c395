/*
 * Wraps one prepared statement on the store's connection. Each failing SQLite call becomes a
 * StoreError through sqliteerror::of, which reads the connection's message.
 */
#include "store/SqlStatement.h"

#include "store/SqliteError.h"

SqlStatement::SqlStatement(const SqlCipherStore& db, const QString& sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteerror::of(db.handle(), rc);
}

void SqlStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // bind returns.
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw sqliteerror::of(m_db.handle(), rc);
}

void SqlStatement::bind(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        throw sqliteerror::of(m_db.handle(), rc);
}

bool SqlStatement::step()
{
    // Any code other than a row or the end, such as SQLITE_BUSY, throws with the kind sqliteerror
    // derives.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw sqliteerror::of(m_db.handle(), rc);
}

QByteArrayView SqlStatement::view(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    // A NULL column has no text pointer and reads as empty. column_bytes is called after
    // column_text, so it counts the text's bytes, and embedded NULs are kept.
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt, col)) : QByteArrayView("");
}

void SqlStatement::bindBytes(int index, const QByteArray& bytes)
{
    const int rc = sqlite3_bind_text(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw sqliteerror::of(m_db.handle(), rc);
}

QString SqlStatement::text(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString(QLatin1String(""));
}
