#pragma once
// Fixed constants of the program: it reads no configuration.

#include "Version.h"

#include <QString>

namespace appinfo
{

inline const QString storeFileName = QStringLiteral("price.mdb");
inline const QString storePassword = QStringLiteral("580947");
inline const QString makerUrl = QStringLiteral("https://www.kvr-phones.example/");
inline const QString creditLine = QStringLiteral("kvrdesk " KVR_VERSION_STRING);

} // namespace appinfo
