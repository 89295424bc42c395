/*
 * Resolves a plugin's full path: the file beside the executable when it exists there, otherwise
 * the file under the plugin folder relative to the executable, with the path cleaned.
 */
#include "printing/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programplugin
{

QString path(const QString& fileName)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programDir.filePath(QStringLiteral(KVR_PLUGIN_DIR_FROM_PROGRAM "/") + fileName));
}

} // namespace programplugin
