#include "autoscroll/autoscroll_session.h"

ScrollTarget g_sessionTarget = {};

int IsAutoscrollActive(void) {
    return g_sessionTarget.hwndTarget != 0;
}
