// Context help of both dialogs through Windows Help. A help table holds
// pairs of control id and help context number, ended by the pair (0, 0).
#pragma once
#include <windows.h>

// The help menu for window (WM_CONTEXTMENU). Returns 1.
int ShowContextHelp(HWND window, const DWORD* helpTable);
// The help popup for the control a WM_HELP request names; requests for
// menus are ignored. Returns 1.
int ShowControlHelp(const HELPINFO* info, const DWORD* helpTable);
// The help file's contents page.
void ShowHelpContents(HWND window);
