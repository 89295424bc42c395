#pragma once
// The program's start: single instance, the store beside the program, the main window.

#include <functional>

class frm01Main;

// Runs the program; onShown, when given, is called once the main window is on screen.
int runProgram(int argc, char** argv, const std::function<void(frm01Main&)>& onShown = {});
