// Loading the library (VELAROLL.DLL, or VELARO64.DLL in the 64-bit build)
// the way a host does, and reading its shared settings segment from the
// loaded image and the state it shares with the library of the other
// bitness from the named mapping.
#pragma once
#include <windows.h>

#include "core/cross_bitness_state.h"
#include "core/shared_settings.h"

struct LoadedLibrary {
    HMODULE module;
    int(WINAPI* initVEdora)(char*);
    int(WINAPI* endVEdora)(void);
    int(WINAPI* queryEnd)(void);
    int(WINAPI* setPause)(int);
    int(WINAPI* reloadSettings)(void);
    SharedSettings* shared;  // the ".share" section of the loaded image
    CrossBitnessState* crossBitness;  // a view of the named mapping
    HANDLE crossBitnessMapping;
};

// The name of the mapping both bitnesses share.
extern const char kCrossBitnessMappingName[];
// A view of that mapping, 0 when no process has it; mapping receives its
// handle, for CloseCrossBitnessState.
CrossBitnessState* OpenCrossBitnessState(HANDLE* mapping);
void CloseCrossBitnessState(CrossBitnessState* state, HANDLE mapping);

// Loads the library of this program's bitness from the folder of the
// running program. Returns 0 when the library, an export, the ".share"
// section or the mapping is missing.
int LoadVelaroll(LoadedLibrary* library);
// The same for the library file at path.
int LoadVelarollFrom(const char* path, LoadedLibrary* library);
void UnloadVelaroll(LoadedLibrary* library);

// Copies the library beside the running program into a new folder in the
// temporary folder, named for this process, a running number and
// folderName. A file of its own has a shared segment of its own, which no
// earlier test or program has touched. folder receives the new folder with
// its trailing backslash and path the copy's path (MAX_PATH bytes each).
// Returns 0 when the folder or the copy could not be made.
int CopyLibraryToNewFolder(const char* folderName, char* folder, char* path);
// Deletes the copy and its folder. A copy that a hook took into another
// process stays there a while; it is then left in the temporary folder.
void RemoveLibraryCopy(const char* folder, const char* path);

// The folder of the running program, with its trailing backslash.
void ProgramFolder(char* folder, size_t size);
