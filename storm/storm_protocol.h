// What STORM.EXE and the storm processes it starts (STORMAPP.EXE) agree on.
#pragma once

// The line a storm process prints when its stream has ended, read back by
// STORM.EXE: stream messages posted, then the side events, the aimed middle
// presses that started an autoscroll session, then how many of
// its threads held the mouse capture once the stream's end had been closed,
// how many still held it after a click on the holder, and the class of the
// last holder ("-" for none).
#define STORM_RESULT_FIELDS \
    "stormapp: sent %lu focus %lu rebuilt %lu modifiers %lu middle %lu chords %lu " \
    "in-session %lu " \
    "closed-capture %lu capture %lu "
#define STORM_RESULT_FORMAT STORM_RESULT_FIELDS "%s"
#define STORM_RESULT_SCAN STORM_RESULT_FIELDS "%63s"
#define STORM_RESULT_PREFIX "stormapp: sent "

// Exit code of a storm process whose own code or the library's crashed:
// its exception filter reports the fault and ends the process with it.
const int kStormExitCrashed = 3;
