// Every way the hook procedure routes a message, through MessageHookProc
// itself with a MSG record of the test's own: what the application would
// receive in its place, whether an autoscroll session runs or remains, and
// the scroll messages sent meanwhile.
#include <windows.h>
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include "autoscroll/autoscroll_session.h"
#include "config/settings_loader.h"
#include "core/cross_bitness_mapping.h"
#include "core/message_hook.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "keys/key_bindings.h"
#include "library_image.h"
#include "message_log.h"
#include "wheel/wheel_action.h"

namespace {

const char kViewClass[] = "RoutedView";

enum Session { kIdle, kActive };
enum Outcome {
    kUntouched,   // the application receives the message as it was
    kSwallowed    // the application receives the no-op message instead
};
enum After {
    kNoSession,   // no session before, none ran, none after
    kSessionRan,  // a whole session ran inside the call
    kStillActive, // the session set up before the call goes on
    kEnded        // that session ended
};

struct RouteCase {
    const char* what;
    int code;
    WPARAM removed;
    UINT message;  // 0: the registered "MSWHEEL_ROLLMSG"
    WPARAM wParam;
    POINT at;      // client point of a mouse message, from the origin
    Session session;
    int wheelDown;
    Outcome outcome;
    After after;
    int scrolls;  // 1: one line down, as a class rule of 1 gives it
};

const int kRoll = 0;

// The library in this process with a class rule of 1 line for the view
// class, and a view of that class with the focus. The calls of the tests go
// straight into MessageHookProc; a session's own loop retrieves its
// messages through a hook of this thread.
HWND StartRoutedView() {
    AttachProcess(GetModuleHandleA(0));
    char config[MAX_PATH];
    ProgramFolder(config, sizeof config);
    strcat(config, "hook_procedure.ini");
    DeleteFileA(config);
    WritePrivateProfileStringA("class", kViewClass, "1", config);
    strcpy(g_shared.configPath, config);
    LoadSettings();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = LogVerticalScrollProc;
    wc.lpszClassName = kViewClass;
    RegisterClassA(&wc);
    HWND view = CreateWindowA(kViewClass, "routed", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              100, 100, 400, 300, 0, 0, 0, 0);
    SetForegroundWindow(view);
    SetFocus(view);
    PumpMessages();
    g_shared.hook = SetWindowsHookExA(WH_GETMESSAGE, MessageHookProc, 0, GetCurrentThreadId());
    return view;
}

void StopRoutedView(HWND view) {
    UnhookWindowsHookEx(g_shared.hook);
    DestroyWindow(view);
    PumpMessages();
}

// Sets up an autoscroll session on view around origin, as BeginAutoscroll
// leaves it, or none.
void SetSession(Session session, HWND view, POINT origin) {
    g_wheel = WheelState{};
    g_appKeys.valid = 0;
    g_appMiddleClickKeys.generation = kNeverRead;
    g_shared.globalKeysGeneration = kNeverRead;
    if (session == kActive) {
        const ScrollTarget target = {view, WM_VSCROLL, 0};
        ClaimAutoscrollSession(&target, view, origin);
        SetCapture(view);
    }
}

void EndSessionAndDropMessages() {
    if (IsAutoscrollActive()) EndAutoscroll();
    ReleaseCapture();
    MSG drop;
    while (PeekMessageA(&drop, 0, 0, 0, PM_REMOVE)) {
    }
}

// Whether the Escape posted to view before a call is still in the queue: a
// session that ran inside the call has taken it.
bool EscapeLeft(HWND view) {
    MSG left;
    return PeekMessageA(&left, view, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD) &&
           left.wParam == VK_ESCAPE;
}

// The screen point at the centre of view, where the cursor stands.
POINT CentreOf(HWND view) {
    RECT client;
    GetClientRect(view, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(view, &centre);
    return centre;
}

TEST(MessageHookProc, RoutesEachMessageAndLeavesPeekedOnesAndOtherCodesAlone) {
    HWND view = StartRoutedView();

    const WPARAM kDown = (WPARAM)MAKEWPARAM(0, -WHEEL_DELTA);
    const POINT o = {0, 0}, far4 = {4, 0};
    const RouteCase cases[] = {
        {"peeked wheel", HC_ACTION, PM_NOREMOVE, WM_MOUSEWHEEL, kDown, o, kIdle, 1, kUntouched,
         kNoSession, 0},
        {"peeked roll message", HC_ACTION, PM_NOREMOVE, kRoll, (WPARAM)(WORD)-WHEEL_DELTA, o,
         kIdle, 1, kUntouched, kNoSession, 0},
        {"peeked middle press", HC_ACTION, PM_NOREMOVE, WM_MBUTTONDOWN, MK_MBUTTON, o, kIdle, 1,
         kUntouched, kNoSession, 0},
        {"peeked left press in a session", HC_ACTION, PM_NOREMOVE, WM_LBUTTONDOWN, MK_LBUTTON, o,
         kActive, 1, kUntouched, kStillActive, 0},
        {"peeked key in a session", HC_ACTION, PM_NOREMOVE, WM_KEYDOWN, 'A', o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"peeked mouse move in a session", HC_ACTION, PM_NOREMOVE, WM_MOUSEMOVE, 0, o, kActive,
         1, kUntouched, kStillActive, 0},
        {"code 3 with a wheel", 3, PM_REMOVE, WM_MOUSEWHEEL, kDown, o, kIdle, 1, kUntouched,
         kNoSession, 0},
        {"negative code, left press in a session", -1, PM_REMOVE, WM_LBUTTONDOWN, MK_LBUTTON, o,
         kActive, 1, kUntouched, kStillActive, 0},
        {"negative code, middle press", -1, PM_REMOVE, WM_MBUTTONDOWN, MK_MBUTTON, o, kIdle, 1,
         kUntouched, kNoSession, 0},

        {"wheel", HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, kDown, o, kIdle, 1, kUntouched,
         kNoSession, 1},
        {"roll message", HC_ACTION, PM_REMOVE, kRoll, (WPARAM)(WORD)-WHEEL_DELTA, o, kIdle, 1,
         kUntouched, kNoSession, 1},
        {"wheel with a zero delta", HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0x0000FFFF, o, kIdle, 1,
         kUntouched, kNoSession, 0},
        {"wheel in a session", HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, kDown, o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"roll message in a session", HC_ACTION, PM_REMOVE, kRoll, (WPARAM)(WORD)-WHEEL_DELTA, o,
         kActive, 1, kUntouched, kStillActive, 0},
        {"left press", HC_ACTION, PM_REMOVE, WM_LBUTTONDOWN, MK_LBUTTON, o, kIdle, 1, kUntouched,
         kNoSession, 0},
        {"left press in a session", HC_ACTION, PM_REMOVE, WM_LBUTTONDOWN, MK_LBUTTON, o, kActive,
         1, kSwallowed, kEnded, 0},
        {"right press in a session", HC_ACTION, PM_REMOVE, WM_RBUTTONDOWN, MK_RBUTTON, o, kActive,
         1, kSwallowed, kEnded, 0},
        {"left release in a session", HC_ACTION, PM_REMOVE, WM_LBUTTONUP, 0, o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"key", HC_ACTION, PM_REMOVE, WM_KEYDOWN, 'A', o, kIdle, 1, kUntouched, kNoSession, 0},
        {"Shift in a session", HC_ACTION, PM_REMOVE, WM_KEYDOWN, VK_SHIFT, o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"Ctrl in a session", HC_ACTION, PM_REMOVE, WM_KEYDOWN, VK_CONTROL, o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"Alt in a session", HC_ACTION, PM_REMOVE, WM_SYSKEYDOWN, VK_MENU, o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"letter key in a session", HC_ACTION, PM_REMOVE, WM_KEYDOWN, 'A', o, kActive, 1,
         kSwallowed, kEnded, 0},
        {"Alt+F in a session", HC_ACTION, PM_REMOVE, WM_SYSKEYDOWN, 'F', o, kActive, 1,
         kSwallowed, kEnded, 0},
        {"key release in a session", HC_ACTION, PM_REMOVE, WM_KEYUP, 'A', o, kActive, 1,
         kUntouched, kStillActive, 0},
        {"middle press", HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, MK_MBUTTON, o, kIdle, 1,
         kUntouched, kSessionRan, 0},
        {"middle press, WheelDown 0", HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, MK_MBUTTON, o, kIdle,
         0, kUntouched, kNoSession, 0},
        {"middle press in a session", HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, MK_MBUTTON, o,
         kActive, 1, kSwallowed, kEnded, 0},
        {"middle release on the origin in a session", HC_ACTION, PM_REMOVE, WM_MBUTTONUP, 0, o,
         kActive, 1, kUntouched, kStillActive, 0},
        {"middle release 4 pixels away in a session", HC_ACTION, PM_REMOVE, WM_MBUTTONUP, 0,
         far4, kActive, 1, kUntouched, kEnded, 0},
        {"middle release", HC_ACTION, PM_REMOVE, WM_MBUTTONUP, 0, far4, kIdle, 1, kUntouched,
         kNoSession, 0},
        {"mouse move in a session", HC_ACTION, PM_REMOVE, WM_MOUSEMOVE, 0, far4, kActive, 1,
         kSwallowed, kStillActive, 0},
        {"mouse move", HC_ACTION, PM_REMOVE, WM_MOUSEMOVE, 0, far4, kIdle, 1, kUntouched,
         kNoSession, 0},
        {"paint in a session", HC_ACTION, PM_REMOVE, WM_PAINT, 0, o, kActive, 1, kUntouched,
         kStillActive, 0},
    };

    POINT origin = CentreOf(view);
    POINT originClient = origin;
    ScreenToClient(view, &originClient);
    SetCursorPos(origin.x, origin.y);
    const ExpectedMessage oneLine[] = {
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view}, {0}};
    const ExpectedMessage nothing[] = {{0}};
    DWORD time = GetTickCount();
    for (const RouteCase& c : cases) {
        g_crossBitness->wheelDown = c.wheelDown;
        SetSession(c.session, view, origin);
        // A session that runs takes this from the queue and ends on it.
        PostMessageA(view, WM_KEYDOWN, VK_ESCAPE, 0);

        UINT id = c.message == kRoll ? g_wheelMessage : c.message;
        bool mouse = id >= WM_MOUSEFIRST && id <= WM_MOUSELAST && id != WM_MOUSEWHEEL;
        POINT at = {originClient.x + c.at.x, originClient.y + c.at.y};
        if (!mouse) at = origin;  // wheel messages carry screen coordinates
        MSG msg = {view, id, c.wParam, MAKELPARAM(at.x, at.y), ++time, origin};
        MSG before = msg;
        ClearMessageLog();
        MessageHookProc(c.code, c.removed, (LPARAM)&msg);

        bool escapeLeft = EscapeLeft(view);
        EXPECT_EQ(c.outcome == kSwallowed ? g_noopMessage : id, msg.message) << c.what;
        EXPECT_EQ(0, memcmp(&before.wParam, &msg.wParam, sizeof msg - offsetof(MSG, wParam)))
            << c.what << ": only the message id may change";
        EXPECT_EQ(before.hwnd, msg.hwnd) << c.what;
        EXPECT_EQ(c.after == kSessionRan, !escapeLeft) << c.what << ": whether a session ran";
        EXPECT_EQ(c.after == kStillActive, IsAutoscrollActive() != 0) << c.what;
        if (c.after == kEnded || c.after == kSessionRan)
            EXPECT_EQ((HWND)0, GetCapture()) << c.what << ": the session released the capture";

        // The lines of a notch go out at the thread's next retrieval, once
        // the application has had the wheel message.
        EndSessionAndDropMessages();
        EXPECT_MESSAGES(c.scrolls ? oneLine : nothing, c.what);
    }
    StopRoutedView(view);
}

// A window of another thread of this process, the thread running its own
// message loop until it is told to quit.
struct ForeignWindow {
    HANDLE ready;
    HWND window;
};

DWORD WINAPI RunForeignWindow(void* parameter) {
    ForeignWindow* foreign = (ForeignWindow*)parameter;
    foreign->window = CreateWindowA(kViewClass, "foreign",
                                    WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 520, 100, 300,
                                    200, 0, 0, 0, 0);
    SetEvent(foreign->ready);
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(foreign->window);
    return 0;
}

// On 64-bit Windows a global hook is also called, in the thread that
// installed it, for messages of programs of the other bitness. Handed a
// message of another thread's window, the hook does nothing: the
// application gets the message as it was, nothing scrolls, no session
// starts, and a session of this thread neither ends nor moves.
TEST(MessageHookProc, LeavesMessagesOfAnotherThreadsWindowAlone) {
    HWND view = StartRoutedView();
    ForeignWindow foreign = {CreateEventA(0, TRUE, FALSE, 0), 0};
    DWORD foreignThreadId = 0;
    HANDLE foreignThread = CreateThread(0, 0, RunForeignWindow, &foreign, 0, &foreignThreadId);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(foreign.ready, 10000));
    ASSERT_TRUE(foreign.window);

    struct ForeignCase {
        const char* what;
        UINT message;  // 0: the registered "MSWHEEL_ROLLMSG"
        WPARAM wParam;
        POINT at;      // client point of a mouse message, from the view's centre
        Session session;
    };
    const POINT o = {0, 0}, far4 = {4, 0}, far40 = {0, 40};
    const ForeignCase cases[] = {
        {"wheel", WM_MOUSEWHEEL, (WPARAM)MAKEWPARAM(0, -WHEEL_DELTA), o, kIdle},
        {"roll message", kRoll, (WPARAM)(WORD)-WHEEL_DELTA, o, kIdle},
        {"middle press", WM_MBUTTONDOWN, MK_MBUTTON, o, kIdle},
        {"key", WM_KEYDOWN, 'A', o, kIdle},
        {"left press in a session", WM_LBUTTONDOWN, MK_LBUTTON, o, kActive},
        {"right press in a session", WM_RBUTTONDOWN, MK_RBUTTON, o, kActive},
        {"letter key in a session", WM_KEYDOWN, 'A', o, kActive},
        {"Alt+F in a session", WM_SYSKEYDOWN, 'F', o, kActive},
        {"middle press in a session", WM_MBUTTONDOWN, MK_MBUTTON, o, kActive},
        {"middle release 4 pixels away in a session", WM_MBUTTONUP, 0, far4, kActive},
        {"mouse move 40 pixels down in a session", WM_MOUSEMOVE, 0, far40, kActive},
    };
    POINT origin = CentreOf(view);
    POINT originClient = origin;
    ScreenToClient(view, &originClient);
    SetCursorPos(origin.x, origin.y);
    const ExpectedMessage nothing[] = {{0}};
    DWORD time = GetTickCount();
    for (const ForeignCase& c : cases) {
        g_crossBitness->wheelDown = 1;
        SetSession(c.session, view, origin);
        HCURSOR cursor = GetCursor();
        PostMessageA(view, WM_KEYDOWN, VK_ESCAPE, 0);

        UINT id = c.message == kRoll ? g_wheelMessage : c.message;
        bool mouse = id >= WM_MOUSEFIRST && id <= WM_MOUSELAST && id != WM_MOUSEWHEEL;
        POINT at = {originClient.x + c.at.x, originClient.y + c.at.y};
        if (!mouse) at = origin;
        MSG msg = {foreign.window, id, c.wParam, MAKELPARAM(at.x, at.y), ++time, origin};
        MSG before = msg;
        ClearMessageLog();
        MessageHookProc(HC_ACTION, PM_REMOVE, (LPARAM)&msg);

        EXPECT_EQ(0, memcmp(&before, &msg, sizeof msg)) << c.what << ": the message changed";
        EXPECT_TRUE(EscapeLeft(view)) << c.what << ": a session ran";
        EXPECT_EQ(c.session == kActive, IsAutoscrollActive() != 0) << c.what;
        EXPECT_EQ(c.session == kActive ? view : (HWND)0, GetCapture()) << c.what;
        EXPECT_EQ(cursor, GetCursor()) << c.what << ": the cursor changed";
        EXPECT_MESSAGES(nothing, c.what);

        EndSessionAndDropMessages();
    }
    PostThreadMessageA(foreignThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(foreignThread, 10000);
    CloseHandle(foreignThread);
    CloseHandle(foreign.ready);
    StopRoutedView(view);
}

}  // namespace
