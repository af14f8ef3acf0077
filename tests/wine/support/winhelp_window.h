// Reading back what Wine's winhlp32 shows, from its window (class
// "MS_WINHELP") in whichever process asked for the help.
#pragma once
#include <windows.h>

#include <string>

// The text of winhlp32's rich edit control; empty while it shows none.
std::wstring WinHelpText(void);
// Waits, within a generous bound, until winhlp32 shows phrase; the text
// it shows last.
std::wstring WaitForWinHelpText(const wchar_t* phrase);
// Starts winhlp32 as WinHelpA does when none runs (without a file) and
// waits until its window is there; that window, 0 when none comes. Wine's
// WinHelpA can look for the window before a viewer it has just started has
// made it, and then fails the request.
HWND StartWinHelpViewer(void);
