#pragma once
// Commands run from the command line without opening a window ("kvrdesk NAME ARGS..."), for
// administrators and scripts, and the options every run understands (--help, --version).
// A new command is one row of the table in Commands.cpp.

#include "store/Store.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <span>

// What a command gets: its arguments (after its name), where to write, and how to open the store.
struct CommandContext {
    QStringList args;
    QTextStream& out;
    QTextStream& err;
    // Opens the program's store; null with a message for the user when it cannot be opened.
    std::function<std::unique_ptr<Store>(QString* message)> openStore;
};

// Opens the program's store for a command; when it cannot be opened, writes why to the error
// stream and returns null.
std::unique_ptr<Store> openStoreOrTell(CommandContext& context);

struct CommandLineCommand {
    const char* name;
    const char* usage;       // the arguments after the name, e.g. "extensions|lines FILE"
    const char* description; // one line for --help
    // Returns the exit status: 0 when everything went as asked.
    int (*run)(CommandContext& context);
};

// The commands, in the order --help lists them.
std::span<const CommandLineCommand> commandLineCommands();
const CommandLineCommand* findCommand(const QString& name);

// The text of --help: every option and command.
QString helpText();
QString versionText();

// Runs argv when it asks for an option or a command: sets *status and returns true; returns
// false for a plain start of the program. Needs a QCoreApplication (or a derived one).
// Commands open storePath when it is given (--store, already taken out of arguments).
bool runCommandLine(const QStringList& arguments, int* status, const QString& storePath = QString());
