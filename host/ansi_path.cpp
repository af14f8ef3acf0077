#include "ansi_path.h"

#include "core/ansi_code_page.h"

int AnsiPathOf(const wchar_t* path, char* ansi, int size) {
    if (WideToAnsiExactly(path, ansi, size)) return 1;
    wchar_t shortPath[MAX_PATH];
    DWORD length = GetShortPathNameW(path, shortPath, MAX_PATH);
    if (length && length < MAX_PATH && WideToAnsiExactly(shortPath, ansi, size)) return 1;
    ansi[0] = '\0';
    return 0;
}
