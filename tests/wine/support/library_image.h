// Loading VELAROLL.DLL the way a host does, and reading its shared settings
// segment from the loaded image.
#pragma once
#include <windows.h>

#include "core/shared_settings.h"

struct LoadedLibrary {
    HMODULE module;
    int(WINAPI* initVEdora)(char*);
    int(WINAPI* endVEdora)(void);
    int(WINAPI* queryEnd)(void);
    SharedSettings* shared;  // the ".share" section of the loaded image
};

// Loads VELAROLL.DLL from the folder of the running program. Returns 0 when
// the library, an export or the ".share" section is missing.
int LoadVelaroll(LoadedLibrary* library);
// The same for the library file at path.
int LoadVelarollFrom(const char* path, LoadedLibrary* library);
void UnloadVelaroll(LoadedLibrary* library);

// The folder of the running program, with its trailing backslash.
void ProgramFolder(char* folder, size_t size);
