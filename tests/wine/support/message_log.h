// Recording the messages that test windows receive and comparing them with
// a table of expected messages. A table ends with a row whose message is 0.
#pragma once
#include <windows.h>

enum MessageMatch {
    kMatchWParam = 1,
    kMatchLParam = 2,
    kMatchWindow = 4,
    kMatchAll = kMatchWParam | kMatchLParam | kMatchWindow
};

struct ExpectedMessage {
    UINT message;
    unsigned match;   // MessageMatch bits: what else must be equal
    WPARAM wParam;
    LPARAM lParam;
    const HWND* window;  // where the window handle will be once the test has made it
};

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Starts recording the messages of hwnd whose ids are in the ids list
// (ended by 0), by subclassing it. name appears in mismatch reports.
void RecordWindow(HWND hwnd, const char* name, const UINT* ids);
// Stops recording every window and forgets the log.
void StopRecording(void);
// Appends a message to the log, for window procedures of the test's own.
void LogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure of a view that knows nothing of the wheel: logs the
// WM_VSCROLL it is sent and leaves the rest to DefWindowProcA.
LRESULT CALLBACK LogVerticalScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure of a view that logs what the user does in it: the
// WM_VSCROLL it is sent, the keys it receives (their virtual-key codes) and
// the presses and releases of the middle and left buttons.
LRESULT CALLBACK LogInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ClearMessageLog(void);
int MessageLogCount(void);
const RecordedMessage* MessageLogEntry(int index);

// Compares the log with expected; on a mismatch adds a GoogleTest failure at
// file:line showing both sides row by row. The log is cleared either way.
void CheckMessageSequence(const ExpectedMessage* expected, const char* context,
                          const char* file, int line);
#define EXPECT_MESSAGES(expected, context) \
    CheckMessageSequence(expected, context, __FILE__, __LINE__)

// The table of a notch scrolled lines lines (1 to 9) down in *window: a line
// down and the end of the scroll, lines times.
struct LinesDownTable {
    ExpectedMessage rows[2 * 9 + 1];
};
LinesDownTable LinesDown(const HWND* window, int lines);

// Retrieves and dispatches every message already queued for this thread,
// so that the hook sees them.
void PumpMessages(void);
// Lets this thread's messages and the display's events go on for a while.
void PumpMessagesFor(DWORD milliseconds);
// Pumps until the last message logged has the id message: input sent
// through the system input stream has all come. A guard of a minute
// against a session that never ends.
void PumpUntilLogged(UINT message);
