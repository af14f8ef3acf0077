// What the host keeps while it runs: the library's exports, the
// configuration path, the state of its end and the lines its window shows;
// and how it tells what it does.
#pragma once
#include <windows.h>

#include "host_options.h"

const int kPathSize = 260;

// The host window's timers.
const UINT_PTR kRetryTimer = 1;   // asks again to end while a settings dialog is open
const UINT_PTR kEndTimer = 2;     // -t: the trial's time is up
const UINT_PTR kReloadTimer = 3;  // -r: read the configuration again
const UINT_PTR kMenuTimer = 4;    // a click on the icon that no second click followed
const UINT_PTR kConfigCheckTimer = 5;  // the configuration's folder changed a moment ago
const UINT kRetryMilliseconds = 500;

typedef int(WINAPI* InitVEdoraProc)(char*);
typedef int(WINAPI* EndVEdoraProc)(void);
typedef int(WINAPI* QueryEndProc)(void);
typedef int(WINAPI* OpenSettingsWindowProc)(HWND);
typedef int(WINAPI* SetPauseProc)(int);
typedef int(WINAPI* ReloadSettingsProc)(void);
typedef int(WINAPI* FollowSettingsProc)(void);

struct HostState {
    InitVEdoraProc initVEdora;
    EndVEdoraProc endVEdora;
    QueryEndProc queryEnd;
    OpenSettingsWindowProc openSettingsWindow;
    SetPauseProc setPause;
    ReloadSettingsProc reloadSettings;
    FollowSettingsProc followSettings;
    char configPath[kArgumentSize];  // InitVEdora writes the resolved path here
    int waitingForDialog;    // a close request is pending on QueryEnd
    int systemEnded;         // EndVEdora has been called
    const Options* options;
    int reloads;             // InitVEdora calls after the first
    char status[3][kPathSize + 40];
    int resident;            // the resident host, with its notification icon
    UINT taskbarCreated;     // registered "TaskbarCreated": the icons are gone
    int afterDoubleClick;    // the icon's next button release ends a double-click
    HICON icon;
    HICON pausedIcon;
    int paused;              // the menu's pause is on
    int configNoticeShown;   // the tray says the configuration failed to load
    char folder[kPathSize];  // this program's folder, with its backslash
    char hostPath[kPathSize];
    // The same two as the system names them.
    wchar_t wideFolder[kPathSize];
    wchar_t wideHostPath[kPathSize];
};

extern HostState g_host;
// How the host's lines begin: "velahost", or "velahost twin".
extern const char* g_sayingName;

// Writes one line to standard output, at once.
void Say(const char* text);
// Sets one of the window's three status lines (window 0: none to repaint).
void SetStatus(HWND window, int line, const char* text);
// Tells the user in a message box: the text of the resources, then path
// and the error code when given.
void TellUser(UINT textId, const wchar_t* path, DWORD error);
// A text of the host's resources (size characters), in UTF-16 as the
// resources hold it; empty when missing.
void LoadText(UINT id, wchar_t* text, int size);
