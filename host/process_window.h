// Finding a top-level window of a given class that a given process owns:
// several hosts keep windows of one class, and each is told apart by the
// process it belongs to.
#pragma once
#include <windows.h>

// The first top-level window of class className owned by processId; 0 when
// it has none.
HWND FindProcessWindow(DWORD processId, const char* className);
