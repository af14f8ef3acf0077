#include "help_calls.h"

#include <htmlhelp.h>
#include <string.h>

#include "import_patch.h"
#include "library_image.h"

std::vector<HelpCall> g_helpCalls;
int g_helpCallsGoOn = 0;

typedef BOOL(WINAPI* WinHelpProc)(HWND, LPCSTR, UINT, ULONG_PTR);
typedef HWND(WINAPI* HtmlHelpProc)(HWND, LPCSTR, UINT, DWORD_PTR);
typedef FARPROC(WINAPI* GetProcAddressProc)(HMODULE, LPCSTR);

static WinHelpProc s_winHelp = 0;
static HtmlHelpProc s_htmlHelp = 0;
static GetProcAddressProc s_getProcAddress = 0;

static BOOL WINAPI WatchedWinHelp(HWND window, LPCSTR file, UINT command, ULONG_PTR data) {
    HelpCall call = {kCalledWinHelp, window, file ? file : "", command, data, 0, 0, 0};
    if (g_helpCallsGoOn) call.result = s_winHelp(window, file, command, data);
    g_helpCalls.push_back(call);
    return g_helpCallsGoOn ? (BOOL)call.result : TRUE;
}

static HWND WINAPI WatchedHtmlHelp(HWND window, LPCSTR file, UINT command, DWORD_PTR data) {
    HelpCall call = {kCalledHtmlHelp, window, file ? file : "", command, data, 0, 0, 0};
    if (command == HH_DISPLAY_TEXT_POPUP) {
        const HH_POPUP* popup = (const HH_POPUP*)data;
        call.popupTopic = popup->idString;
        call.popupSize = popup->cbStruct;
    }
    if (g_helpCallsGoOn) call.result = (ULONG_PTR)s_htmlHelp(window, file, command, data);
    g_helpCalls.push_back(call);
    return (HWND)call.result;
}

static FARPROC WINAPI WatchedGetProcAddress(HMODULE module, LPCSTR name) {
    FARPROC found = s_getProcAddress(module, name);
    if (found && HIWORD((ULONG_PTR)name) && strcmp(name, "HtmlHelpA") == 0) {
        s_htmlHelp = (HtmlHelpProc)found;
        return (FARPROC)WatchedHtmlHelp;
    }
    return found;
}

int WatchHelpCalls(void) {
    HMODULE program = GetModuleHandleA(0);
    s_winHelp = (WinHelpProc)PatchImport(program, "user32.dll", "WinHelpA", (void*)WatchedWinHelp);
    s_getProcAddress = (GetProcAddressProc)PatchImport(program, "kernel32.dll", "GetProcAddress",
                                                       (void*)WatchedGetProcAddress);
    return s_winHelp && s_getProcAddress;
}

std::string HelpFileBesideProgram(void) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    return std::string(folder) + "VELAROLL.HLP";
}

DWORD SystemMajorVersion(void) {
    typedef LONG(WINAPI * RtlGetVersionProc)(OSVERSIONINFOW*);
    RtlGetVersionProc rtlGetVersion =
        (RtlGetVersionProc)GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion");
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    rtlGetVersion(&info);
    return info.dwMajorVersion;
}
