#include "keys/modifier_repeat_filter.h"

#include "core/module_state.h"
#include "keys/keystroke_synthesis.h"
#include "keys/modifier_repeat_decision.h"

void ExpireModifierFilter(const MSG* msg) {
    if (ModifierFilterExpires(msg->time, g_synthesis.keySentTick)) g_synthesis.startTick = 0;
}

void FilterModifierRepeat(MSG* msg) {
    if (!IsModifierRepeatToHide(&g_synthesis, msg->wParam, msg->time)) return;
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[msg->wParam] = 0;
    SetKeyboardState(keys);
    SwallowMessage(msg);
}
