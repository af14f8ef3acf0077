#include "autoscroll/session_hold.h"

int KeepsSessionHold(const SessionHold* hold) {
    return hold->foreground == hold->startForeground && hold->capture == hold->target &&
           hold->target != 0;
}
