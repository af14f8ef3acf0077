// The modifier auto-repeat filter as the message hook applies it to every
// WM_KEYDOWN and WM_SYSKEYDOWN a thread retrieves.
#pragma once
#include <windows.h>

// First, for every key-down, also during autoscroll: a key-down stamped
// after the key-sent tick switches the filter off.
void ExpireModifierFilter(const MSG* msg);

// Then, outside autoscroll: swallows the key-down of a modifier that the
// last bound keystroke lacked while it falls within the synthesis, and
// marks that modifier up in the thread's keyboard state.
void FilterModifierRepeat(MSG* msg);
