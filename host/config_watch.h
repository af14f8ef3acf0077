// The host watches the folder of its configuration file, so that a save
// by any editor, one that writes the file in place or one that writes a
// temporary file and renames it over the old one, is read again at once:
// a file that loads goes to every program through ReloadSettings, one that
// fails to load leaves the last good settings in force and the tray says
// so until it is good again.
#pragma once
#include <windows.h>

// Posted to the host window by the watching thread when the folder has
// changed.
const UINT kConfigChangedMessage = WM_APP + 4;

// Keeps the fingerprint of the file the library has just read, after a
// start or a reload of -r: only a file that differs from it is read again.
void NoteLoadedConfig(void);
// Starts watching the folder of g_host.configPath for window, and checks
// the file once; says so, or why not.
void StartConfigWatch(HWND window);
void StopConfigWatch(void);
// The folder has changed: the check waits for a short quiet time
// (kConfigCheckTimer), so that an editor's several writes of one save are
// read once, but never longer than a fraction of a second after the first
// change, however busy the folder.
void NoteFolderChange(HWND window);
// The wait is over: reads the file and reloads, or shows or takes back the
// notice.
void CheckConfigFile(HWND window);

// The icon that shows the pause, with the tooltip of the pause and the
// notice into tip (size characters).
HICON HostStateIcon(wchar_t* tip, int size);
// The icon and the tooltip of the pause and the notice, after either
// changed; what the tooltip says goes into the host's lines too.
void ShowHostState(HWND window);
