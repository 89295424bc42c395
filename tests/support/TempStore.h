#pragma once
// A fresh encrypted store in a temporary folder, opened as gDB for the test's lifetime.

#include "directory/store/Database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TempStore
{
public:
    TempStore();  // creates <tmp>/price.mdb and sets gDB to it
    ~TempStore(); // closes it and clears gDB

    QString folder() const { return m_dir.path(); }
    QString path() const;
    Database& db() { return *m_db; }

    // Adds rows through a second, independent connection (another program on the same file).
    void insert(const QString& table, const QList<QStringList>& rows);
    // Runs SQL through a second connection.
    void execOther(const QString& sql);
    // All rows of a table, in rowid order, read through a second connection.
    QList<QStringList> rows(const QString& table);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};
