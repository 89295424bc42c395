#pragma once
// Finding and opening the program's store at start-up: a price.mdb beside the program (portable
// use), a file named with --store, or the store in the user's data folder, created empty on the
// first start.

#include "store/SqlCipherStore.h"

#include <QString>
#include <QStringList>
#include <memory>

// The store file's path: the program's folder joined to the file name.
QString programStorePath(const QString& programDir);

// Opens the store in programDir. On failure returns null and sets message to a Hebrew text
// that names the file and carries the store's own error text. Never creates or changes a file.
std::unique_ptr<Store> openProgramStore(const QString& programDir, QString* message);

// The places the store is looked for, in order.
struct StoreLocation {
    QString explicitPath; // --store FILE|URI, else the server kept in the settings; used alone
    QString programDir;   // a price.mdb here is used as it is
    QString userDataDir;  // otherwise price.mdb here, created on the first start
};

// The program's own places: its folder and QStandardPaths::AppDataLocation. Without an
// explicit path, a database server kept in the settings ("store/server") is used.
StoreLocation defaultStoreLocation(const QString& explicitPath = QString());

// The settings key that keeps the office's database server (a connection URI, no password).
inline constexpr auto serverSettingKey = "store/server";

// The file (or the server's connection URI) that will be opened for these places.
QString chooseStorePath(const StoreLocation& location);

// Opens the chosen store. A server location connects to the database server (its tables are
// made on an empty database). Only the store in the user's data folder is ever created: when it is
// missing, the folder is made (private to the user) and an empty encrypted store put there. An
// existing file that cannot be opened is never replaced: null with the message, as above.
std::unique_ptr<Store> openStoreAt(const StoreLocation& location, QString* message);

// A server URI given on the command line must carry no password: the arguments of a running
// program can be read by every user of the computer. Empty when location holds none, else the
// refusal to print, which points to where the client library looks for passwords.
QString passwordOnCommandLine(const QString& location);

// Takes "--store FILE" (or "--store=FILE") out of a command line. Returns false with error set
// when the option lacks its file or names a server with a password in it; *path stays empty
// when the option is not there.
bool takeStoreOption(QStringList& arguments, QString* path, QString* error);
