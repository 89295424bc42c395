#pragma once
// A fresh encrypted store in a temporary folder, open for the test's lifetime, and a second
// connection to the same file that plays another program working on it.

#include "store/SqlCipherStore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TempStore
{
public:
    TempStore();  // creates <tmp>/price.mdb and opens it
    ~TempStore(); // closes it

    QString folder() const { return m_dir.path(); }
    QString path() const;
    SqlCipherStore& db() { return *m_db; }

    // Adds rows through the second connection (another program on the same file).
    void insert(const QString& table, const QList<QStringList>& rows);
    // Runs SQL through the second connection.
    void execOther(const QString& sql);
    // All rows of a table, in rowid order, read through the second connection.
    QList<QStringList> rows(const QString& table);
    // The second connection, opened once on first use.
    SqlCipherStore& other();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlCipherStore> m_db;
    std::unique_ptr<SqlCipherStore> m_other;
};

// The schema table of the given stored name ("stations", "lines", "my_phone").
schema::Table tableNamed(const QString& name);
