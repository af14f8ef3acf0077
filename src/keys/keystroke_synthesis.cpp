#include "keys/keystroke_synthesis.h"

#include <windows.h>

#include "core/shared_settings.h"
#include "keys/key_event_form.h"

static_assert(kVkShift == VK_SHIFT && kVkControl == VK_CONTROL && kVkMenu == VK_MENU &&
                  kVkRightShift == VK_RSHIFT,
              "virtual-key codes");
static_assert(kKeyEventExtendedKey == KEYEVENTF_EXTENDEDKEY && kKeyEventKeyUp == KEYEVENTF_KEYUP,
              "keybd_event flags");

SynthesisState g_synthesis = {};

static void SendKeyEvent(int vk, int leftHeld, int release) {
    KeyEventForm form = ChooseKeyEventForm(vk, leftHeld, g_shared.isNT, release);
    keybd_event((BYTE)form.vk, (BYTE)MapVirtualKeyA((UINT)form.vk, 0), form.flags, 0);
}

void PressKey(int vk, int leftHeld) {
    SendKeyEvent(vk, leftHeld, 0);
}

void ReleaseKey(int vk, int leftHeld) {
    SendKeyEvent(vk, leftHeld, 1);
}
