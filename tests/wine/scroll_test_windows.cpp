#include "scroll_test_windows.h"

#include <stdio.h>
#include <string>

void RegisterTestClass(const char* className) {
    WNDCLASSA wc = {};
    if (GetClassInfoA(GetModuleHandleA(0), className, &wc)) return;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(0);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
}

// Top-level windows are shown without being activated: Wine's X11 driver
// waits, on destroying an activated window, for a window manager that this
// display does not run.
HWND CreateTestWindow(const char* className, DWORD style, RECT rect, HWND parent) {
    HWND hwnd = CreateWindowExA(0, className, "", style & ~WS_VISIBLE, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent, 0,
                                GetModuleHandleA(0), 0);
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                     ((style & WS_VISIBLE) ? SWP_SHOWWINDOW : 0));
    return hwnd;
}

HWND CreateHostWindow(const char* className) {
    RegisterTestClass(className);
    return CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 800, 0, 0,
                           GetModuleHandleA(0), 0);
}

void DestroyChildren(HWND parent) {
    while (HWND child = GetWindow(parent, GW_CHILD)) DestroyWindow(child);
}

HWND GiveFocus(HWND window) {
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    return GetFocus();
}

int TopLevelZIndex(HWND window) {
    int index = 0;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == window) return index;
        ++index;
    }
    return -1;
}

static std::string Describe(HWND window) {
    if (!window) return "none";
    char name[256] = "?";
    GetClassNameA(window, name, sizeof name);
    char text[300];
    snprintf(text, sizeof text, "%p \"%s\"", (void*)window, name);
    return text;
}

static const char* MessageName(UINT message) {
    switch (message) {
    case WM_VSCROLL: return "WM_VSCROLL";
    case WM_HSCROLL: return "WM_HSCROLL";
    case 0: return "0";
    default: return "other";
    }
}

::testing::AssertionResult IsTarget(const ScrollTarget& actual, HWND target, UINT message,
                                    HWND scrollBar) {
    int same = actual.hwndTarget == target &&
               (!target || (actual.message == message && actual.hwndScrollBar == scrollBar));
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\n  expected: target " << Describe(target) << ", " << MessageName(message)
           << ", scroll bar " << Describe(scrollBar) << "\n  actual:   target "
           << Describe(actual.hwndTarget) << ", " << MessageName(actual.message)
           << ", scroll bar " << Describe(actual.hwndScrollBar);
}
