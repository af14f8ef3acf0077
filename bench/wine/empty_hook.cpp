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
    return library->install != 0;
}

HHOOK InstallEmptyHook(const EmptyHookLibrary* library) {
    return library->install();
}
