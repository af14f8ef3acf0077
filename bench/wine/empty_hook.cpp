#include "empty_hook.h"

#include <string.h>

#include "library_image.h"

int LoadEmptyHook(EmptyHookLibrary* library) {
    char path[MAX_PATH];
    ProgramFolder(path, sizeof path);
    strcat(path, "EMPTYHOOK.DLL");
    library->module = LoadLibraryA(path);
    if (!library->module) return 0;
    library->install = (HHOOK(__cdecl*)(void))GetProcAddress(library->module, "InstallEmptyHook");
    library->installQueueTest =
        (HHOOK(__cdecl*)(void))GetProcAddress(library->module, "InstallQueueTestHook");
    return library->install && library->installQueueTest;
}

HHOOK InstallEmptyHook(const EmptyHookLibrary* library) {
    return library->install();
}

HHOOK InstallQueueTestHook(const EmptyHookLibrary* library) {
    return library->installQueueTest();
}
