// Which keybd_event a synthesised press or release of a key becomes. On
// Windows NT a modifier whose left key is not held is sent as its right-hand
// key, so that releasing and re-pressing the user's own right Shift, Ctrl or
// Alt touches that key; everything else is the plain key.
#pragma once
#include <stdint.h>

// The virtual-key codes and keybd_event flags involved, as the system
// defines them.
enum {
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkRightShift = 0xA1
};
enum {
    kKeyEventExtendedKey = 0x0001,
    kKeyEventKeyUp = 0x0002
};

struct KeyEventForm {
    int vk;          // the virtual-key code to send; its scan code goes with it
    uint32_t flags;  // keybd_event flags
};

// vk: 0 to 255; leftHeld: the left key of that modifier is down (callers
// pass 1 for every key that is not the user's own modifier); isNT: running
// on Windows NT; release: a key-up rather than a key-down.
KeyEventForm ChooseKeyEventForm(int vk, int leftHeld, int isNT, int release);
