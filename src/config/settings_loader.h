// Reads the [exe], [class] and [mode] sections of the configuration file
// into the shared settings segment.
#pragma once
#include <windows.h>

// Reads the file and publishes it for this bitness, marked as read under
// the settings generation now in force; returns 1. Runs in a reload turn:
// when the turn does not come within a fraction of a second, nothing is read
// or published and it returns 0, leaving the generation to be followed at a
// later notch.
int LoadSettings(void);

// Reloads in any process take turns, so that two of them never fill the
// same spare copy and the last file read is the one published: a turn
// covers changing the configuration file path, reading the file and
// publishing its contents. A thread may take a turn it already holds.
// Returns 0 when the turn has not come within a fraction of a second; a
// reload whose holder died is no obstacle, and a name taken by an object
// that is no mutex gives a turn of 0, which guards nothing.
int TakeReloadTurn(HANDLE* turn);
// The same for InitVEdora, in the host's own thread: it waits up to two
// seconds, the longest any reload may take on a busy machine.
int TakeReloadTurnToStart(HANDLE* turn);
void EndReloadTurn(HANDLE turn);

// The settings generation (cross_bitness_state.h) is the one sign that the
// file has changed: every copy of what it holds (the tables and switches,
// the key bindings, the exclusion verdict) is marked with the generation it
// was read under and read again once the generation has moved.
//
// Reads the file again when the generation has moved since this bitness
// last read it; one process of the bitness does it, and a call that finds
// another process at it returns at once. Only for a message the hook acts
// on: the test costs no system call, but the reading does.
void FollowSavedSettings(void);
// In a host woken by a save: reads the file when the generation has moved
// since this bitness last read it, waiting for the turn as LoadSettings
// does. Returns 1 when the bitness is read under the generation in force.
int CatchUpWithSavedSettings(void);
// After this process has written the file: moves the generation on, so that
// every process of both bitnesses reads it again, reads it back here at
// once (LoadSettings), and wakes the hosts (settings_saved_event.h), so
// that the other bitness is read by its host, not at a program's notch.
// Returns what LoadSettings returned. An edit by hand comes the same way,
// from the host that watches the file.
int AnnounceSavedSettings(void);

// The [mode] "NT" value, kept only in the process that ran LoadSettings.
extern int g_modeNT;
