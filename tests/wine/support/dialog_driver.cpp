#include "dialog_driver.h"

#include <wchar.h>

#include "message_log.h"

static DWORD WINAPI RunScript(void* parameter) {
    void** pair = (void**)parameter;
    DriverScript script = (DriverScript)pair[0];
    void* context = pair[1];
    delete[] pair;
    script(context);
    return 0;
}

void StartDriver(DialogDriver* driver, DriverScript script, void* context) {
    void** pair = new void*[2];
    pair[0] = (void*)script;
    pair[1] = context;
    driver->thread = CreateThread(0, 0, RunScript, pair, 0, 0);
}

void JoinDriver(DialogDriver* driver) {
    // A guard against a script that hangs, not a measure of anything.
    WaitForSingleObject(driver->thread, 60000);
    CloseHandle(driver->thread);
    driver->thread = 0;
}

// Polling guards: a window that has not come or gone by then never will.
static const int kPolls = 1000;
static const DWORD kPollMilliseconds = 10;

HWND WaitForDialog(const wchar_t* caption) {
    for (int i = 0; i < kPolls; ++i) {
        HWND found = FindWindowW(L"#32770", caption);
        if (found && IsWindowVisible(found)) return found;
        Sleep(kPollMilliseconds);
    }
    return 0;
}

HWND WaitForForeground(HWND window) {
    HWND foreground = GetForegroundWindow();
    for (int i = 0; i < kPolls && foreground != window; ++i) {
        Sleep(kPollMilliseconds);
        PumpMessages();
        foreground = GetForegroundWindow();
    }
    return foreground;
}

int WaitUntilGone(HWND window) {
    for (int i = 0; i < kPolls; ++i) {
        if (!IsWindow(window)) return 1;
        Sleep(kPollMilliseconds);
    }
    return 0;
}

std::string WindowText(HWND window) {
    wchar_t wide[2048] = L"";
    GetWindowTextW(window, wide, 2048);
    char text[4096];
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, 0, 0);
    return text;
}

std::string ControlText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

static BOOL CALLBACK CollectStatic(HWND child, LPARAM parameter) {
    char className[32];
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) {
        std::string* texts = (std::string*)parameter;
        if (!texts->empty()) *texts += "\n";
        *texts += WindowText(child);
    }
    return TRUE;
}

std::string StaticTexts(HWND window) {
    std::string texts;
    EnumChildWindows(window, CollectStatic, (LPARAM)&texts);
    return texts;
}

void Click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void PostClick(HWND dialog, int id) {
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void TypeInto(HWND dialog, int id, const char* text) {
    HWND edit = GetDlgItem(dialog, id);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) {
        // The edit control ignores a backspace while it still sees Ctrl
        // down, as it may just after the chord; clearing does not ask.
        if (*c == '\b')
            SendMessageA(edit, WM_CLEAR, 0, 0);
        else
            SendMessageA(edit, WM_CHAR, (BYTE)*c, 1);
    }
}

void PressKey(BYTE vk) {
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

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

HWND DescendantWithClass(HWND window, const wchar_t* classPrefix) {
    Descendant wanted = {classPrefix, 0};
    EnumChildWindows(window, FindByClass, (LPARAM)&wanted);
    return wanted.found;
}
