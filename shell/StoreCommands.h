#pragma once
// Commands about where the store lives: copying a whole store between a file and a database
// server, and choosing the office's server for every start (see StoreCommands.cpp).

#include "shell/Commands.h"

int runCopyStoreCommand(CommandContext& context);
int runUseStoreCommand(CommandContext& context);
