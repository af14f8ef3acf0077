// The resident host's icon in the notification area and its menu.
#pragma once
#include <windows.h>

// The message the icon sends to the host window; lParam is the mouse
// message. WM_APP + 1 asks the 64-bit twin's QueryEnd (twin_host.h).
const UINT kNotifyIconMessage = WM_APP + 2;

// Adds the icon of window (again, after the taskbar was re-created), with
// tip as its tooltip. Returns Shell_NotifyIcon's result.
int AddNotificationIcon(HWND window, HICON icon, const wchar_t* tip);
// Changes the icon and its tooltip.
void SetNotificationIcon(HWND window, HICON icon, const wchar_t* tip);
void RemoveNotificationIcon(HWND window);
// Shows a warning balloon over the icon with title and text; a text of 0
// takes the balloon away.
void ShowNotificationBalloon(HWND window, const wchar_t* title, const wchar_t* text);

// Shows the menu of the resource script at the cursor; the chosen command
// goes to window as WM_COMMAND. checkSignIn checks "start when I sign in",
// checkPause the pause.
void ShowHostMenu(HWND window, int checkSignIn, int checkPause);
