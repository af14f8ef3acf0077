// What the tests of both installers look at in the prefix they install
// into: shell folders, files, registry values, shortcuts, the resident
// host's window, and a view the wheel is turned over.
#pragma once
#include <windows.h>

#include <string>

// A guard of some seconds for what an installer, an uninstaller or a host
// does on its own after the call that started it.
const int kPatienceSteps = 300;
const int kStepMilliseconds = 100;

std::string ShellFolder(int csidl);
// A file of that name in the temporary folder, for a program's output.
std::string OutputFile(const char* name);
// A file of the build's dist/ (VELAROLL_DIST, a Linux path) as Wine names it.
std::string DistFile(const char* name);
int Exists(const std::string& path);
int Exists(const std::wstring& path);

// A string or number value; 0 when it is missing or of another type.
int ReadString(HKEY root, const char* key, const char* name, std::string* value);
int ReadWideString(HKEY root, const char* key, const wchar_t* name, std::wstring* value);
int ReadNumber(HKEY root, const char* key, const char* name, DWORD* value);
int KeyExists(HKEY root, const char* key);

// The program a shortcut starts, read through the shell's own link object.
std::string ShortcutTarget(const std::wstring& path);
std::string ShortcutTarget(const std::string& path);

// Waits until the running host's window is there; 0 when it does not come.
HWND WaitForHost();
// Wait until path is gone, or there; 0 when it is not so in time.
int WaitUntilRemoved(const std::string& path);
int WaitUntilMade(const std::string& path);

DWORD ProcessOf(HWND window);

// The names in a folder, each followed by a blank, in the order found.
std::string FileNames(const std::string& folder);

// A window of className that knows nothing of the wheel, focused, the
// cursor over it, the message log cleared.
HWND MakeViewUnderCursor(const char* className);
