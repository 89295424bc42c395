#pragma once
// The program's start: single instance, the store beside the program, the main window.

#include "shell/StoreOpening.h"

#include <QDate>
#include <QString>
#include <functional>

class QApplication;
class MainWindow;
class SingleInstance;

struct StartupOptions {
    // Opens the store while the windows are built; by default the store found as
    // openStoreAt(defaultStoreLocation(storePath)) finds it.
    StoreOpening::Opener openStore;
    // --store FILE; empty for the usual place.
    QString storePath;
    // How long a store file that another program holds locked is tried again before the user
    // is asked.
    int inUseRetryMs = 10000;
    // Today's date, for the daily backup; the system's date when not set.
    std::function<QDate()> today;
    // Called once the main window is on screen.
    std::function<void(MainWindow&)> onShown;
    // The lock this copy holds: a later start's request to show the window brings it to the
    // front.
    SingleInstance* instance = nullptr;
};

// The main window's title while a store is open: the program's title and the store's path.
QString storeWindowTitle(const QString& title, const QString& storePath);

// Loads Qt's own Hebrew texts (file and print dialogs, the text boxes' menus, standard
// buttons) into the running application; false when the translation is not installed.
bool loadQtHebrew();

// Sets the application's names and direction, and loads Qt's Hebrew texts.
void setUpApplication();

// Runs the program on the application object until the main window closes (status 0) or the
// store cannot be opened (the user is told, status 1). Returns the exit status.
int runProgram(QApplication& app, const StartupOptions& options);

// main(): one copy per user; a second copy brings the running copy's window to the front and
// ends at once without opening the store.
int runProgram(int argc, char** argv);
