#include "winhelp_window.h"

#include "dialog_driver.h"

#include <wchar.h>
#include <windows.h>


std::wstring WinHelpText(void) {
    HWND main = FindWindowW(L"MS_WINHELP", 0);
    if (!main) return L"";
    HWND text = DescendantWithClass(main, L"RichEdit");
    if (!text) return L"";
    wchar_t buffer[8192] = L"";
    SendMessageW(text, WM_GETTEXT, 8192, (LPARAM)buffer);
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
