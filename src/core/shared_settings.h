// The shared settings segment: one copy for every process that maps the
// library, in the image section ".share". It holds no pointers into any
// process's memory, only handles, numbers and text. Every field is
// initialised where it is defined, since uninitialised data would land in an
// ordinary per-process section. Fields are read and written with plain
// accesses; only the rule tables guard their readers (settings_tables.h).
#pragma once
#include <windows.h>
#include "config/settings_tables.h"
#include "core/binding_event.h"
#include "core/cross_bitness_state.h"

enum { kPathSize = 260 };

// No settings generation: what a mark holds before anything was read.
const uint32_t kNeverRead = 0xFFFFFFFFu;

struct SharedSettings {
    HHOOK hook;                 // the system-wide WH_GETMESSAGE hook
    SettingsTables tables;      // [class] rules and [exe] exclusions
    char configPath[kPathSize]; // full path of the configuration file
    int isNT;                   // 1 on Windows NT
    char helpPath[kPathSize];   // VELAROLL.HLP beside the library
    int globalKeys[kBindingEventCount];  // [allkey] bindings by event
    // The settings generation (cross_bitness_state.h) that globalKeys were
    // read under; kNeverRead before the first reading.
    uint32_t globalKeysGeneration;
    // The settings generation that the tables and switches of this bitness
    // were last read under.
    uint32_t loadedSettingsGeneration;
    // Stands in for the named mapping in a process that cannot map it.
    CrossBitnessState ownBitnessState;
};

extern SharedSettings g_shared;

// Where a wheel notch or an autoscroll step sends its scroll messages.
struct ScrollTarget {
    HWND hwndTarget;     // none: nothing to scroll
    UINT message;        // WM_VSCROLL or WM_HSCROLL
    HWND hwndScrollBar;  // the control named in lParam, or none
};
