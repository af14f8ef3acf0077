#include "settings_chord.h"

#include "message_log.h"

static const BYTE kChord[] = {VK_MENU, VK_SHIFT, VK_CONTROL};  // Alt first: no menu mode after

void HoldChord(void) {
    for (BYTE vk : kChord) keybd_event(vk, 0, 0, 0);
}

void ReleaseChord(void) {
    for (int i = 2; i >= 0; --i) keybd_event(kChord[i], 0, KEYEVENTF_KEYUP, 0);
}

HWND MakeView(const char* className, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(0);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    HWND view = CreateWindowA(className, "view", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              100, 100, 300, 200, 0, 0, 0, 0);
    SetForegroundWindow(view);
    SetFocus(view);
    PumpMessages();
    return view;
}

void ClickMiddleThenLeft(HWND view) {
    RECT r;
    GetWindowRect(view, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    mouse_event(MOUSEEVENTF_MIDDLEDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_MIDDLEUP, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpUntilLogged(WM_LBUTTONUP);
}

void TurnWheel(HWND view) {
    RECT r;
    GetWindowRect(view, &r);
    PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PumpMessages();
}
