#pragma once
// Commands about where the store lives: copying a whole store between a file and a database
// server, choosing the office's server for every start, and the server's roles for the staff.

#include "shell/Commands.h"

int runCopyStoreCommand(CommandContext& context);
int runUseStoreCommand(CommandContext& context);
int runServerRolesCommand(CommandContext& context);
