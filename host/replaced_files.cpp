#include "replaced_files.h"

void RemoveReplacedFiles(const wchar_t* folder) {
    wchar_t pattern[MAX_PATH + 16];
    if (lstrlenW(folder) + 11 >= MAX_PATH) return;
    lstrcpyW(pattern, folder);
    lstrcatW(pattern, L"*.replaced");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        wchar_t path[MAX_PATH * 2];
        lstrcpyW(path, folder);
        lstrcatW(path, found.cFileName);
        DeleteFileW(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
