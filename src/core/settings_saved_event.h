// The event that wakes the host of one bitness after a save in any process
// of either bitness, so that the host reads the file for its bitness at
// once and no program of the bitness has to read it at its next notch. Each
// host creates the event of its own bitness, in the session's namespace; a
// save sets both, and a bitness without a host follows at its next notch.
#pragma once

#define SETTINGS_SAVED_EVENT_32 "Local\\VELAROLL settings saved, 32-bit"
#define SETTINGS_SAVED_EVENT_64 "Local\\VELAROLL settings saved, 64-bit"

#ifdef _WIN64
#define SETTINGS_SAVED_EVENT SETTINGS_SAVED_EVENT_64
#else
#define SETTINGS_SAVED_EVENT SETTINGS_SAVED_EVENT_32
#endif
