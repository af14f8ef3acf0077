#include "host_state.h"

#include <stdio.h>

HostState g_host;
const char* g_sayingName = "velahost";

void Say(const char* text) {
    printf("%s: %s\n", g_sayingName, text);
    fflush(stdout);
}

void SetStatus(HWND window, int line, const char* text) {
    lstrcpynA(g_host.status[line], text, sizeof g_host.status[line]);
    if (window) InvalidateRect(window, 0, TRUE);
}

void LoadText(UINT id, char* text, int size) {
    if (!LoadStringA(GetModuleHandleA(0), id, text, size)) text[0] = '\0';
}
