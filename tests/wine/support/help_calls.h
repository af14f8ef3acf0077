// Recording the help requests a program hands to WinHelpA and to HTML Help's
// HtmlHelpA, by their arguments. The program's own import of WinHelpA is
// watched, and so is its GetProcAddress, which hands out a watching
// HtmlHelpA in place of hhctrl.ocx's own. Each recorded call can go on to
// the real function.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

enum HelpFunction { kCalledWinHelp, kCalledHtmlHelp };

struct HelpCall {
    HelpFunction function;
    HWND window;
    std::string file;
    UINT command;
    ULONG_PTR data;
    UINT popupTopic;   // HH_DISPLAY_TEXT_POPUP: the HH_POPUP's idString
    int popupSize;     // and its cbStruct
    ULONG_PTR result;  // what the real function answered, when called on
};

extern std::vector<HelpCall> g_helpCalls;
extern int g_helpCallsGoOn;  // 1: recorded calls go on to the real function

// Starts watching; call before the program's first help request. Returns 0
// when the program imports either function otherwise than by name.
int WatchHelpCalls(void);

// The help file beside the running program.
std::string HelpFileBesideProgram(void);

// The major version the system reports through RtlGetVersion.
DWORD SystemMajorVersion(void);
