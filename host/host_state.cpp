#include "host_state.h"

#include <stdio.h>
#include <wchar.h>

#include "host_resource_ids.h"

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

void LoadText(UINT id, wchar_t* text, int size) {
    if (!LoadStringW(GetModuleHandleA(0), id, text, size)) text[0] = 0;
}

void TellUser(UINT textId, const wchar_t* path, DWORD error) {
    wchar_t caption[64], text[512 + MAX_PATH];
    LoadText(IDS_CAPTION, caption, 64);
    LoadText(textId, text, 512);
    if (path) {
        lstrcatW(text, L"\r\n\r\n");
        lstrcatW(text, path);
    }
    if (error) {
        wchar_t code[32];
        wsprintfW(code, L" (%lu)", error);
        lstrcatW(text, code);
    }
    MessageBoxW(0, text, caption, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}
