#include "library_image.h"

#include <stdio.h>
#include <string.h>

#include "core/file_names.h"

void ProgramFolder(char* folder, size_t size) {
    GetModuleFileNameA(0, folder, (DWORD)size);
    char* slash = strrchr(folder, '\\');
    if (slash) slash[1] = '\0';
}

static void* FindSection(HMODULE module, const char* name) {
    BYTE* base = (BYTE*)module;
    IMAGE_DOS_HEADER* dos = (IMAGE_DOS_HEADER*)base;
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        if (strncmp((const char*)section->Name, name, IMAGE_SIZEOF_SHORT_NAME) == 0)
            return base + section->VirtualAddress;
    return 0;
}

const char kCrossBitnessMappingName[] = "Local\\VELAROLL cross-bitness state, layout 3";

CrossBitnessState* OpenCrossBitnessState(HANDLE* mapping) {
    *mapping = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, kCrossBitnessMappingName);
    if (!*mapping) return 0;
    void* view = MapViewOfFile(*mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0,
                               sizeof(CrossBitnessState));
    if (!view) {
        CloseHandle(*mapping);
        *mapping = 0;
    }
    return (CrossBitnessState*)view;
}

void CloseCrossBitnessState(CrossBitnessState* state, HANDLE mapping) {
    if (state) UnmapViewOfFile(state);
    if (mapping) CloseHandle(mapping);
}

int LoadVelarollFrom(const char* path, LoadedLibrary* library) {
    memset(library, 0, sizeof *library);
    library->module = LoadLibraryA(path);
    if (!library->module) return 0;
    library->initVEdora = (int(WINAPI*)(char*))GetProcAddress(library->module, "InitVEdora");
    library->endVEdora = (int(WINAPI*)(void))GetProcAddress(library->module, "EndVEdora");
    library->queryEnd = (int(WINAPI*)(void))GetProcAddress(library->module, "QueryEnd");
    library->setPause = (int(WINAPI*)(int))GetProcAddress(library->module, "SetPause");
    library->reloadSettings =
        (int(WINAPI*)(void))GetProcAddress(library->module, "ReloadSettings");
    library->shared = (SharedSettings*)FindSection(library->module, ".share");
    library->crossBitness = OpenCrossBitnessState(&library->crossBitnessMapping);
    return library->initVEdora && library->endVEdora && library->queryEnd && library->setPause &&
           library->reloadSettings && library->shared && library->crossBitness;
}

int LoadVelaroll(LoadedLibrary* library) {
    char path[MAX_PATH];
    ProgramFolder(path, sizeof path);
    strcat(path, LIBRARY_FILE);
    return LoadVelarollFrom(path, library);
}

void UnloadVelaroll(LoadedLibrary* library) {
    CloseCrossBitnessState(library->crossBitness, library->crossBitnessMapping);
    if (library->module) FreeLibrary(library->module);
    memset(library, 0, sizeof *library);
}

int CopyLibraryToNewFolder(const char* folderName, char* folder, char* path) {
    static int made = 0;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // Process ids come back in later runs, and a folder whose copy the hook
    // took into another process stays behind: the next number is taken then.
    BOOL created;
    do {
        snprintf(folder, MAX_PATH, "%svelaroll-%lu-%d-%s\\", temp, GetCurrentProcessId(),
                 ++made, folderName);
        created = CreateDirectoryA(folder, 0);
    } while (!created && GetLastError() == ERROR_ALREADY_EXISTS);
    snprintf(path, MAX_PATH, "%s" LIBRARY_FILE, folder);
    char original[MAX_PATH];
    ProgramFolder(original, sizeof original);
    strcat(original, LIBRARY_FILE);
    return created && CopyFileA(original, path, TRUE);
}

void RemoveLibraryCopy(const char* folder, const char* path) {
    DeleteFileA(path);
    RemoveDirectoryA(folder);
}
