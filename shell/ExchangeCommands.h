#pragma once
// "kvrdesk export KIND FILE" and "kvrdesk import KIND FILE [--dry-run]".

struct CommandContext;

int runExportCommand(CommandContext& context);
int runImportCommand(CommandContext& context);
