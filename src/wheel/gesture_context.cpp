#include "wheel/gesture_context.h"

static int IsHeld(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

int ReadGestureContext(GestureContext* context, HWND window) {
    context->window = window;
    if (!window) return 0;
    if (!GetClassNameA(window, context->className, sizeof context->className)) return 0;
    context->shift = IsHeld(VK_SHIFT);
    context->ctrl = IsHeld(VK_CONTROL);
    context->alt = IsHeld(VK_MENU);
    // Which hand holds a modifier matters only to a keystroke sent while it
    // is held, so an ordinary notch asks for three key states, not six.
    context->leftShift = context->shift && IsHeld(VK_LSHIFT);
    context->leftCtrl = context->ctrl && IsHeld(VK_LCONTROL);
    context->leftAlt = context->alt && IsHeld(VK_LMENU);
    return 1;
}

int IsSettingsChord(const GestureContext* context) {
    return context->shift && context->ctrl && context->alt;
}
