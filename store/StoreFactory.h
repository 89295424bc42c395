#pragma once
// The one place that opens a store. A location is either a database server's connection URI
// ("postgresql://..." or "postgres://...") or the path of an encrypted store file; the key the
// files are encrypted with is given to the factory once and kept here.

#include "store/Store.h"

#include <QString>

class StoreFactory
{
public:
    enum class Create {
        No,        // a missing store is an error of kind NotFound
        IfMissing, // a missing file is made empty; a server's empty database gets the tables
    };

    explicit StoreFactory(QString key) : m_key(std::move(key)) {}

    // Opens the store at the location. Throws StoreError of the failure's kind: NotFound for a
    // file that is not there (unless create), NotAStore for a file that is no store or one this
    // key does not open, Unreachable for a server that does not answer, and so on. A server's
    // database always gets this program's tables when it has none.
    std::unique_ptr<Store> open(const QString& location, Create create = Create::No) const;

    // Makes an empty store file with every table; throws StoreError when the file exists.
    void createFile(const QString& path) const;

    // True when the location names a database server rather than a file.
    static bool namesServer(const QString& location);
    // True when a server's connection string carries a password (which this program never
    // keeps).
    static bool carriesPassword(const QString& location);
    // The location as it is opened: a file's path made absolute, a server's URI as given.
    static QString normalised(const QString& location);
    // The location to show the user: a file's path in the system's spelling, a server's URI
    // as given but without a password.
    static QString shown(const QString& location);

    // The key the store files are encrypted with (backups of a file are made with it too).
    const QString& key() const { return m_key; }

private:
    QString m_key;
};
