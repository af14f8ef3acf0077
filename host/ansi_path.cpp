#include "ansi_path.h"

namespace {

// 1 when path converts to the ANSI code page exactly and fits.
int ConvertsExactly(const wchar_t* path, char* ansi, int size) {
    BOOL lost = FALSE;
    int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, ansi, size, 0, &lost);
    return written > 0 && !lost;
}

}  // namespace

int AnsiPathOf(const wchar_t* path, char* ansi, int size) {
    if (ConvertsExactly(path, ansi, size)) return 1;
    wchar_t shortPath[MAX_PATH];
    DWORD length = GetShortPathNameW(path, shortPath, MAX_PATH);
    if (length && length < MAX_PATH && ConvertsExactly(shortPath, ansi, size)) return 1;
    ansi[0] = '\0';
    return 0;
}
