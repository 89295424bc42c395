#include "shell/ProgramStore.h"

#include "shell/common/AppInfo.h"

#include <QDir>

QString programStorePath(const QString& programDir)
{
    return QDir::toNativeSeparators(QDir(programDir).filePath(appinfo::storeFileName));
}

std::unique_ptr<Database> openProgramStore(const QString& programDir, QString* message)
{
    const QString path = programStorePath(programDir);
    try {
        return Database::open(path, appinfo::storePassword);
    } catch (const StoreError& e) {
        if (message)
            *message = QStringLiteral("לא ניתן לפתוח את קובץ הנתונים:\n%1\n\n%2").arg(path, e.text());
        return nullptr;
    }
}
