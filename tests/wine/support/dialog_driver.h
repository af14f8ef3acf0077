// Driving a modal dialog as a person would, from a second thread while the
// test's own thread runs the dialog's modal loop: waiting for windows,
// reading texts, clicking and typing.
#pragma once
#include <windows.h>

#include <string>

// Runs script on a thread of its own; Join waits for it to end.
typedef void (*DriverScript)(void* context);
struct DialogDriver {
    HANDLE thread;
};
void StartDriver(DialogDriver* driver, DriverScript script, void* context);
void JoinDriver(DialogDriver* driver);

// The top-level dialog window ("#32770") with this caption, waiting for it
// to appear (a guard of some seconds against a dialog that never comes);
// 0 when it does not.
HWND WaitForDialog(const wchar_t* caption);
// Waits until window is the foreground window, with this thread's messages
// going on: activation across processes goes through the server and
// completes a moment later (a guard of some seconds). Returns the
// foreground window at the end.
HWND WaitForForeground(HWND window);
// The first window below window whose class name begins with classPrefix
// (the rich edit's class carries a version); 0 when none has.
HWND DescendantWithClass(HWND window, const wchar_t* classPrefix);
// Waits until window is gone; 0 when it stays.
int WaitUntilGone(HWND window);

// The text of a control of dialog, as UTF-8.
std::string ControlText(HWND dialog, int id);
// The text of a window, as UTF-8.
std::string WindowText(HWND window);
// The texts of a window's static children, joined by newlines (a message
// box's message).
std::string StaticTexts(HWND window);

// A click on a button or check box, handled before this returns. Never for
// a button that opens a modal window: use PostClick.
void Click(HWND dialog, int id);
// A click that is only queued, for buttons that open modal windows.
void PostClick(HWND dialog, int id);
// Types text into an edit control of dialog, character by character, after
// selecting what it holds; "\b" erases the selection (WM_CLEAR, as the
// Delete key does).
void TypeInto(HWND dialog, int id, const char* text);
// A key pressed and released through the system input stream.
void PressKey(BYTE vk);
