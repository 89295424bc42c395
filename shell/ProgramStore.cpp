#include "shell/ProgramStore.h"

#include "shell/AppInfo.h"

#include <QDir>

QString programStorePath(const QString& programDir)
{
    return QDir::toNativeSeparators(QDir(programDir).filePath(appinfo::storeFileName));
}

std::unique_ptr<Store> openProgramStore(const QString& programDir, QString* message)
{
    const QString path = programStorePath(programDir);
    try {
        return SqlCipherStore::open(path, appinfo::storePassword);
    } catch (const StoreError& e) {
        if (message)
            *message = QStringLiteral("לא ניתן לפתוח את קובץ הנתונים:\n%1\n\n%2").arg(path, e.text());
        return nullptr;
    }
}
