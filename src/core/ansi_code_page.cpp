#include "core/ansi_code_page.h"

#include <windows.h>

int IsAnsiLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) ? 1 : 0;
}
