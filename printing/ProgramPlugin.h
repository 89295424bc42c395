#pragma once
// Where the program's own plugins are: beside the program in the build folder, in the
// program's library folder once installed.

#include <QString>

namespace programplugin
{
// The full path of the plugin file fileName ("kvrdesk-pdf-pages.so").
QString path(const QString& fileName);
} // namespace programplugin
