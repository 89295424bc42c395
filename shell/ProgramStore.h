#pragma once
// Opening the store that lies beside the program at start-up.

#include "store/SqlCipherStore.h"

#include <QString>
#include <memory>

// The store file's path: the program's folder joined to the file name.
QString programStorePath(const QString& programDir);

// Opens the store in programDir. On failure returns null and sets message to a Hebrew text
// that names the file and carries the store's own error text. Never creates or changes a file.
std::unique_ptr<Store> openProgramStore(const QString& programDir, QString* message);
