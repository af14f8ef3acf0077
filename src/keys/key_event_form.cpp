#include "keys/key_event_form.h"

KeyEventForm ChooseKeyEventForm(int vk, int leftHeld, int isNT, int release) {
    KeyEventForm form = {vk, 0};
    if (isNT && !leftHeld) {
        if (vk == kVkShift) {
            form.vk = kVkRightShift;
            form.flags = kKeyEventExtendedKey;
        } else if (vk == kVkControl || vk == kVkMenu) {
            form.flags = kKeyEventExtendedKey;
        }
    }
    if (release) form.flags |= kKeyEventKeyUp;
    return form;
}
