#pragma once
// A prepared statement with bound parameters; finalised when it goes out of scope.

#include "directory/store/Database.h"

#include <sqlcipher/sqlite3.h>

class Statement
{
public:
    Statement(const Database& db, const QString& sql);
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QString& text);
    void bind(int index, qint64 value);
    bool step(); // true while a row is available; throws StoreError on failure
    QString text(int col) const;
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    const Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// A write transaction that rolls back unless committed.
class WriteTransaction
{
public:
    explicit WriteTransaction(Database& db);
    ~WriteTransaction();
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

QString quoteIdentifier(const QString& name);
