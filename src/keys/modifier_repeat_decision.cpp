#include "keys/modifier_repeat_decision.h"

#include "core/ticks.h"
#include "keys/key_event_form.h"

int ModifierFilterExpires(uint32_t time, uint32_t keySentTick) {
    return TickIsAfter(time, keySentTick);
}

static int BindingLacksModifier(const SynthesisState* state, uintptr_t vk) {
    return (state->lacksShift && vk == kVkShift) || (state->lacksCtrl && vk == kVkControl) ||
           (state->lacksAlt && vk == kVkMenu);
}

int IsModifierRepeatToHide(const SynthesisState* state, uintptr_t vk, uint32_t time) {
    return state->startTick != 0 && BindingLacksModifier(state, vk) &&
           TickIsWithin(time, state->startTick, state->keySentTick);
}
