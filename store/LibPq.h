#pragma once
// The database server's client library, loaded when the program first talks to a server.

#include <QString>

namespace libpq
{
// Loads the client library; false, with the reason, when it cannot be.
bool load(QString* why);
} // namespace libpq
