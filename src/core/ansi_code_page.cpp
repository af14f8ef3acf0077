#include "core/ansi_code_page.h"

#include <windows.h>

int IsAnsiLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) ? 1 : 0;
}

void AnsiToWide(const char* text, wchar_t* wide, int size) {
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, size) && size > 0) wide[0] = L'\0';
}
