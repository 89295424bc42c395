#include "shell/ProgramStore.h"

#include "core/common/StoreMessages.h"
#include "shell/AppInfo.h"
#include "store/StoreBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{
// Why the store at the location could not be opened, for the user.
QString cannotOpen(const QString& location, const StoreError& error)
{
    return storemessages::openFailed(StoreFactory::shown(location), error);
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
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    storeFactory().createFile(partial);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw StoreError(QStringLiteral("unable to create %1").arg(path));
    }
}
} // namespace

const StoreFactory& storeFactory()
{
    static const StoreFactory factory(appinfo::storePassword);
    return factory;
}

QString programStorePath(const QString& programDir)
{
    return QDir::toNativeSeparators(QDir(programDir).filePath(appinfo::storeFileName));
}

std::unique_ptr<Store> openProgramStore(const QString& programDir, QString* message)
{
    const QString path = programStorePath(programDir);
    try {
        return storeFactory().open(path);
    } catch (const StoreError& e) {
        if (message)
            *message = cannotOpen(path, e);
        return nullptr;
    }
}

StoreLocation defaultStoreLocation(const QString& explicitPath)
{
    QString chosen = explicitPath;
    if (chosen.isEmpty())
        chosen = QSettings().value(QLatin1String(serverSettingKey)).toString();
    return {chosen, QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

QString chooseStorePath(const StoreLocation& location)
{
    if (!location.explicitPath.isEmpty())
        return StoreFactory::normalised(location.explicitPath);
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
    try {
        const bool userStore = location.explicitPath.isEmpty() && !location.userDataDir.isEmpty() &&
                               path == QDir(location.userDataDir).filePath(appinfo::storeFileName);
        if (userStore && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            createUserStore(path);
        // What a killed backup or restore left beside a store file is removed, never opened.
        if (!StoreFactory::namesServer(path))
            storebackup::removeLeftovers(path);
        auto db = storeFactory().open(path);
        if (StoreFile* file = db->file(); file && !file->passesQuickCheck())
            throw StoreError(StoreError::Kind::Damaged,
                             QStringLiteral("database disk image is malformed (the integrity check failed)"));
        return db;
    } catch (const StoreError& e) {
        if (message)
            *message = cannotOpen(path, e);
        return nullptr;
    }
}

QString passwordOnCommandLine(const QString& location)
{
    if (!StoreFactory::namesServer(location) || !StoreFactory::carriesPassword(location))
        return {};
    return QStringLiteral("kvrdesk: כתובת השרת כוללת סיסמה, שכל משתמש במחשב הזה יכול לקרוא ברשימת "
                          "התוכניות הפועלות; kvrdesk אינו מקבל סיסמה בשורת הפקודה. יש לרשום אותה בקובץ "
                          "~/.pgpass (הרשאות 0600), או בקובץ ש-PGPASSFILE מציין, ולתת את הכתובת בלעדיה\n");
}

bool takeStoreOption(QStringList& arguments, QString* path, QString* error)
{
    path->clear();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--store")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                *error = QStringLiteral("kvrdesk: אחרי --store יש לתת שם קובץ (FILE)\n");
                return false;
            }
            *path = arguments.at(i + 1);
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
