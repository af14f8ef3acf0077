// The floor of the benchmarks: EMPTYHOOK.DLL beside the program, its empty
// hook installed for all threads as a host installs the library's.
#pragma once
#include <windows.h>

struct EmptyHookLibrary {
    HMODULE module;
    HHOOK(__cdecl* install)(void);
    HHOOK(__cdecl* installQueueTest)(void);
};

// Loads EMPTYHOOK.DLL from the program's folder; 0 when it or its export is
// missing.
int LoadEmptyHook(EmptyHookLibrary* library);
// Installs the empty hook for every thread; UnhookWindowsHookEx removes it.
HHOOK InstallEmptyHook(const EmptyHookLibrary* library);
// The same with the queue-status test a middle press makes.
HHOOK InstallQueueTestHook(const EmptyHookLibrary* library);
