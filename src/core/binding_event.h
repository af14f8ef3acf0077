// The twelve gestures that can carry a key binding, by index. UP is a wheel
// notch away from the user (positive delta), DOWN one toward the user (zero
// or negative delta), MCLICK a middle-button press.
#pragma once

enum BindingEvent {
    kEventNoUp,
    kEventNoDown,
    kEventShiftUp,
    kEventShiftDown,
    kEventCtrlUp,
    kEventCtrlDown,
    kEventAltUp,
    kEventAltDown,
    kEventMClick,
    kEventShiftMClick,
    kEventCtrlMClick,
    kEventAltMClick,
    kBindingEventCount
};

// Names as they stand in the configuration file, indexed by BindingEvent.
extern const char* const kBindingEventNames[kBindingEventCount];

// A key binding is a 32-bit value: the low byte is the virtual-key code to
// synthesise (0: no binding), these bits the modifiers held meanwhile.
enum {
    kBindingShift = 0x100,
    kBindingCtrl = 0x200,
    kBindingAlt = 0x400
};
