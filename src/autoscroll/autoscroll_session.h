// The middle-button pan session of the process.
#pragma once
#include "core/shared_settings.h"

// What the session scrolls; hwndTarget is set exactly while a session runs.
extern ScrollTarget g_sessionTarget;

int IsAutoscrollActive(void);
