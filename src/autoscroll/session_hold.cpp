#include "autoscroll/session_hold.h"

int KeepsSessionHold(const SessionHold* hold) {
    return hold->foreground == hold->startForeground && hold->capture == hold->held &&
           hold->held != 0;
}

uintptr_t ChooseSessionCapture(uintptr_t target, uint32_t targetThread, uintptr_t focus,
                               uint32_t sessionThread) {
    return targetThread == sessionThread ? target : focus;
}
