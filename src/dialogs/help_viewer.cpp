#include "dialogs/help_viewer.h"

#include <htmlhelp.h>

#include "core/ansi_code_page.h"
#include "core/shared_settings.h"
#include "dialogs/help_request.h"
#include "dialogs/help_tables.h"

static_assert(kHelpContext == HELP_CONTEXT && kHelpContents == HELP_CONTENTS &&
                  kHelpContextPopup == HELP_CONTEXTPOPUP && kHelpContextMenu == HELP_CONTEXTMENU &&
                  kHelpWmHelp == HELP_WM_HELP,
              "WinHelp commands");
static_assert(kHhDisplayTextPopup == HH_DISPLAY_TEXT_POPUP && kHhHelpContext == HH_HELP_CONTEXT &&
                  kHhTpHelpContextMenu == HH_TP_HELP_CONTEXTMENU &&
                  kHhTpHelpWmHelp == HH_TP_HELP_WM_HELP,
              "HTML Help commands");

typedef HWND(WINAPI* HtmlHelpProc)(HWND, LPCSTR, UINT, DWORD_PTR);
typedef LONG(WINAPI* RtlGetVersionProc)(OSVERSIONINFOW*);
// GetProcAddress gives a generic function pointer; passing it through
// void (*)(void) marks the cast to the function's real type as intended.
typedef void (*AnyProc)(void);

// Per process: decided at the first request, then kept.
static int s_viewerChosen = 0;
static HtmlHelpProc s_htmlHelp = 0;

// The version the system really is. GetVersion and GetVersionEx report
// what an application's compatibility settings make them report;
// RtlGetVersion does not. Systems without it (Windows 9x, NT 4) are older
// than Vista whatever GetVersion says.
static DWORD SystemMajorVersion(void) {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    RtlGetVersionProc rtlGetVersion =
        ntdll ? (RtlGetVersionProc)(AnyProc)GetProcAddress(ntdll, "RtlGetVersion") : 0;
    if (rtlGetVersion) {
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof info;
        if (rtlGetVersion(&info) == 0) return info.dwMajorVersion;
    }
    return LOBYTE(LOWORD(GetVersion()));
}

// hhctrl.ocx from the system directory only: this library runs in every
// process, and a file of that name beside some program is not the system's.
static HtmlHelpProc LoadHtmlHelp(void) {
    char path[MAX_PATH];
    UINT length = GetSystemDirectoryA(path, sizeof path);
    if (length == 0 || length + sizeof "\\hhctrl.ocx" > sizeof path) return 0;
    lstrcatA(path, "\\hhctrl.ocx");
    HMODULE module = LoadLibraryA(path);
    if (!module) return 0;
    HtmlHelpProc htmlHelp = (HtmlHelpProc)(AnyProc)GetProcAddress(module, "HtmlHelpA");
    if (!htmlHelp) FreeLibrary(module);
    return htmlHelp;
}

static HtmlHelpProc ChosenHtmlHelp(void) {
    if (!s_viewerChosen) {
        DWORD major = SystemMajorVersion();
        HtmlHelpProc htmlHelp = WantsHtmlHelp(major) ? LoadHtmlHelp() : 0;
        s_htmlHelp = ChooseHelpViewer(major, htmlHelp != 0) == kViewerHtmlHelp ? htmlHelp : 0;
        s_viewerChosen = 1;
    }
    return s_htmlHelp;
}

int ShowHelp(HWND window, const char* helpPath, UINT command, ULONG_PTR data) {
    HtmlHelpProc htmlHelp = ChosenHtmlHelp();
    HtmlHelpCall call;
    if (!htmlHelp || !HtmlHelpCallFor(command, data, kHelpContentsContext, &call))
        return WinHelpA(window, helpPath, command, data);

    char compiled[kPathSize + 16];
    char popups[kPathSize + 16];
    if (!BuildHtmlHelpPaths(helpPath, IsAnsiLeadByte, compiled, popups, sizeof popups)) return 0;
    const char* file = call.file == kHtmlHelpPopups ? popups : compiled;
    if (call.popupRecord) {
        HH_POPUP popup = {};
        popup.cbStruct = sizeof popup;
        popup.idString = (UINT)call.value;
        GetCursorPos(&popup.pt);
        popup.clrForeground = popup.clrBackground = (COLORREF)-1;
        SetRect(&popup.rcMargins, -1, -1, -1, -1);
        return htmlHelp(window, file, call.command, (DWORD_PTR)&popup) != 0;
    }
    return htmlHelp(window, file, call.command, call.value) != 0;
}
