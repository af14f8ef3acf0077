// Reading back what Wine's winhlp32 shows, from its window (class
// "MS_WINHELP") in whichever process asked for the help.
#pragma once
#include <string>

// The text of winhlp32's rich edit control; empty while it shows none.
std::wstring WinHelpText(void);
// Waits, within a generous bound, until winhlp32 shows phrase; the text
// it shows last.
std::wstring WaitForWinHelpText(const wchar_t* phrase);
