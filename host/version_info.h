// The menu's version information: the product, the versions of both
// libraries and of this host as their version resources give them, and the
// configuration file in use.
#pragma once
#include <windows.h>

// Shows the version information in a message box owned by window.
void ShowVersionInfo(HWND window);
