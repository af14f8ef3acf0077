// The library's exported interface, by name and ordinal:
// EndVEdora @1, InitVEdora @2, QueryEnd @3, OpenSettingsWindow @4, SetPause @5,
// ReloadSettings @6, FollowSettings @7.
#pragma once
#include <windows.h>

// configName: the configuration file's name or path, in a writable buffer of
// 260 bytes that receives the resolved path. Returns 1; 0, with the buffer
// emptied and no hook installed, when the path would not fit in 260 bytes
// (also when a bare name is given and the host's own path does not fit); 0,
// with the resolved path in the buffer and nothing stored or installed, when
// another program holds the reload turn: the caller may try again.
extern "C" int WINAPI InitVEdora(char* configName);
// Removes the hook this process installed (the stored one when it has none);
// the result of UnhookWindowsHookEx, or 0 with no hook stored.
extern "C" int WINAPI EndVEdora(void);
// 1 when the host may end, 0 while a settings dialog or the settings window
// is open anywhere.
extern "C" int WINAPI QueryEnd(void);
// Runs the settings window modally over owner, in the caller's thread: 1
// once it has closed, 0 when a settings dialog or window was open already
// (that one is brought forward instead) or it could not be shown.
extern "C" int WINAPI OpenSettingsWindow(HWND owner);
// paused nonzero: every message of every process of both bitnesses passes
// as without the library, and a running autoscroll session ends; 0 goes
// on. Returns the state before, 1 or 0. Kept only while some process maps
// the library: the host sets it at its start.
extern "C" int WINAPI SetPause(int paused);
// After the configuration file was edited by hand: moves the settings
// generation on, reads the file here in the reload turn and wakes the hosts
// to read it for the other bitness, as a dialog's save does; a program
// that finds its bitness not read yet reads it at its next notch. Returns 1; 0 when the turn did not come, the other
// processes following all the same.
extern "C" int WINAPI ReloadSettings(void);
// For a host woken by its settings-saved event: reads the file for this
// bitness when a save in any process has moved the settings generation on
// since this bitness last read it. Returns 1 when this bitness now holds
// the settings in force; 0 when the turn did not come, the programs then
// following at their next notch.
extern "C" int WINAPI FollowSettings(void);
