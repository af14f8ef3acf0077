#include "core/binding_event.h"

const char* const kBindingEventNames[kBindingEventCount] = {
    "NOUP",   "NODOWN",  "SHIFTUP",     "SHIFTDOWN",  "CTRLUP",     "CTRLDOWN",
    "ALTUP",  "ALTDOWN", "MCLICK",      "SHIFTMCLICK", "CTRLMCLICK", "ALTMCLICK",
};
