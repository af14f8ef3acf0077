// Help for the dialogs, with WinHelp's arguments, shown by whichever viewer
// the system has: WinHelp up to Windows XP and Server 2003, HTML Help from
// Vista on (WinHelp is no longer part of Windows there), and WinHelp again
// wherever hhctrl.ocx cannot be loaded. The choice is made once per process,
// at the first request.
#pragma once
#include <windows.h>

// As WinHelpA(window, helpPath, command, data): helpPath names the .HLP
// file, and the .CHM beside it serves HTML Help; command is HELP_CONTENTS,
// HELP_CONTEXT, HELP_CONTEXTPOPUP, HELP_WM_HELP or HELP_CONTEXTMENU (any
// other goes to WinHelp alone); data a context number or a help table of
// (control id, context number) pairs ended by (0, 0). Returns nonzero when
// the viewer took the request.
int ShowHelp(HWND window, const char* helpPath, UINT command, ULONG_PTR data);
