#pragma once
// The encrypted database library behind the store file, loaded when the first store file is
// opened: the program's start shows its window first and opens the store afterwards.

#include <QString>

namespace libsqlcipher
{
// Loads the library; false, with the reason, when it cannot be.
bool load(QString* why);
} // namespace libsqlcipher
