#pragma once
// A prepared statement with bound parameters; finalised when it goes out of scope.

#include "store/SqlCipherStore.h"
#include "store/SqlNames.h"

#include <sqlcipher/sqlite3.h>

class SqlStatement
{
public:
    SqlStatement(const SqlCipherStore& db, const QString& sql);
    ~SqlStatement() { sqlite3_finalize(m_stmt); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void bind(int index, const QString& text);
    void bind(int index, qint64 value);
    bool step(); // true while a row is available; throws StoreError on failure
    QString text(int col) const;
    // The column's value as stored, byte for byte (text or blob), empty for NULL; valid until
    // the statement steps again.
    QByteArrayView view(int col) const;
    void bindBytes(int index, const QByteArray& bytes); // bound as text
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    const SqlCipherStore& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
