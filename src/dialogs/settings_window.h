// The settings window "SETTINGSWINDOW" that the host's menu opens: the four
// switches, the excluded programs, the class rules and the key bindings of
// every program, each shown as the configuration file holds it and changed
// with the chord dialogs' writes.
#pragma once
#include <windows.h>

// Runs the window modally over owner. At most one settings window or
// settings dialog is open in all processes: while one is, this beeps,
// brings that one forward and returns 0. Returns 1 once the window closed,
// 0 when it could not be shown.
int ShowSettingsWindow(HWND owner);
