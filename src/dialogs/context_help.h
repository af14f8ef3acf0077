// Context help of both dialogs, with WinHelp's commands, through the help
// viewer the system has (help_viewer.h). A help table holds pairs of
// control id and help context number, ended by the pair (0, 0)
// (help_tables.h).
#pragma once
#include <stdint.h>
#include <windows.h>

// The help menu for window (WM_CONTEXTMENU). Returns 1.
int ShowContextHelp(HWND window, const uint32_t* helpTable);
// The help popup for the control a WM_HELP request names; requests for
// menus are ignored. Returns 1.
int ShowControlHelp(const HELPINFO* info, const uint32_t* helpTable);
// The help file's contents page.
void ShowHelpContents(HWND window);
