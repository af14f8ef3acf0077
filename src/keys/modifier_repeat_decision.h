// The modifier auto-repeat filter's decisions. After a bound keystroke, a
// key-down of a modifier that the binding lacks, stamped from the start of
// the synthesis up to the key-sent tick, is the keyboard's auto-repeat of a
// key the user holds (or the system's stamp of a re-press): it is hidden.
// Times compare as wrap-safe differences.
#pragma once
#include <stdint.h>

#include "keys/keystroke_synthesis.h"

// 1 when a key-down stamped time ends the filter (it lies after the
// key-sent tick), whatever its key.
int ModifierFilterExpires(uint32_t time, uint32_t keySentTick);

// 1 when a key-down of vk stamped time is to be swallowed: the filter is on,
// vk is the generic code (VK_SHIFT, VK_CONTROL, VK_MENU) of a modifier the
// binding lacks, and time lies from the start tick to the key-sent tick.
int IsModifierRepeatToHide(const SynthesisState* state, uintptr_t vk, uint32_t time);
