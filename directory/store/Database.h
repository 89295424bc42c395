#pragma once
// The encrypted store file: one SQLCipher connection keyed with the program's password.
// All SQL of the program lives in this folder; every value is bound as a parameter.

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

struct sqlite3;

// A failed store operation, carrying the store's own error text.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The record of a table changed or vanished since the list was filled: nothing was written.
class RecordChangedError : public StoreError
{
public:
    explicit RecordChangedError(const QString& text) : StoreError(text) {}
};

class Database
{
public:
    // Opens an existing store for reading and writing. Never creates, changes or truncates
    // the file: a missing file, a wrong password or a file that is not a store throws
    // StoreError with the store's text.
    static std::unique_ptr<Database> open(const QString& path, const QString& password);
    // Creates a new empty store with the three tables; throws when the file already exists.
    static void createEmpty(const QString& path, const QString& password);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }
    // The fields of a table in their stored order (read from the file).
    QStringList fieldNames(const QString& table) const;

    // Runs one statement that takes no parameters and returns no rows.
    void exec(const char* sql);
    QString errorText() const;

private:
    Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}
    sqlite3* m_db;
    QString m_path;
};
