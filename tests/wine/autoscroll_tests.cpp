// Autoscroll sessions started by real middle presses through the system
// input stream, in a window of this program's own thread, hooked with the
// real hook procedure. The input of a session is queued before the thread
// retrieves the press, or made inside the session by the window's handling
// of a message the session dispatched, so that the session's loop meets it
// in order, whatever the timing. What the application receives, and the
// scroll messages the session sends, are recorded at the window and
// compared with tables.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "autoscroll/autoscroll_session.h"
#include "autoscroll/origin_marker.h"
#include "config/settings_loader.h"
#include "core/cross_bitness_mapping.h"
#include "core/message_hook.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "dialog_owner_stand_in.h"
#include "keys/key_bindings.h"
#include "library_image.h"
#include "library_in_thread.h"
#include "message_log.h"

namespace {

const char kViewClass[] = "PanView";
char g_configPath[MAX_PATH];

// Called once from the view's first scroll step of a session, inside the
// session's loop; then cleared.
void (*g_atFirstStep)(void) = 0;
// Called once from the view's handling of a middle release, inside the
// session; then cleared.
void (*g_atMiddleRelease)(void) = 0;

void RunOnce(void (**action)(void)) {
    void (*run)(void) = *action;
    *action = 0;
    if (run) run();
}

bool IsModifierKey(WPARAM vk) {
    return (vk >= VK_SHIFT && vk <= VK_MENU) || (vk >= VK_LSHIFT && vk <= VK_RMENU);
}
// Off where a test holds modifiers around what it looks at.
bool g_logModifierKeys = true;

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
        LogMessage(hwnd, message, wParam, lParam);
        if (LOWORD(wParam) == SB_ENDSCROLL) RunOnce(&g_atFirstStep);
        return 0;
    case WM_MOUSEMOVE:
        // Outside a session the X server's own pointer events come and go.
        if (IsAutoscrollActive()) LogMessage(hwnd, message, 0, 0);
        return 0;
    case WM_MBUTTONUP:
        LogMessage(hwnd, message, 0, 0);
        RunOnce(&g_atMiddleRelease);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_TIMER:
        LogMessage(hwnd, message, message == WM_TIMER ? wParam : 0, 0);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (g_logModifierKeys || !IsModifierKey(wParam)) LogMessage(hwnd, message, wParam, 0);
        return 0;  // no menu mode from Alt
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void WriteSetting(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, g_configPath);
}

// Input through the system input stream, at the cursor's position.
void Mouse(DWORD flags, DWORD data = 0) {
    mouse_event(flags, 0, 0, data, 0);
}
void Key(BYTE vk, DWORD flags = 0) {
    keybd_event(vk, (BYTE)MapVirtualKeyA(vk, 0), flags, 0);
}
void Type(BYTE vk) {
    Key(vk);
    Key(vk, KEYEVENTF_KEYUP);
}
void MoveCursor(POINT at, int dx, int dy) {
    SetCursorPos(at.x + dx, at.y + dy);
}

bool IsMarkerShown() {
    HWND marker = FindWindowA("ZNWHEELMOUSE", 0);
    return marker && IsWindowVisible(marker);
}

// What a session left behind once it has ended.
struct Leftovers {
    HWND capture;
    HWND marker;
    int active;
};
Leftovers Remains() {
    return Leftovers{GetCapture(), FindWindowA("ZNWHEELMOUSE", 0), IsAutoscrollActive()};
}
#define EXPECT_NOTHING_LEFT(context)                                              \
    do {                                                                          \
        Leftovers left = Remains();                                               \
        EXPECT_EQ((HWND)0, left.capture) << context << ": capture still held";    \
        EXPECT_EQ((HWND)0, left.marker) << context << ": origin marker remains";  \
        EXPECT_EQ(0, left.active) << context << ": session still active";         \
    } while (0)

class Autoscroll : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        RegisterTestWindowClass(kViewClass, ViewProc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        StartLibraryOnThisThread("autoscroll.ini", g_configPath, sizeof g_configPath);
        main_ = CreateWindowA(kViewClass, "pan", kMainStyle | WS_VISIBLE, 200, 150, 500, 400, 0,
                              0, 0, 0);
    }
    static void TearDownTestSuite() {
        StopLibraryOnThisThread();
        DestroyWindow(main_);
    }

    void SetUp() override {
        DeleteFileA(g_configPath);
        LoadSettings();
        g_appKeys.valid = 0;
        g_appMiddleClickKeys.generation = kNeverRead;
        g_shared.globalKeysGeneration = kNeverRead;
        g_autoscroll.lastStepTime = GetTickCount() - 100000;
        g_atFirstStep = 0;
        g_atMiddleRelease = 0;
        g_logModifierKeys = true;
        SetWindowLongA(main_, GWL_STYLE, kMainStyle | WS_VISIBLE);
        SetWindowPos(main_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
        SetForegroundWindow(main_);
        SetFocus(main_);
        MoveCursor(Centre(main_), 0, 0);
        PumpMessages();
        ClearMessageLog();
    }
    void TearDown() override {
        StopRecording();
        while (HWND child = GetWindow(main_, GW_CHILD)) DestroyWindow(child);
        ReleaseCapture();
        PumpMessages();
        ClearMessageLog();
    }

    static POINT Centre(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return p;
    }

    static const DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL;
    static HWND main_;
};

HWND Autoscroll::main_ = 0;

// Rows name the window through this.
HWND g_view;

#define MSG_ONLY(id) {id, 0, 0, 0, 0}
#define KEY_ROW(id, vk) {id, kMatchWParam, vk, 0, 0}
#define LINE(id, code) {id, kMatchAll, code, 0, &g_view}
const ExpectedMessage kEnd = {0, 0, 0, 0, 0};

// The session's first step checks what a running session holds, then
// ends it with a key.
struct RunningState {
    HWND capture;
    HWND marker;
    int active;
    HCURSOR cursor;
};
RunningState g_running;

void RecordRunningStateThenTypeEscape() {
    CURSORINFO info = {sizeof info};
    GetCursorInfo(&info);
    g_running = RunningState{GetCapture(), FindWindowA("ZNWHEELMOUSE", 0), IsAutoscrollActive(),
                             info.hCursor};
    Type(VK_ESCAPE);
}

TEST_F(Autoscroll, PressStartsASessionThatScrollsTowardTheCursorUntilAKeyEndsIt) {
    g_view = main_;
    POINT origin = Centre(main_);
    const struct {
        int dy;
        WPARAM code;
        int cursor;
    } cases[] = {{16, SB_LINEDOWN, kCursorSouth}, {-16, SB_LINEUP, kCursorNorth}};
    for (const auto& c : cases) {
        g_running = RunningState{};
        g_atFirstStep = RecordRunningStateThenTypeEscape;
        g_autoscroll.lastStepTime = GetTickCount() - 100000;
        MoveCursor(origin, 0, 0);
        Mouse(MOUSEEVENTF_MIDDLEDOWN);
        MoveCursor(origin, 0, c.dy);
        PumpMessages();
        // The release comes after the session; it reaches the application.
        Mouse(MOUSEEVENTF_MIDDLEUP);
        PumpMessages();
        const ExpectedMessage expected[] = {
            LINE(WM_VSCROLL, c.code), LINE(WM_VSCROLL, SB_ENDSCROLL),
            // The Escape key-down ended the session and was swallowed.
            MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_ESCAPE), MSG_ONLY(WM_MBUTTONUP), kEnd};
        std::string context = "cursor " + std::to_string(c.dy) + " pixels below the origin";
        EXPECT_MESSAGES(expected, context.c_str());
        EXPECT_EQ(main_, g_running.capture) << context << ": the target holds the capture";
        EXPECT_NE((HWND)0, g_running.marker) << context;
        EXPECT_EQ(1, g_running.active) << context;
        EXPECT_EQ(g_cursors[c.cursor], g_running.cursor) << context;
        EXPECT_NOTHING_LEFT(context);
    }
}

TEST_F(Autoscroll, CursorAboveOrBelowTheTargetSendsTwoLinesAStep) {
    g_view = main_;
    RECT r;
    GetWindowRect(main_, &r);
    POINT origin = Centre(main_);
    g_atFirstStep = RecordRunningStateThenTypeEscape;
    MoveCursor(origin, 0, 0);
    Mouse(MOUSEEVENTF_MIDDLEDOWN);
    Mouse(MOUSEEVENTF_MIDDLEUP);
    SetCursorPos(origin.x, r.bottom + 1);
    PumpMessages();
    const ExpectedMessage expected[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN), LINE(WM_VSCROLL, SB_ENDSCROLL),
        LINE(WM_VSCROLL, SB_LINEDOWN), LINE(WM_VSCROLL, SB_ENDSCROLL),
        MSG_ONLY(WM_MBUTTONUP),  // dispatched by the session as it came
        MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_ESCAPE), kEnd};
    EXPECT_MESSAGES(expected, "one pixel below the target");
    EXPECT_NOTHING_LEFT("below the target");
}

// A session in the dead zone, begun by a click on the origin; the click's
// release, dispatched inside the session, makes the input of the case. (A
// key waiting in the queue when the press arrives would have the press
// taken as handled by the key bindings.)
struct TriggerCase {
    const char* what;
    void (*input)(void);
    const ExpectedMessage* expected;
};

void LeftClick() {
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
}
void RightClick() {
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    Mouse(MOUSEEVENTF_RIGHTUP);
}
void MiddleClick() {
    Mouse(MOUSEEVENTF_MIDDLEDOWN);
    Mouse(MOUSEEVENTF_MIDDLEUP);
}
void ShiftThenEscape() {
    Type(VK_SHIFT);
    Type(VK_ESCAPE);
}
void CtrlThenEscape() {
    Type(VK_CONTROL);
    Type(VK_ESCAPE);
}
void AltThenEscape() {
    Type(VK_MENU);
    Type(VK_ESCAPE);
}
void LetterKey() {
    Type('A');
}
void FunctionKey() {
    Type(VK_F5);
}
void EscapeKey() {
    Type(VK_ESCAPE);
}
void WheelThenEscape() {
    Mouse(MOUSEEVENTF_WHEEL, (DWORD)-WHEEL_DELTA);
    Type(VK_ESCAPE);
}
POINT g_origin;
void MovesThenEscape() {
    MoveCursor(g_origin, 5, 5);
    Mouse(MOUSEEVENTF_MOVE);
    MoveCursor(g_origin, 0, 0);
    Mouse(MOUSEEVENTF_MOVE);
    Type(VK_ESCAPE);
}

// Each table follows the click's release, which the session dispatched.
const ExpectedMessage kAfterLeft[] = {MSG_ONLY(WM_MBUTTONDOWN), MSG_ONLY(WM_LBUTTONUP), kEnd};
const ExpectedMessage kAfterRight[] = {MSG_ONLY(WM_MBUTTONDOWN), MSG_ONLY(WM_RBUTTONUP), kEnd};
const ExpectedMessage kAfterMiddle[] = {MSG_ONLY(WM_MBUTTONDOWN), MSG_ONLY(WM_MBUTTONUP), kEnd};
const ExpectedMessage kAfterEscape[] = {MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_ESCAPE),
                                        kEnd};
const ExpectedMessage kShiftPasses[] = {KEY_ROW(WM_KEYDOWN, VK_SHIFT), KEY_ROW(WM_KEYUP, VK_SHIFT),
                                        MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_ESCAPE),
                                        kEnd};
const ExpectedMessage kCtrlPasses[] = {KEY_ROW(WM_KEYDOWN, VK_CONTROL),
                                       KEY_ROW(WM_KEYUP, VK_CONTROL), MSG_ONLY(WM_MBUTTONDOWN),
                                       KEY_ROW(WM_KEYUP, VK_ESCAPE), kEnd};
const ExpectedMessage kAltPasses[] = {KEY_ROW(WM_SYSKEYDOWN, VK_MENU), KEY_ROW(WM_SYSKEYUP, VK_MENU),
                                      MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_ESCAPE),
                                      kEnd};
const ExpectedMessage kAfterLetter[] = {MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, 'A'), kEnd};
const ExpectedMessage kAfterF5[] = {MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_F5), kEnd};
const ExpectedMessage kWheelPasses[] = {MSG_ONLY(WM_MOUSEWHEEL), MSG_ONLY(WM_MBUTTONDOWN),
                                        KEY_ROW(WM_KEYUP, VK_ESCAPE), kEnd};

TEST_F(Autoscroll, EachEndTriggerEndsTheSessionAndOnlyTheModifiersAndTheWheelPass) {
    g_view = main_;
    const TriggerCase cases[] = {
        {"left press: swallowed", LeftClick, kAfterLeft},
        {"right press: swallowed", RightClick, kAfterRight},
        {"second middle press: swallowed", MiddleClick, kAfterMiddle},
        {"Shift passes, the session goes on to Escape", ShiftThenEscape, kShiftPasses},
        {"Ctrl passes, the session goes on to Escape", CtrlThenEscape, kCtrlPasses},
        {"Alt passes, the session goes on to Escape", AltThenEscape, kAltPasses},
        {"a letter key: its key-down swallowed", LetterKey, kAfterLetter},
        {"F5: its key-down swallowed", FunctionKey, kAfterF5},
        {"a wheel notch passes unchanged and scrolls nothing", WheelThenEscape, kWheelPasses},
        {"mouse moves are swallowed", MovesThenEscape, kAfterEscape},
    };
    const ExpectedMessage clickRelease = MSG_ONLY(WM_MBUTTONUP);
    g_origin = Centre(main_);
    for (const TriggerCase& c : cases) {
        g_atMiddleRelease = c.input;
        MoveCursor(g_origin, 0, 0);
        MiddleClick();
        PumpMessages();
        std::vector<ExpectedMessage> expected(1, clickRelease);
        for (const ExpectedMessage* e = c.expected; e->message; ++e) expected.push_back(*e);
        expected.push_back(kEnd);
        EXPECT_MESSAGES(expected.data(), c.what);
        EXPECT_NOTHING_LEFT(c.what);
    }
}

TEST_F(Autoscroll, MiddleReleaseEndsTheSessionOnlyFourPixelsOrMoreFromTheOrigin) {
    g_view = main_;
    POINT origin = Centre(main_);
    const struct {
        int dx, dy;
        bool ends;
    } cases[] = {{3, 3, false}, {-3, 0, false}, {0, -3, false}, {4, 0, true},
                 {0, 4, true},  {-4, 2, true},  {0, -9, true}};
    // The release types Escape: after a session that has ended, it reaches
    // the application.
    const ExpectedMessage ended[] = {MSG_ONLY(WM_MBUTTONUP), MSG_ONLY(WM_MBUTTONDOWN),
                                     KEY_ROW(WM_KEYDOWN, VK_ESCAPE),
                                     KEY_ROW(WM_KEYUP, VK_ESCAPE), kEnd};
    const ExpectedMessage kept[] = {MSG_ONLY(WM_MBUTTONUP), MSG_ONLY(WM_MBUTTONDOWN),
                                    KEY_ROW(WM_KEYUP, VK_ESCAPE), kEnd};
    for (const auto& c : cases) {
        g_atMiddleRelease = EscapeKey;
        MoveCursor(origin, 0, 0);
        Mouse(MOUSEEVENTF_MIDDLEDOWN);
        MoveCursor(origin, c.dx, c.dy);
        Mouse(MOUSEEVENTF_MIDDLEUP);
        PumpMessages();
        std::string context = "release at " + std::to_string(c.dx) + ", " + std::to_string(c.dy);
        EXPECT_MESSAGES(c.ends ? ended : kept, context.c_str());
        EXPECT_NOTHING_LEFT(context);
    }
}

// A window of this thread that is neither the focus nor the target, shown
// without taking the foreground; it logs its painting.
LRESULT CALLBACK SideProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        LogMessage(hwnd, message, 0, 0);
        // The last thing the case waits for: the program asks to quit.
        PostQuitMessage(42);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
HWND g_side;
const UINT_PTR kProgramTimer = 7;

// The program's own timer, set inside the session; its first tick asks for
// the side window's painting.
void CALLBACK ProgramTimerTick(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    LogMessage(hwnd, WM_TIMER, id, 0);
    InvalidateRect(g_side, 0, TRUE);
}
void SetProgramTimer() {
    SetTimer(g_view, kProgramTimer, 1, ProgramTimerTick);
}

// The session's thread is told to quit should the session never get there,
// so that the case fails rather than hang.
const WPARAM kGuardQuit = 99;
struct Guard {
    HANDLE done;
    DWORD thread;
    DWORD ms;
    LONG fired;
};
DWORD WINAPI RunGuard(void* parameter) {
    Guard* guard = (Guard*)parameter;
    if (WaitForSingleObject(guard->done, guard->ms) == WAIT_TIMEOUT) {
        InterlockedExchange(&guard->fired, 1);
        PostThreadMessageA(guard->thread, WM_QUIT, kGuardQuit, 0);
    }
    return 0;
}
// A guard against a session that never ends, not a measure of anything.
class SessionGuard {
public:
    explicit SessionGuard(DWORD ms = 10000) {
        guard_ = Guard{CreateEventA(0, TRUE, FALSE, 0), GetCurrentThreadId(), ms, 0};
        thread_ = CreateThread(0, 0, RunGuard, &guard_, 0, 0);
    }
    // 1 when the guard had to end the session.
    int Stop() {
        SetEvent(guard_.done);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(guard_.done);
        thread_ = 0;
        return guard_.fired;
    }
    ~SessionGuard() {
        if (thread_) Stop();
    }

private:
    Guard guard_;
    HANDLE thread_;
};

// Retrieves and dispatches this thread's messages until a WM_QUIT comes;
// its exit code, or -1 when none came.
int PumpUntilQuit() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return (int)msg.wParam;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return -1;
}

// A session begun by a click on origin, with viewProc handling the view's
// messages and atRelease run at the click's release, inside the session;
// runs until the thread's queue is empty or a WM_QUIT comes, whose exit code
// it returns (-1: none). Fails when the guard had to end the session.
int RunClickedSession(POINT origin, WNDPROC viewProc, void (*atRelease)(void)) {
    SetWindowLongPtrA(g_view, GWLP_WNDPROC, (LONG_PTR)viewProc);
    g_atMiddleRelease = atRelease;
    MoveCursor(origin, 0, 0);
    SessionGuard guard;
    MiddleClick();
    int quitCode = PumpUntilQuit();
    EXPECT_EQ(0, guard.Stop()) << "the session ran until the guard ended it";
    SetWindowLongPtrA(g_view, GWLP_WNDPROC, (LONG_PTR)ViewProc);
    return quitCode;
}

TEST_F(Autoscroll, ProgramTimersAndPaintingGoOnDuringASessionAndQuitEndsIt) {
    g_view = main_;
    RegisterTestWindowClass("PanSide", SideProc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    g_side = CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "PanSide", "side", WS_POPUP,
                             20, 20, 100, 80, 0, 0, 0, 0);
    ShowWindow(g_side, SW_SHOWNOACTIVATE);
    SetForegroundWindow(main_);
    PumpMessages();
    ClearMessageLog();
    int quitCode = RunClickedSession(Centre(main_), ViewProc, SetProgramTimer);
    KillTimer(main_, kProgramTimer);
    EXPECT_EQ(42, quitCode) << "the program's own loop still gets WM_QUIT";
    const ExpectedMessage expected[] = {MSG_ONLY(WM_MBUTTONUP),
                                        {WM_TIMER, kMatchWParam | kMatchWindow, kProgramTimer, 0,
                                         &g_view},
                                        {WM_PAINT, kMatchWindow, 0, 0, &g_side},
                                        MSG_ONLY(WM_MBUTTONDOWN), kEnd};
    EXPECT_MESSAGES(expected, "the timer ticked and the side window painted in the session");
    EXPECT_NOTHING_LEFT("after WM_QUIT");
    DestroyWindow(g_side);

    PostMessageA(main_, WM_TIMER, 7, 0);
    PumpMessages();
    const ExpectedMessage timer[] = {{WM_TIMER, kMatchWParam, 7, 0, 0}, kEnd};
    EXPECT_MESSAGES(timer, "WM_TIMER outside a session");
}

// ---------------------------------------------------------------------------
// Presses that start no session reach the application untouched.

void Exclude(HWND) {
    char name[MAX_PATH];
    GetModuleFileNameA(0, name, sizeof name);
    CharUpperA(name);
    WriteSetting("exe", strrchr(name, '\\') + 1, "");
    LoadSettings();
}
void WheelDownOff(HWND) {
    g_crossBitness->wheelDown = 0;
}
void CaptureHeld(HWND main) {
    SetCapture(main);
}
void NoFocus(HWND) {
    SetFocus(0);
}
void ClassDisabled(HWND) {
    WriteSetting("class", kViewClass, "0");
    LoadSettings();
}
void NothingToScroll(HWND main) {
    SetWindowLongA(main, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowPos(main, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}
void ExplorerList(HWND main) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ExploreWClass";
    RegisterClassA(&wc);
    HWND explorer = CreateWindowA("ExploreWClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                  main, 0, 0, 0);
    HWND list = CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100,
                              100, explorer, 0, 0, 0);
    SetFocus(list);
}
// The focus on a small child in the corner, the press elsewhere.
void PressOutsideTheFocus(HWND main) {
    HWND child = CreateWindowA(kViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 60, 40,
                               main, 0, 0, 0);
    SetFocus(child);
}

TEST_F(Autoscroll, PressThatCannotStartASessionReachesTheApplicationUntouched) {
    const struct {
        const char* what;
        void (*setup)(HWND main);
    } cases[] = {
        {"WheelDown 0", WheelDownOff},
        {"the program holds the capture", CaptureHeld},
        {"no focus window", NoFocus},
        {"program in [exe]", Exclude},
        {"class with line count 0", ClassDisabled},
        {"no scroll target", NothingToScroll},
        {"Explorer list view", ExplorerList},
        {"press outside the focus window", PressOutsideTheFocus},
    };
    // The left click would be swallowed by a session that started.
    const ExpectedMessage untouched[] = {MSG_ONLY(WM_MBUTTONDOWN), MSG_ONLY(WM_MBUTTONUP),
                                         MSG_ONLY(WM_LBUTTONDOWN), MSG_ONLY(WM_LBUTTONUP), kEnd};
    POINT origin = Centre(main_);
    for (const auto& c : cases) {
        SetUp();
        c.setup(main_);
        PumpMessages();
        ClearMessageLog();
        MoveCursor(origin, 0, 0);
        MiddleClick();
        LeftClick();
        PumpMessages();
        EXPECT_MESSAGES(untouched, c.what);
        EXPECT_EQ(0, IsAutoscrollActive()) << c.what;
        EXPECT_EQ((HWND)0, FindWindowA("ZNWHEELMOUSE", 0)) << c.what;
        TearDown();
    }
}

// A dropped-down combo box holds the capture, which already keeps a session
// from starting; its own rule is asked here directly.
TEST_F(Autoscroll, NoTargetOverADroppedDownComboBox) {
    HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN,
                               10, 10, 150, 200, main_, 0, 0, 0);
    for (int i = 0; i < 40; ++i) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "item");
    COMBOBOXINFO info = {sizeof info};
    GetComboBoxInfo(combo, &info);
    MSG press = {main_, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(200, 150), 0, {0, 0}};
    EXPECT_EQ(main_, FindAutoscrollTarget(&press).hwndTarget) << "the main window itself";

    const HWND focuses[] = {info.hwndItem, combo};
    for (HWND focus : focuses) {
        SetFocus(focus);
        SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        PumpMessages();
        ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ((HWND)0, FindAutoscrollTarget(&press).hwndTarget)
            << (focus == combo ? "the combo box" : "its edit field");
        SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
        PumpMessages();
    }
}

// ---------------------------------------------------------------------------
// Key bindings of the middle press, and the settings chord.

struct BindingCase {
    const char* what;
    BYTE held[3];
    const char* event;  // the [allkey] entry bound to 'B'
    bool sends;
    int wheelDown;
};

void HoldKeys(const BYTE* keys, bool down) {
    for (int i = 0; i < 3 && keys[i]; ++i) Key(keys[i], down ? 0 : KEYEVENTF_KEYUP);
}

TEST_F(Autoscroll, MiddlePressWithABindingSendsItsKeyAndStartsNoSession) {
    g_view = main_;
    const BindingCase cases[] = {
        {"MCLICK", {0}, "MCLICK", true, 1},
        {"MCLICK with autoscroll switched off", {0}, "MCLICK", true, 0},
        {"Shift: SHIFTMCLICK", {VK_SHIFT}, "SHIFTMCLICK", true, 1},
        {"Ctrl: CTRLMCLICK", {VK_CONTROL}, "CTRLMCLICK", true, 1},
        {"Alt: ALTMCLICK", {VK_MENU}, "ALTMCLICK", true, 1},
        {"Shift+Ctrl looks up CTRLMCLICK", {VK_SHIFT, VK_CONTROL}, "CTRLMCLICK", true, 1},
        {"Shift+Alt looks up ALTMCLICK", {VK_SHIFT, VK_MENU}, "ALTMCLICK", true, 1},
        {"Shift+Ctrl does not look up SHIFTMCLICK", {VK_SHIFT, VK_CONTROL}, "SHIFTMCLICK", false,
         1},
    };
    // The keystroke goes into the queue behind the release.
    const ExpectedMessage sent[] = {MSG_ONLY(WM_MBUTTONUP), KEY_ROW(WM_KEYDOWN, 'B'),
                                    KEY_ROW(WM_KEYUP, 'B'), kEnd};
    // Unbound: a session starts, which the left click ends.
    const ExpectedMessage session[] = {MSG_ONLY(WM_MBUTTONUP), MSG_ONLY(WM_MBUTTONDOWN),
                                       MSG_ONLY(WM_LBUTTONUP), kEnd};
    POINT origin = Centre(main_);
    for (const BindingCase& c : cases) {
        SetUp();
        WriteSetting("allkey", c.event, "42");
        LoadSettings();
        g_crossBitness->wheelDown = c.wheelDown;
        g_logModifierKeys = false;
        HoldKeys(c.held, true);
        PumpMessages();
        ClearMessageLog();
        MoveCursor(origin, 0, 0);
        MiddleClick();
        if (!c.sends) LeftClick();
        PumpMessages();
        EXPECT_MESSAGES(c.sends ? sent : session, c.what);
        HoldKeys(c.held, false);
        PumpMessages();
        EXPECT_NOTHING_LEFT(c.what);
    }
}

TEST_F(Autoscroll, SettingsChordTakesThePressAndStartsNoSession) {
    const BYTE chord[3] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    WriteSetting("allkey", "ALTMCLICK", "42");
    LoadSettings();
    g_logModifierKeys = false;
    // A settings dialog being opened elsewhere: the chord opens none here
    // and lets the press through, and this test sees that it starts
    // nothing else.
    DialogOwnerStandIn owner;
    ASSERT_TRUE(HoldDialogOpenElsewhere(&owner, &g_crossBitness->settingsDialogOpen));
    HoldKeys(chord, true);
    PumpMessages();
    ClearMessageLog();
    POINT origin = Centre(main_);
    MoveCursor(origin, 0, 0);
    MiddleClick();
    LeftClick();
    PumpMessages();
    const ExpectedMessage expected[] = {MSG_ONLY(WM_MBUTTONDOWN), MSG_ONLY(WM_MBUTTONUP),
                                        MSG_ONLY(WM_LBUTTONDOWN), MSG_ONLY(WM_LBUTTONUP), kEnd};
    EXPECT_MESSAGES(expected, "Shift+Ctrl+Alt: no key, no session");
    LetDialogClose(&owner);
    HoldKeys(chord, false);
    PumpMessages();
    EXPECT_NOTHING_LEFT("chord");
}

// ---------------------------------------------------------------------------
// The origin marker, looked at from inside a running session.

struct MarkerLook {
    HWND marker;
    char className[64];
    DWORD classStyle;
    ULONG_PTR background, cursor;
    DWORD style, exStyle;
    RECT rect;
    char title[16];
    HWND owner, active;
    int regionIsRound;
    COLORREF pixels[7];
};
MarkerLook g_look;

// Points of the marker and what the two pictures show there, as the
// marker's own device context reads them back: the dot on the origin, the
// tip of the up and the left arrowhead, the ground below, the inner edge
// of the left and the right arrowhead, the black rim at the top.
enum { kPointCount = 7 };
const POINT kMarkerPoints[kPointCount] = {{16, 16}, {16, 5},  {5, 16}, {16, 27},
                                          {10, 16}, {26, 16}, {16, 0}};
const COLORREF kWhite = RGB(255, 255, 255), kGray = RGB(128, 128, 128), kBlack = RGB(0, 0, 0);
const COLORREF kVerticalPixels[kPointCount] = {kGray,  kGray,  kWhite, kWhite,
                                               kWhite, kWhite, kBlack};
const COLORREF kHorizontalPixels[kPointCount] = {kGray, kWhite, kGray, kWhite,
                                                 kGray, kGray,  kBlack};
const POINT kInsideRegion[] = {{16, 16}, {1, 16}, {16, 1}, {29, 16}, {16, 29}};
const POINT kOutsideRegion[] = {{0, 0}, {31, 0}, {0, 31}, {31, 31}, {2, 2}, {29, 29}};

void LookAtTheMarkerThenTypeEscape() {
    MarkerLook look = {};
    look.marker = FindWindowA("ZNWHEELMOUSE", 0);
    HWND marker = look.marker;
    GetClassNameA(marker, look.className, sizeof look.className);
    look.classStyle = GetClassLongA(marker, GCL_STYLE);
    look.background = GetClassLongPtrA(marker, GCLP_HBRBACKGROUND);
    look.cursor = GetClassLongPtrA(marker, GCLP_HCURSOR);
    look.style = GetWindowLongA(marker, GWL_STYLE);
    look.exStyle = GetWindowLongA(marker, GWL_EXSTYLE);
    GetWindowRect(marker, &look.rect);
    GetWindowTextA(marker, look.title, sizeof look.title);
    look.owner = GetWindow(marker, GW_OWNER);
    look.active = GetActiveWindow();
    // The corners of the square are not part of the window.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    look.regionIsRound = GetWindowRgn(marker, region) != ERROR;
    for (const POINT& in : kInsideRegion) look.regionIsRound &= PtInRegion(region, in.x, in.y) != 0;
    for (const POINT& out : kOutsideRegion) look.regionIsRound &= PtInRegion(region, out.x, out.y) == 0;
    DeleteObject(region);
    UpdateWindow(marker);
    HDC dc = GetDC(marker);
    for (int i = 0; i < kPointCount; ++i)
        look.pixels[i] = GetPixel(dc, kMarkerPoints[i].x, kMarkerPoints[i].y);
    ReleaseDC(marker, dc);
    g_look = look;
    Type(VK_ESCAPE);
}

TEST_F(Autoscroll, MarkerIsARoundTopMostDisabledToolWindowCentredOnTheOriginWithItsPicture) {
    const struct {
        const char* what;
        DWORD scrollStyle;
        const COLORREF* pixels;
    } cases[] = {{"vertical session", WS_VSCROLL, kVerticalPixels},
                 {"horizontal session", WS_HSCROLL, kHorizontalPixels}};
    POINT origin = Centre(main_);
    origin.x -= 40;  // not where the last test left its marker
    for (const auto& c : cases) {
        SetUp();
        SetWindowLongA(main_, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE | c.scrollStyle);
        SetWindowPos(main_, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        PumpMessages();
        g_look = MarkerLook{};
        g_atMiddleRelease = LookAtTheMarkerThenTypeEscape;
        MoveCursor(origin, 0, 0);
        MiddleClick();
        PumpMessages();
        ASSERT_NE((HWND)0, g_look.marker) << c.what;
        EXPECT_STREQ("ZNWHEELMOUSE", g_look.className) << c.what;
        EXPECT_EQ(0u, g_look.classStyle) << c.what;
        EXPECT_EQ((ULONG_PTR)(COLOR_APPWORKSPACE + 1), g_look.background) << c.what;
        EXPECT_EQ((ULONG_PTR)LoadCursorA(0, IDC_ARROW), g_look.cursor) << c.what;
        // The system adds WS_CLIPSIBLINGS to every top-level window.
        EXPECT_EQ((DWORD)(WS_POPUP | WS_DISABLED | WS_VISIBLE), g_look.style & ~WS_CLIPSIBLINGS)
            << c.what;
        EXPECT_EQ((DWORD)(WS_EX_TOOLWINDOW | WS_EX_TOPMOST), g_look.exStyle) << c.what;
        EXPECT_EQ(origin.x - 16, g_look.rect.left) << c.what;
        EXPECT_EQ(origin.y - 16, g_look.rect.top) << c.what;
        EXPECT_EQ(32, g_look.rect.right - g_look.rect.left) << c.what;
        EXPECT_EQ(32, g_look.rect.bottom - g_look.rect.top) << c.what;
        EXPECT_STREQ("", g_look.title) << c.what;
        EXPECT_EQ((HWND)0, g_look.owner) << c.what;
        EXPECT_EQ(main_, g_look.active) << c.what << ": the marker never becomes active";
        EXPECT_TRUE(g_look.regionIsRound) << c.what;
        for (int i = 0; i < kPointCount; ++i)
            EXPECT_EQ(c.pixels[i], g_look.pixels[i])
                << c.what << ", marker pixel " << kMarkerPoints[i].x << ", "
                << kMarkerPoints[i].y;
        EXPECT_NOTHING_LEFT(c.what);
        TearDown();
    }
}

// ---------------------------------------------------------------------------
// One tick of a session set up by hand, the cursor placed by the test: the
// cursor it shows, the lines it sends and the marker switch.

struct TickCase {
    const char* what;
    UINT kind;  // WM_VSCROLL or WM_HSCROLL
    int dx, dy;  // cursor from the origin; kBelowTarget: one pixel below the target
    int stepDue;
    int noWheelWindow;
    int cursor;
    WPARAM code;  // of the lines sent
    int lines;
    int markerBefore, markerAfter;  // 1: shown
};
const int kBelowTarget = 100000;

TEST_F(Autoscroll, TickShowsTheCursorOfTheZoneAndScrollsWhenAStepIsDue) {
    const TickCase cases[] = {
        {"15 above: dead zone", WM_VSCROLL, 0, -15, 1, 1, kCursorVert, 0, 0, 0, 1},
        {"16 above", WM_VSCROLL, 0, -16, 1, 1, kCursorNorth, SB_LINEUP, 1, 0, 1},
        {"16 below", WM_VSCROLL, 0, 16, 1, 0, kCursorSouth, SB_LINEDOWN, 1, 1, 1},
        {"200 left in a vertical session: dead zone", WM_VSCROLL, -200, 0, 1, 1, kCursorVert, 0,
         0, 0, 1},
        {"65 below, marker switch on", WM_VSCROLL, 0, 65, 1, 1, kCursorSouth, SB_LINEDOWN, 1, 0,
         1},
        {"66 below, marker switch on", WM_VSCROLL, 0, 66, 1, 1, kCursorSouth, SB_LINEDOWN, 1, 1,
         0},
        {"66 below, marker switch off: left as it was", WM_VSCROLL, 0, 66, 1, 0, kCursorSouth,
         SB_LINEDOWN, 1, 1, 1},
        {"66 below, marker switch off, hidden: left as it was", WM_VSCROLL, 0, 66, 1, 0,
         kCursorSouth, SB_LINEDOWN, 1, 0, 0},
        {"below the target, marker switch on", WM_VSCROLL, 0, kBelowTarget, 1, 1, kCursorSouth,
         SB_LINEDOWN, 2, 1, 0},
        {"16 below, step not due: marker untouched", WM_VSCROLL, 0, 16, 0, 1, kCursorSouth, 0, 0,
         0, 0},
        {"66 right", WM_HSCROLL, 66, 0, 1, 0, kCursorEast, SB_LINERIGHT, 1, 1, 1},
        {"66 right, higher in the target", WM_HSCROLL, 66, -120, 1, 0, kCursorEast,
         SB_LINERIGHT, 1, 1, 1},
        {"16 left", WM_HSCROLL, -16, 0, 1, 0, kCursorWest, SB_LINELEFT, 1, 1, 1},
        {"100 below in a horizontal session: dead zone", WM_HSCROLL, 0, 100, 1, 1, kCursorHorz,
         0, 0, 0, 1},
    };
    g_view = main_;
    RECT r;
    GetWindowRect(main_, &r);
    for (const TickCase& c : cases) {
        POINT origin = Centre(main_);
        const ScrollTarget target = {main_, c.kind, 0};
        ASSERT_TRUE(ClaimAutoscrollSession(&target, main_, origin)) << c.what;
        g_autoscroll.lastStepTime = c.stepDue ? GetTickCount() - 100000 : GetTickCount();
        g_crossBitness->noWheelWindow = c.noWheelWindow;
        SetCapture(main_);
        HWND marker = ShowOriginMarker(origin.x, origin.y);
        if (!c.markerBefore) ShowWindow(marker, SW_HIDE);
        if (c.dy == kBelowTarget)
            SetCursorPos(origin.x + c.dx, r.bottom + 1);
        else
            MoveCursor(origin, c.dx, c.dy);
        ClearMessageLog();
        AutoscrollTick();
        std::vector<ExpectedMessage> expected;
        for (int i = 0; i < c.lines; ++i) {
            expected.push_back(ExpectedMessage{c.kind, kMatchAll, c.code, 0, &g_view});
            expected.push_back(ExpectedMessage{c.kind, kMatchAll, SB_ENDSCROLL, 0, &g_view});
        }
        expected.push_back(kEnd);
        EXPECT_MESSAGES(expected.data(), c.what);
        CURSORINFO info = {sizeof info};
        GetCursorInfo(&info);
        EXPECT_EQ(g_cursors[c.cursor], info.hCursor) << c.what;
        EXPECT_EQ(c.markerAfter, IsMarkerShown() ? 1 : 0) << c.what;
        EXPECT_EQ(1, IsAutoscrollActive()) << c.what;

        // A mouse move shows the cursor of its own zone, from its point.
        SetCursor(LoadCursorA(0, IDC_ARROW));
        POINT client = {origin.x + c.dx, origin.y + (c.dy == kBelowTarget ? 0 : c.dy)};
        ScreenToClient(main_, &client);
        MSG move = {main_, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, {0, 0}};
        MessageHookProc(HC_ACTION, PM_REMOVE, (LPARAM)&move);
        EXPECT_EQ(g_noopMessage, move.message) << c.what << ": mouse move swallowed";
        GetCursorInfo(&info);
        if (c.dy != kBelowTarget)
            EXPECT_EQ(g_cursors[c.cursor], info.hCursor) << c.what << ", mouse move";

        EndAutoscroll();
        DestroyOriginMarker(marker);
        EXPECT_EQ(LoadCursorA(0, IDC_ARROW), GetCursor()) << c.what << ": arrow after the end";
        EXPECT_NOTHING_LEFT(c.what);
    }
}

TEST_F(Autoscroll, SessionWhoseTargetIsDestroyedEndsAtTheNextTick) {
    HWND child = CreateWindowA(kViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 150,
                               main_, 0, 0, 0);
    POINT origin = Centre(child);
    const ScrollTarget target = {child, WM_VSCROLL, 0};
    ASSERT_TRUE(ClaimAutoscrollSession(&target, child, origin));
    SetCapture(child);
    DestroyWindow(child);
    MoveCursor(origin, 0, 40);
    AutoscrollTick();
    EXPECT_NOTHING_LEFT("target destroyed");
    EXPECT_EQ(LoadCursorA(0, IDC_ARROW), GetCursor());
}

// ---------------------------------------------------------------------------
// A session among the program's other threads and windows, and other
// programs: what the session takes is only its own thread's, and it ends
// where it has lost the user.

// A thread of this process with a window of its own class and loop; the
// mouse moves and keys the window gets are logged. It may hold its own
// capture, hook itself with the library's hook, or stop answering.
const char kNeighbourClass[] = "PanNeighbour";
const UINT kReportMessage = WM_APP + 11;  // the neighbour's facts, then a reply to the view
const UINT kReplyMessage = WM_APP + 12;   // to the view: what the case ends the session with
const UINT kCaptureMessage = WM_APP + 13; // the neighbour takes the capture

struct Neighbour {
    HANDLE ready, release;
    DWORD threadId;
    HWND window;
    DWORD style;
    int hooked;          // the library's hook on the neighbour's thread
    int hangs;           // its first scroll message hangs it until released
    LONG hung;           // scroll messages it has had
    HWND capture;        // the neighbour's capture when it reported
    int releasedByGuard; // its hang outlasted its guard
    HHOOK hook;
};
Neighbour g_neighbour;

LRESULT CALLBACK NeighbourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
        LogMessage(hwnd, message, message == WM_MOUSEMOVE ? 0 : wParam, 0);
        return 0;
    case WM_VSCROLL:
        // A guard against a test that never releases it, not a measure.
        if (g_neighbour.hangs && !g_neighbour.hung++)
            g_neighbour.releasedByGuard =
                WaitForSingleObject(g_neighbour.release, 10000) == WAIT_TIMEOUT;
        return 0;
    case kCaptureMessage:
        SetCapture(hwnd);
        return 0;
    case kReportMessage:
        g_neighbour.capture = GetCapture();
        PostMessageA(g_view, kReplyMessage, 0, 0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

DWORD WINAPI RunNeighbour(void* parameter) {
    Neighbour* n = (Neighbour*)parameter;
    n->window =
        CreateWindowA(kNeighbourClass, "neighbour", n->style, 760, 600, 300, 200, 0, 0, 0, 0);
    if (n->hooked)
        n->hook = SetWindowsHookExA(WH_GETMESSAGE, MessageHookProc, 0, GetCurrentThreadId());
    SetEvent(n->ready);
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (n->hook) UnhookWindowsHookEx(n->hook);
    DestroyWindow(n->window);
    return 0;
}

HANDLE StartNeighbour(DWORD style, int hooked) {
    RegisterTestWindowClass(kNeighbourClass, NeighbourProc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    g_neighbour = Neighbour{};
    g_neighbour.ready = CreateEventA(0, TRUE, FALSE, 0);
    g_neighbour.release = CreateEventA(0, TRUE, FALSE, 0);
    g_neighbour.style = style;
    g_neighbour.hooked = hooked;
    HANDLE thread = CreateThread(0, 0, RunNeighbour, &g_neighbour, 0, &g_neighbour.threadId);
    WaitForSingleObject(g_neighbour.ready, 10000);
    return thread;
}
void StopNeighbour(HANDLE thread) {
    SetEvent(g_neighbour.release);
    PostThreadMessageA(g_neighbour.threadId, WM_QUIT, 0, 0);
    // The neighbour may still send to this thread's windows as it ends.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        PumpMessages();
    CloseHandle(thread);
    CloseHandle(g_neighbour.ready);
    CloseHandle(g_neighbour.release);
}

// The view's handling of the reply: Escape, which ends a session still
// running and reaches the application otherwise.
LRESULT CALLBACK ReplyingViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kReplyMessage) {
        Type(VK_ESCAPE);
        return 0;
    }
    return ViewProc(hwnd, message, wParam, lParam);
}

// Inside the session: another thread's window gets a mouse move and a key,
// then reports its capture and replies to the view.
void PostToTheNeighbour() {
    HWND n = g_neighbour.window;
    PostMessageA(n, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    PostMessageA(n, WM_KEYDOWN, 'A', 1);
    PostMessageA(n, WM_KEYUP, 'A', 0xC0000001);
    PostMessageA(n, kReportMessage, 0, 0);
}

TEST_F(Autoscroll, AnotherThreadsMessagesAndCapturePassUntouchedDuringASession) {
    g_view = main_;
    HANDLE thread = StartNeighbour(WS_POPUP, 1);
    ASSERT_TRUE(g_neighbour.window);
    static HWND s_neighbour;
    s_neighbour = g_neighbour.window;
    // The neighbour takes a capture of its own, on its own thread.
    SendMessageA(s_neighbour, kCaptureMessage, 0, 0);
    RunClickedSession(Centre(main_), ReplyingViewProc, PostToTheNeighbour);
    const ExpectedMessage expected[] = {
        {WM_MBUTTONUP, kMatchWindow, 0, 0, &g_view},
        // The neighbour's messages arrive as they were posted.
        {WM_MOUSEMOVE, kMatchWindow, 0, 0, &s_neighbour},
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, 'A', 0, &s_neighbour},
        {WM_KEYUP, kMatchWParam | kMatchWindow, 'A', 0, &s_neighbour},
        // The reply's Escape ended this thread's session and was swallowed.
        {WM_MBUTTONDOWN, kMatchWindow, 0, 0, &g_view},
        {WM_KEYUP, kMatchWParam | kMatchWindow, VK_ESCAPE, 0, &g_view}, kEnd};
    EXPECT_MESSAGES(expected, "a session of this thread, messages of another");
    EXPECT_EQ(s_neighbour, g_neighbour.capture) << "the neighbour's capture was released";
    EXPECT_NOTHING_LEFT("the session of this thread");
    StopNeighbour(thread);
}

// Inside the session, at its first step: another window takes the
// foreground, as a window switch, a notification or a program starting
// does.
HWND g_takesForeground;
void GiveTheForegroundAway() {
    SetForegroundWindow(g_takesForeground);
}
LRESULT CALLBACK OwnWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Autoscroll, SessionEndsInTheTickAfterAnotherWindowTakesTheForeground) {
    g_view = main_;
    HANDLE thread = StartNeighbour(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    ASSERT_TRUE(g_neighbour.window);
    RegisterTestWindowClass("PanOwnWindow", OwnWindowProc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HWND own = CreateWindowA("PanOwnWindow", "own", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 760, 40,
                             300, 200, 0, 0, 0, 0);
    const struct {
        const char* what;
        HWND window;
    } cases[] = {{"a window of another thread", g_neighbour.window},
                 {"another window of this thread", own}};
    POINT origin = Centre(main_);
    for (const auto& c : cases) {
        SetUp();
        g_takesForeground = c.window;
        g_atFirstStep = GiveTheForegroundAway;
        MoveCursor(origin, 0, 0);
        SessionGuard guard;
        Mouse(MOUSEEVENTF_MIDDLEDOWN);
        MoveCursor(origin, 0, 40);
        int quitCode = PumpUntilQuit();
        EXPECT_EQ(0, guard.Stop()) << c.what << ": quit " << quitCode;
        // Another thread's window completes its activation a moment later,
        // in that thread; this one's queue is left as the session left it.
        for (int i = 0; i < 100 && GetForegroundWindow() != c.window; ++i) Sleep(20);
        EXPECT_EQ(c.window, GetForegroundWindow()) << c.what;
        // No step after the one that gave the foreground away.
        const ExpectedMessage expected[] = {LINE(WM_VSCROLL, SB_LINEDOWN),
                                            LINE(WM_VSCROLL, SB_ENDSCROLL),
                                            MSG_ONLY(WM_MBUTTONDOWN), kEnd};
        EXPECT_MESSAGES(expected, c.what);
        EXPECT_NOTHING_LEFT(c.what);
        Mouse(MOUSEEVENTF_MIDDLEUP);
        PumpMessages();
    }
    DestroyWindow(own);
    StopNeighbour(thread);
}

// The user's answer to a message box: Enter once the box is there; should
// the box stay, Enter again until it goes.
struct BoxAnswer {
    int enters;  // typed until the box went
};
BoxAnswer g_answer;
DWORD WINAPI AnswerTheBox(void*) {
    HWND box = 0;
    for (int i = 0; i < 1000 && !box; ++i) {
        Sleep(10);
        box = FindWindowA("#32770", "pan question");
    }
    for (int i = 0; box && IsWindow(box) && i < 5; ++i) {
        Key(VK_RETURN);
        ++g_answer.enters;
        // A guard against a box that stays, not a measure.
        for (int wait = 0; wait < 300 && IsWindow(box); ++wait) Sleep(10);
        Key(VK_RETURN, KEYEVENTF_KEYUP);
    }
    return 0;
}
struct BoxOutcome {
    int answer;
    int activeAfter;
};
BoxOutcome g_box;
void AskWithAMessageBox() {
    HANDLE user = CreateThread(0, 0, AnswerTheBox, 0, 0, 0);
    g_box.answer = MessageBoxA(g_view, "go on?", "pan question", MB_OK);
    g_box.activeAfter = IsAutoscrollActive();
    WaitForSingleObject(user, INFINITE);
    CloseHandle(user);
}

TEST_F(Autoscroll, MessageBoxOpenedInASessionEndsItAndTakesTheFirstEnter) {
    g_view = main_;
    g_answer = BoxAnswer{};
    g_box = BoxOutcome{-1, -1};
    RunClickedSession(Centre(main_), ViewProc, AskWithAMessageBox);
    EXPECT_EQ(1, g_answer.enters) << "Enters typed until the box closed";
    EXPECT_EQ(IDOK, g_box.answer);
    EXPECT_EQ(0, g_box.activeAfter) << "the session outlived the box";
    const ExpectedMessage expected[] = {MSG_ONLY(WM_MBUTTONUP), MSG_ONLY(WM_MBUTTONDOWN),
                                        KEY_ROW(WM_KEYUP, VK_RETURN), kEnd};
    EXPECT_MESSAGES(expected, "the box's Enter");
    EXPECT_NOTHING_LEFT("after the box");
}

// A Unicode window of this thread, apart from the session, logs the
// characters it gets.
LRESULT CALLBACK UnicodeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        LogMessage(hwnd, message, wParam, 0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
HWND g_unicode;
void PostCharacters() {
    // U+00E4 and U+0151 have no form in the ANSI code page.
    PostMessageW(g_unicode, WM_CHAR, 0x00E4, 1);
    PostMessageW(g_unicode, WM_CHAR, 0x0151, 1);
    PostMessageA(g_view, WM_CHAR, 'b', 1);
    PostMessageA(g_view, kReplyMessage, 0, 0);
}
LRESULT CALLBACK CharViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        LogMessage(hwnd, message, wParam, 0);
        return 0;
    }
    return ReplyingViewProc(hwnd, message, wParam, lParam);
}

TEST_F(Autoscroll, UnicodeWindowGetsItsCharactersUnconvertedDuringASession) {
    g_view = main_;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = UnicodeProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = L"PanUnicode";
    RegisterClassW(&wc);
    g_unicode = CreateWindowW(L"PanUnicode", L"unicode", WS_POPUP, 0, 0, 50, 50, 0, 0, 0, 0);
    ASSERT_TRUE(IsWindowUnicode(g_unicode));
    RunClickedSession(Centre(main_), CharViewProc, PostCharacters);
    const ExpectedMessage expected[] = {
        MSG_ONLY(WM_MBUTTONUP),
        {WM_CHAR, kMatchWParam | kMatchWindow, 0x00E4, 0, &g_unicode},
        {WM_CHAR, kMatchWParam | kMatchWindow, 0x0151, 0, &g_unicode},
        {WM_CHAR, kMatchWParam | kMatchWindow, 'b', 0, &g_view},
        MSG_ONLY(WM_MBUTTONDOWN), KEY_ROW(WM_KEYUP, VK_ESCAPE), kEnd};
    EXPECT_MESSAGES(expected, "characters posted during the session");
    EXPECT_NOTHING_LEFT("after the characters");
    DestroyWindow(g_unicode);
}

// A scroll bar control of this thread on a frame of another thread: the
// session scrolls the frame, whose thread stops answering at the first
// scroll message. The control is the program's own class of that name,
// which never asks the frame anything, as the system's control does when it
// paints: only the session's own messages could wait for the frame.
LRESULT CALLBACK QuietBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Autoscroll, SessionOnAFrameOfAHungThreadEndsWithoutWaitingForIt) {
    HANDLE thread = StartNeighbour(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    HWND frame = g_neighbour.window;
    ASSERT_TRUE(frame);
    SetWindowPos(frame, HWND_TOP, 200, 150, 500, 400, SWP_NOACTIVATE);
    RegisterTestWindowClass("ScrollBar", QuietBarProc, 0);
    HWND bar = CreateWindowA("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 200, 20, 60, 300,
                             frame, 0, GetModuleHandleA(0), 0);
    ASSERT_TRUE(bar);
    ASSERT_EQ((LONG_PTR)QuietBarProc, GetWindowLongPtrA(bar, GWLP_WNDPROC));
    SetForegroundWindow(frame);
    SetFocus(bar);
    PumpMessages();
    ASSERT_EQ(bar, GetFocus());
    g_neighbour.hangs = 1;
    POINT origin = Centre(bar);
    MoveCursor(origin, 0, 0);
    // Longer than the frame's own guard, so that the frame's guard tells.
    SessionGuard guard(20000);
    Mouse(MOUSEEVENTF_MIDDLEDOWN);
    MoveCursor(origin, 0, 40);
    int quitCode = PumpUntilQuit();
    int releasedByGuard = g_neighbour.releasedByGuard;
    EXPECT_EQ(0, guard.Stop()) << "quit " << quitCode;
    EXPECT_EQ(1, g_neighbour.hung) << "scroll messages the frame has had";
    EXPECT_EQ(0, releasedByGuard)
        << "the session waited for the frame's thread until its guard released it";
    EXPECT_NOTHING_LEFT("a frame that does not answer");
    SetEvent(g_neighbour.release);
    Mouse(MOUSEEVENTF_MIDDLEUP);
    DestroyWindow(bar);
    UnregisterClassA("ScrollBar", GetModuleHandleA(0));
    StopNeighbour(thread);
    PumpMessages();
}

}  // namespace
