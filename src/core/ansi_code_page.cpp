#include "core/ansi_code_page.h"

#include <windows.h>

int IsAnsiLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) ? 1 : 0;
}

int WideToAnsiExactly(const wchar_t* wide, char* text, int size) {
    BOOL lost = FALSE;
    int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, text, size, 0, &lost);
    return written > 0 && !lost;
}

void AnsiToWide(const char* text, wchar_t* wide, int size) {
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, size) && size > 0) wide[0] = L'\0';
}
