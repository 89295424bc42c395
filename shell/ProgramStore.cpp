/*
 * Finds, creates and opens the program's store at start-up, and takes the store option out of the
 * command line. defaultStoreLocation gathers the places to look, chooseStorePath picks one of
 * them, and openStoreAt either connects to a database server or opens the encrypted file, creating
 * it only in the user's data folder. No StoreError leaves these functions: each one is caught and
 * turned into a Hebrew message through the out parameter, which may be null, with a null store
 * returned. takeStoreOption refuses a server address that carries a password.
 */
#include "shell/ProgramStore.h"

#include "shell/AppInfo.h"
#include "store/PgStore.h"
#include "store/StoreBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace
{
QString cannotOpen(const QString& path, const QString& why)
{
    return QStringLiteral("לא ניתן לפתוח את קובץ הנתונים:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), why);
}

QString cannotReachServer(const QString& location, const QString& why)
{
    return QStringLiteral("לא ניתן להתחבר לשרת הנתונים:\n%1\n\n%2").arg(location, why);
}

// The server's address for a message: the URI without a password in it.
QString withoutPassword(const QString& location)
{
    QUrl url(location);
    // An address that does not parse is replaced by a fixed label rather than shown as typed,
    // since its text could still hold a password.
    if (!url.isValid())
        return QStringLiteral("(כתובת שרת)");
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}

// Makes the user's store: the folder private to the user, the file written under another name
// and moved into place only when complete, so a start that is cut short leaves no half store.
void createUserStore(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw StoreError(QStringLiteral("unable to create the folder %1").arg(folder));
        // Permissions are set only on a folder made here; a folder that already exists keeps its
        // own.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString partial = path + QStringLiteral(".new");
    // A .new file left by an earlier start that was cut short is removed first, so the new store
    // starts from nothing.
    QFile::remove(partial);
    SqlCipherStore::createEmpty(partial, appinfo::storePassword);
    // QFile::rename does not overwrite an existing file, so a file that appeared at path meanwhile
    // makes this fail; the partial file is then removed and the error thrown.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw StoreError(QStringLiteral("unable to create %1").arg(path));
    }
}
} // namespace

QString programStorePath(const QString& programDir)
{
    return QDir::toNativeSeparators(QDir(programDir).filePath(appinfo::storeFileName));
}

std::unique_ptr<Store> openProgramStore(const QString& programDir, QString* message)
{
    const QString path = programStorePath(programDir);
    try {
        // Unlike openStoreAt, there is no leftover removal and no integrity check here.
        return SqlCipherStore::open(path, appinfo::storePassword);
    } catch (const StoreError& e) {
        if (message)
            *message = cannotOpen(path, e.text());
        return nullptr;
    }
}

StoreLocation defaultStoreLocation(const QString& explicitPath)
{
    QString chosen = explicitPath;
    // The settings are read only when no path was given, so --store always wins over the kept
    // server.
    if (chosen.isEmpty())
        chosen = QSettings().value(QLatin1String(serverSettingKey)).toString();
    return {chosen, QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

QString chooseStorePath(const StoreLocation& location)
{
    // A server URI is returned as it is, never turned into a file path.
    if (PgStore::isServerLocation(location.explicitPath))
        return location.explicitPath;
    if (!location.explicitPath.isEmpty())
        return QFileInfo(location.explicitPath).absoluteFilePath();
    const QString beside = QDir(location.programDir).filePath(appinfo::storeFileName);
    // Any entry of that name counts, even one that is not a good store: it is reported, not
    // passed over for another file.
    if (QFileInfo::exists(beside) || QFileInfo(beside).isSymLink())
        return beside;
    return QDir(location.userDataDir).filePath(appinfo::storeFileName);
}

std::unique_ptr<Store> openStoreAt(const StoreLocation& location, QString* message)
{
    const QString path = chooseStorePath(location);
    if (PgStore::isServerLocation(path)) {
        try {
            return PgStore::connect(path);
        } catch (const StoreError& e) {
            if (message)
                *message = cannotReachServer(withoutPassword(path), e.text());
            return nullptr;
        }
    }
    try {
        // True only with no explicit path and the path falling back to the user's data folder; a
        // store beside the program or named with --store is never created.
        const bool userStore = location.explicitPath.isEmpty() && !location.userDataDir.isEmpty() &&
                               path == QDir(location.userDataDir).filePath(appinfo::storeFileName);
        if (userStore && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            createUserStore(path);
        // What a killed backup or restore left is removed, never opened.
        storebackup::removeLeftovers(path);
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        // A failed quick check is turned into a StoreError so that it reaches the user through the
        // same message as a failed open.
        if (!storebackup::passesQuickCheck(*db))
            throw StoreError(QStringLiteral("database disk image is malformed (the integrity check failed)"));
        return db;
    } catch (const StoreError& e) {
        if (message)
            *message = cannotOpen(path, e.text());
        return nullptr;
    }
}

QString passwordOnCommandLine(const QString& location)
{
    if (!PgStore::isServerLocation(location) || !PgStore::carriesPassword(location))
        return {};
    return QStringLiteral("kvrdesk: כתובת השרת כוללת סיסמה, שכל משתמש במחשב הזה יכול לקרוא ברשימת "
                          "התוכניות הפועלות; kvrdesk אינו מקבל סיסמה בשורת הפקודה. יש לרשום אותה בקובץ "
                          "~/.pgpass (הרשאות 0600), או בקובץ ש-PGPASSFILE מציין, ולתת את הכתובת בלעדיה\n");
}

bool takeStoreOption(QStringList& arguments, QString* path, QString* error)
{
    path->clear();
    // Index 0, the program name, is skipped. Only the first --store is taken; the function returns
    // right after it, leaving any later one in arguments.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--store")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                *error = QStringLiteral("kvrdesk: אחרי --store יש לתת שם קובץ (FILE)\n");
                return false;
            }
            *path = arguments.at(i + 1);
            // Both the option and its value are removed, so the remaining arguments no longer
            // contain them.
            arguments.remove(i, 2);
            *error = passwordOnCommandLine(*path);
            return error->isEmpty();
        }
        if (a.startsWith(QLatin1String("--store="))) {
            *path = a.mid(8);
            arguments.remove(i);
            if (path->isEmpty()) {
                *error = QStringLiteral("kvrdesk: אחרי --store יש לתת שם קובץ (FILE)\n");
                return false;
            }
            *error = passwordOnCommandLine(*path);
            return error->isEmpty();
        }
    }
    return true;
}
