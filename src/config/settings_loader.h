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

// The [mode] "NT" value, kept only in the process that ran LoadSettings.
extern int g_modeNT;
