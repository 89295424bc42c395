#pragma once
// "kvrdesk backup" and "kvrdesk restore BACKUP": the store's backups from the command line.

#include "shell/Commands.h"

// Copies the store into today's backup now (replacing today's if there is one) and prunes.
int runBackupCommand(CommandContext& context);
// Lists the backups with their dates and record counts, or with a file puts that backup in
// place of the store (the store as it was is kept in the backups folder first).
int runRestoreCommand(CommandContext& context);
