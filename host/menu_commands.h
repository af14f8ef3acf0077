// The commands of the resident host's menu, and of its icon.
#pragma once
#include <windows.h>

// Runs one command of host_resource_ids.h for the host window: the menu,
// the settings window, the configuration file, the help, the version
// information, the pause, the start at sign-in, and quit.
void RunCommand(HWND window, UINT command);
