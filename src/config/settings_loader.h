// Reads the [exe], [class] and [mode] sections of the configuration file
// into the shared settings segment.
#pragma once
#include <windows.h>

// Returns 1. Resets this process's exclusion verdict. Runs in a reload
// turn; when the turn does not come, nothing is read or published.
int LoadSettings(void);

// Reloads in any process take turns, so that two of them never fill the
// same spare copy and the last file read is the one published: a turn
// covers changing the configuration file path, reading the file and
// publishing its contents. A thread may take a turn it already holds.
// Returns 0 when the turn has not come within a few seconds (a reload
// that hangs elsewhere); a reload whose holder died is no obstacle.
int TakeReloadTurn(HANDLE* turn);
void EndReloadTurn(HANDLE turn);

// The other bitness's library shares the configuration file: after a
// settings dialog of either bitness has saved it, the settings generation
// (cross_bitness_state.h) has moved on.
//
// Reads the file again, key bindings included, when the generation has
// moved since this bitness last read it; one process of the bitness does
// it, and a call that finds another process at it returns at once. Only
// for a message the hook acts on: the test costs no system call, but the
// reading does.
void FollowSavedSettings(void);
// After this process has saved the file and read back what its own bitness
// needs: moves the generation on.
void AnnounceSavedSettings(void);

// The [mode] "NT" value, kept only in the process that ran LoadSettings.
extern int g_modeNT;
