// The settings dialog "CLASSSETDLG" that Shift+Ctrl+Alt opens for the focus
// window: its class's line count, the program's exclusion, the three
// switches, and the key settings dialogs.
#pragma once
#include <windows.h>

// A window class name of up to 255 characters and its NUL.
enum { kDialogClassNameSize = 256 };

// The focus window's class name as OpenSettingsDialog received it; the key
// settings dialog names its [key] keys after it.
extern char g_dialogClassName[kDialogClassNameSize];

// Opens the dialog for focus (of class className) and swallows msg once it
// has closed. While a settings dialog is open in any process it only beeps
// and brings that dialog forward, and msg goes on to the application.
void OpenSettingsDialog(HWND focus, MSG* msg, const char* className);

// The dialog procedure; the WM_INITDIALOG parameter is the focus window.
INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
