#include "settings_chord.h"

#include "message_log.h"

static const BYTE kChord[] = {VK_MENU, VK_SHIFT, VK_CONTROL};  // Alt first: no menu mode after

void HoldChord(void) {
    for (BYTE vk : kChord) keybd_event(vk, 0, 0, 0);
}

void ReleaseChord(void) {
    for (int i = 2; i >= 0; --i) keybd_event(kChord[i], 0, KEYEVENTF_KEYUP, 0);
}

void TurnWheel(HWND view) {
    RECT r;
    GetWindowRect(view, &r);
    PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PumpMessages();
}
