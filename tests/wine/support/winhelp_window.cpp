#include "winhelp_window.h"

#include <wchar.h>
#include <windows.h>

namespace {

struct Descendant {
    const wchar_t* classPrefix;
    HWND found;
};

BOOL CALLBACK FindByClass(HWND window, LPARAM lParam) {
    Descendant* wanted = (Descendant*)lParam;
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (wcsncmp(name, wanted->classPrefix, wcslen(wanted->classPrefix)) == 0) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::wstring WinHelpText(void) {
    HWND main = FindWindowW(L"MS_WINHELP", 0);
    if (!main) return L"";
    Descendant text = {L"RichEdit", 0};
    EnumChildWindows(main, FindByClass, (LPARAM)&text);
    if (!text.found) return L"";
    wchar_t buffer[8192] = L"";
    SendMessageW(text.found, WM_GETTEXT, 8192, (LPARAM)buffer);
    return buffer;
}

std::wstring WaitForWinHelpText(const wchar_t* phrase) {
    std::wstring text;
    for (int i = 0; i < 200; ++i) {
        text = WinHelpText();
        if (text.find(phrase) != std::wstring::npos) break;
        MSG msg;
        while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(50);
    }
    return text;
}

HWND StartWinHelpViewer(void) {
    HWND main = FindWindowW(L"MS_WINHELP", 0);
    if (main) return main;
    wchar_t command[] = L"winhlp32.exe -x";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(0, command, 0, 0, FALSE, 0, 0, 0, &startup, &started)) return 0;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    for (int i = 0; i < 200 && !(main = FindWindowW(L"MS_WINHELP", 0)); ++i) Sleep(50);
    return main;
}
