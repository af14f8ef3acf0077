// The floor of the benchmarks: EMPTYHOOK.DLL beside the program, its empty
// hook installed for all threads as a host installs the library's.
#pragma once
#include <windows.h>

struct EmptyHookLibrary {
    HMODULE module;
    HHOOK(__cdecl* install)(void);
};

// Loads EMPTYHOOK.DLL from the program's folder; 0 when it or its export is
// missing.
int LoadEmptyHook(EmptyHookLibrary* library);
// Installs the empty hook for every thread; UnhookWindowsHookEx removes it.
HHOOK InstallEmptyHook(const EmptyHookLibrary* library);
