#pragma once
// The report command of the command line (see ReportCommand.cpp).

#include "shell/Commands.h"

int runReportCommand(CommandContext& context);
