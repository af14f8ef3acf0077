// What a wheel notch sends, recorded at the receiving windows and compared
// with tables. Notches go through this thread's own queue to the real hook
// procedure, or straight into it where a test needs a chosen time stamp.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>

#include <string>

#include "config/module_name.h"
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
#include "wheel/thread_wheel_state.h"
#include "wheel/wheel_action.h"

namespace {

const UINT kScrollIds[] = {WM_VSCROLL, WM_HSCROLL, 0};
const char kViewClass[] = "LegacyView";
const UINT kWmMouseHWheel = 0x020E;

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_KEYDOWN:
    case WM_KEYUP:
        LogMessage(hwnd, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

char g_configPath[MAX_PATH];

void WriteSetting(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, g_configPath);
}

// Lists this program in [exe], under its file name in upper case.
void ExcludeThisProgram() {
    char name[MAX_PATH];
    GetModuleFileNameA(0, name, sizeof name);
    CharUpperA(name);
    WriteSetting("exe", strrchr(name, '\\') + 1, "");
}

class WheelAction : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        RegisterTestWindowClass(kViewClass, ViewProc, 0);
        StartLibraryOnThisThread("wheel_action.ini", g_configPath, sizeof g_configPath);
        main_ = CreateWindowA(kViewClass, "legacy", kMainStyle | WS_VISIBLE, 100, 100, 400, 300, 0,
                              0, 0, 0);
    }
    static void TearDownTestSuite() {
        StopLibraryOnThisThread();
        DestroyWindow(main_);
    }

    void SetUp() override {
        DeleteFileA(g_configPath);
        WriteSetting("mode", "InWindow", "1");
        LoadSettings();
        g_wheel = WheelState{};
        g_appKeys.valid = 0;
        g_appMiddleClickKeys.generation = kNeverRead;
        g_shared.globalKeysGeneration = kNeverRead;
        SetWindowLongA(main_, GWL_STYLE, kMainStyle | WS_VISIBLE);
        SetForegroundWindow(main_);
        SetFocus(main_);
        PumpMessages();
        ClearMessageLog();
    }
    // Destroying a top-level window costs Wine seconds under a bare X
    // server, so the suite keeps one and each test clears its children.
    void TearDown() override {
        StopRecording();
        while (HWND child = GetWindow(main_, GW_CHILD)) DestroyWindow(child);
        PumpMessages();
    }

    // A point inside the window's rectangle, in screen coordinates.
    static POINT Inside(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return p;
    }

    // A notch as the system queues it: the hook sees it when it is removed.
    static void PostNotch(HWND focus, short delta, POINT at) {
        g_wheel.lastWheelTime = GetTickCount() - 100000;  // never a repeat stamp
        PostMessageA(focus, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
        PumpMessages();
    }

    // A notch handed to the hook procedure with a chosen time stamp; returns
    // the message id the application would then receive.
    static UINT HookNotch(HWND focus, short delta, POINT at, DWORD time) {
        MSG msg = {};
        msg.hwnd = focus;
        msg.message = WM_MOUSEWHEEL;
        msg.wParam = MAKEWPARAM(0, delta);
        msg.lParam = MAKELPARAM(at.x, at.y);
        msg.time = time;
        MessageHookProc(HC_ACTION, PM_REMOVE, (LPARAM)&msg);
        PumpMessages();
        return msg.message;
    }

    static const DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL;
    static HWND main_;
};

HWND WheelAction::main_ = 0;

// Rows of the tables below name the window the test made.
HWND g_target, g_bar, g_parent;

#define LINE(msgId, code, lp) {msgId, kMatchAll, code, (LPARAM)(lp), &g_target}

TEST_F(WheelAction, NotchScrollsThreeLinesOfAClassWithoutRule) {
    g_target = main_;
    const ExpectedMessage down[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    PostNotch(main_, -WHEEL_DELTA, Inside(main_));
    EXPECT_MESSAGES(down, "wheel down, default rule");

    g_wheel.hadBurst = 0;
    const ExpectedMessage up[] = {
        LINE(WM_VSCROLL, SB_LINEUP, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEUP, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEUP, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    PostNotch(main_, 2 * WHEEL_DELTA, Inside(main_));
    EXPECT_MESSAGES(up, "a delta of two notches scrolls as one");
}

TEST_F(WheelAction, RegisteredWheelMessageScrollsByItsLowWord) {
    g_target = main_;
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    const ExpectedMessage up[] = {
        LINE(WM_VSCROLL, SB_LINEUP, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    POINT at = Inside(main_);
    PostMessageA(main_, g_wheelMessage, WHEEL_DELTA, MAKELPARAM(at.x, at.y));
    PumpMessages();
    EXPECT_MESSAGES(up, "MSWHEEL_ROLLMSG, positive low word");
}

TEST_F(WheelAction, ClassRuleSetsTheLineCountAndZeroSendsNothing) {
    g_target = main_;
    const ExpectedMessage none[] = {{0}};
    const ExpectedMessage one[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};

    WriteSetting("class", "legacyview", "0");
    LoadSettings();
    PostNotch(main_, -WHEEL_DELTA, Inside(main_));
    EXPECT_MESSAGES(none, "line count 0, rule written in another letter case");

    WriteSetting("class", "legacyview", "1");
    LoadSettings();
    g_wheel.hadBurst = 1;
    g_wheel.lastBurstTime = 12345;
    PostNotch(main_, -WHEEL_DELTA, Inside(main_));
    EXPECT_MESSAGES(one, "line count 1");
    EXPECT_EQ(12345u, g_wheel.lastBurstTime) << "a single line is no burst";
}

TEST_F(WheelAction, ExtraLinesFollowHoweverLongAgoTheLastBurstEnded) {
    g_target = main_;
    WriteSetting("class", kViewClass, "2");
    LoadSettings();
    const ExpectedMessage full[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    const DWORD kDay = 24 * 60 * 60 * 1000;
    const struct {
        DWORD ticksBack;  // from now to the end of the last burst
        const char* why;
    } cases[] = {
        {1, "an instant back"},
        {25 * kDay, "25 days back, past half the tick range"},
        {40 * kDay, "40 days back"},
        {0xFFFFFFFFu - 1000, "stamped 1000 ticks after now, seen from a whole wrap back"},
    };
    for (const auto& c : cases) {
        g_wheel.hadBurst = 1;
        DWORD stored = GetTickCount() - c.ticksBack;
        g_wheel.lastBurstTime = stored;
        PostNotch(main_, -WHEEL_DELTA, Inside(main_));
        EXPECT_MESSAGES(full, c.why);
        EXPECT_NE(stored, g_wheel.lastBurstTime) << c.why << ": the burst's end is kept";
    }
}

TEST_F(WheelAction, RepeatedTimeStampScrollsOnce) {
    g_target = main_;
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    const ExpectedMessage one[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    const ExpectedMessage none[] = {{0}};
    EXPECT_EQ((UINT)WM_MOUSEWHEEL, HookNotch(main_, -WHEEL_DELTA, Inside(main_), 5000));
    EXPECT_MESSAGES(one, "first notch at time 5000");
    EXPECT_EQ((UINT)WM_MOUSEWHEEL, HookNotch(main_, -WHEEL_DELTA, Inside(main_), 5000));
    EXPECT_MESSAGES(none, "second notch at time 5000");
    EXPECT_EQ(5000u, g_wheel.lastWheelTime);
}

TEST_F(WheelAction, InWindowKeepsTheWheelToTheTargetUnderTheCursor) {
    g_target = main_;
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    RECT r;
    GetWindowRect(main_, &r);
    POINT outside = {r.right, r.top};  // the right edge is outside
    const ExpectedMessage none[] = {{0}};
    const ExpectedMessage one[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};

    PostNotch(main_, -WHEEL_DELTA, outside);
    EXPECT_MESSAGES(none, "InWindow 1, cursor outside");
    WriteSetting("mode", "InWindow", "0");
    LoadSettings();
    PostNotch(main_, -WHEEL_DELTA, outside);
    EXPECT_MESSAGES(one, "InWindow 0, cursor outside");
}

TEST_F(WheelAction, ExcludedProgramDoesNotScroll) {
    ExcludeThisProgram();
    LoadSettings();
    const ExpectedMessage none[] = {{0}};
    PostNotch(main_, -WHEEL_DELTA, Inside(main_));
    EXPECT_MESSAGES(none, "excluded program");
}

TEST_F(WheelAction, SiblingScrollBarIsNamedInEveryMessage) {
    HWND view = CreateWindowA(kViewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, main_, 0, 0, 0);
    HWND bar = CreateWindowA("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 300, 0, 16, 200,
                             main_, 0, 0, 0);
    SetWindowLongA(main_, GWL_STYLE, GetWindowLongA(main_, GWL_STYLE) & ~WS_VSCROLL);
    SetFocus(view);
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    g_target = main_;
    const ExpectedMessage one[] = {
        LINE(WM_VSCROLL, SB_LINEUP, bar), LINE(WM_VSCROLL, SB_ENDSCROLL, bar), {0}};
    PostNotch(view, WHEEL_DELTA, Inside(main_));
    EXPECT_MESSAGES(one, "view beside a scroll bar");
}

TEST_F(WheelAction, TrackbarStepsByTheLineCountAndNotifiesItsParent) {
    HWND trackbar = CreateWindowA(TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_HORZ, 10, 10,
                                  200, 30, main_, 0, 0, 0);
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 10);
    SetFocus(trackbar);
    PumpMessages();
    ClearMessageLog();
    g_target = main_;
    const ExpectedMessage up[] = {
        LINE(WM_HSCROLL, TB_LINEUP, trackbar), LINE(WM_HSCROLL, TB_ENDTRACK, trackbar), {0}};
    const ExpectedMessage down[] = {
        LINE(WM_HSCROLL, TB_LINEDOWN, trackbar), LINE(WM_HSCROLL, TB_ENDTRACK, trackbar), {0}};

    PostNotch(trackbar, WHEEL_DELTA, Inside(trackbar));
    EXPECT_MESSAGES(up, "wheel up over a trackbar");
    EXPECT_EQ(7, (int)SendMessageA(trackbar, TBM_GETPOS, 0, 0));
    PostNotch(trackbar, -WHEEL_DELTA, Inside(trackbar));
    EXPECT_MESSAGES(down, "wheel down over a trackbar");
    EXPECT_EQ(10, (int)SendMessageA(trackbar, TBM_GETPOS, 0, 0));
}

// A window of this program's own class under a trackbar's class name,
// which reports whatever position the test chose.
LRESULT g_reportedPosition;
LRESULT CALLBACK NamedLikeATrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return g_reportedPosition;
    case TBM_SETPOS:
        LogMessage(hwnd, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(WheelAction, TrackbarPositionStopsAtTheEndsOfTheIntRange) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = NamedLikeATrackbarProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = "msctls_trackbar32";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND trackbar = CreateWindowA("msctls_trackbar32", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 30,
                                  main_, 0, GetModuleHandleA(0), 0);
    ASSERT_TRUE(trackbar != 0);
    SetFocus(trackbar);
    PumpMessages();
    ClearMessageLog();
    g_target = main_;
    g_bar = trackbar;
    const struct {
        LRESULT reported;
        short delta;
        LPARAM set;
        const char* why;
    } cases[] = {
        {INT_MIN, WHEEL_DELTA, INT_MIN, "INT_MIN, wheel up"},
        {INT_MIN + 2, WHEEL_DELTA, INT_MIN, "two above INT_MIN, wheel up"},
        {INT_MAX, -WHEEL_DELTA, INT_MAX, "INT_MAX, wheel down"},
        {INT_MAX - 1, -WHEEL_DELTA, INT_MAX, "one below INT_MAX, wheel down"},
        {INT_MIN, -WHEEL_DELTA, INT_MIN + 3, "INT_MIN, wheel down"},
    };
    for (const auto& c : cases) {
        g_reportedPosition = c.reported;
        WPARAM code = c.delta > 0 ? TB_LINEUP : TB_LINEDOWN;
        const ExpectedMessage stepped[] = {
            {TBM_SETPOS, kMatchAll, TRUE, c.set, &g_bar},
            LINE(WM_HSCROLL, code, trackbar),
            LINE(WM_HSCROLL, TB_ENDTRACK, trackbar),
            {0}};
        PostNotch(trackbar, c.delta, Inside(trackbar));
        EXPECT_MESSAGES(stepped, c.why);
    }
    DestroyWindow(trackbar);
    UnregisterClassA("msctls_trackbar32", GetModuleHandleA(0));
}

TEST_F(WheelAction, AClassNameOfTheLongestLengthGetsItsRuleAndItsBinding) {
    const std::string className(255, 'V');
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = className.c_str();
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND view = CreateWindowA(className.c_str(), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 300,
                              200, main_, 0, GetModuleHandleA(0), 0);
    ASSERT_TRUE(view != 0);
    // The whole name as a key is cut to an exact rule of 32 bytes, which
    // this class does not match; the prefix rule after it does.
    WriteSetting("class", className.c_str(), "5");
    WriteSetting("class", "VVV*", "1");
    char moduleName[MAX_PATH];
    GetModuleName(moduleName);
    WriteSetting("key", (std::string(moduleName) + "_" + className + "_NOUP").c_str(), "26");
    LoadSettings();
    SetFocus(view);
    PumpMessages();
    ClearMessageLog();
    g_target = view;

    const ExpectedMessage oneLine[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    PostNotch(view, -WHEEL_DELTA, Inside(view));
    EXPECT_MESSAGES(oneLine, "wheel down: the prefix rule's one line");
    const ExpectedMessage upKey[] = {
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, VK_UP, 0, &g_target},
        {WM_KEYUP, kMatchWParam | kMatchWindow, VK_UP, 0, &g_target}, {0}};
    PostNotch(view, WHEEL_DELTA, Inside(view));
    PumpMessages();
    EXPECT_MESSAGES(upKey, "wheel up: the [key] binding of the whole class name");
    DestroyWindow(view);
    UnregisterClassA(className.c_str(), GetModuleHandleA(0));
}

TEST_F(WheelAction, DroppedComboScrollsItsListWherever) {
    HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 150,
                               200, main_, 0, 0, 0);
    for (int i = 0; i < 40; ++i) {
        char item[16];
        snprintf(item, sizeof item, "item %d", i);
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
    }
    COMBOBOXINFO info = {sizeof info};
    GetComboBoxInfo(combo, &info);
    SetFocus(info.hwndItem);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages();
    RecordWindow(info.hwndList, "droplist", kScrollIds);
    g_target = info.hwndList;
    const ExpectedMessage line[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    POINT farAway = {5, 5};  // the InWindow test does not apply to a drop list
    PostNotch(info.hwndItem, -WHEEL_DELTA, farAway);
    EXPECT_MESSAGES(line, "edit field of a dropped combo box");
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(WheelAction, ExplorerListViewIsLeftAlone) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewProc;
    wc.lpszClassName = "ExploreWClass";
    RegisterClassA(&wc);
    HWND explorer = CreateWindowA("ExploreWClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                  main_, 0, 0, 0);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    HWND list = CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 300, 200,
                              explorer, 0, 0, 0);
    RecordWindow(list, "listview", kScrollIds);
    SetFocus(list);
    PumpMessages();
    const ExpectedMessage none[] = {{0}};
    PostNotch(list, -WHEEL_DELTA, Inside(list));
    EXPECT_MESSAGES(none, "list view in an Explorer window");
}

void HoldKeys(const BYTE* keys, int count, bool down) {
    for (int i = 0; i < count; ++i) keybd_event(keys[i], 0, down ? 0 : KEYEVENTF_KEYUP, 0);
    PumpMessages();
}

TEST_F(WheelAction, ModifierChordsDecideBetweenDialogBindingAndScrolling) {
    g_target = main_;
    WriteSetting("class", kViewClass, "1");
    WriteSetting("allkey", "SHIFTDOWN", "22");  // Page Down
    LoadSettings();
    struct ChordCase {
        BYTE keys[3];
        int count;
        bool scrolls;
        const char* what;
    } cases[] = {
        {{VK_SHIFT, VK_CONTROL}, 2, true, "Shift+Ctrl scrolls as the plain wheel"},
        {{VK_CONTROL, VK_MENU}, 2, true, "Ctrl+Alt scrolls as the plain wheel"},
        {{VK_SHIFT, VK_CONTROL, VK_MENU}, 3, false, "Shift+Ctrl+Alt is the settings chord"},
    };
    const ExpectedMessage one[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    const ExpectedMessage none[] = {{0}};
    // A settings dialog being opened elsewhere: the chord opens none here,
    // and this test sees only that it does not scroll.
    DialogOwnerStandIn owner;
    ASSERT_TRUE(HoldDialogOpenElsewhere(&owner, &g_crossBitness->settingsDialogOpen));
    for (const ChordCase& c : cases) {
        HoldKeys(c.keys, c.count, true);
        ClearMessageLog();
        PostNotch(main_, -WHEEL_DELTA, Inside(main_));
        EXPECT_MESSAGES(c.scrolls ? one : none, c.what);
        HoldKeys(c.keys, c.count, false);
        ClearMessageLog();
    }
    LetDialogClose(&owner);
}

TEST_F(WheelAction, BoundGestureSendsItsKeyInsteadOfScrolling) {
    ExcludeThisProgram();  // keys still work
    WriteSetting("allkey", "NODOWN", "22");             // Page Down
    LoadSettings();
    g_target = main_;
    const ExpectedMessage pageDown[] = {
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, VK_NEXT, 0, &g_target},
        {WM_KEYUP, kMatchWParam | kMatchWindow, VK_NEXT, 0, &g_target}, {0}};
    EXPECT_EQ(g_noopMessage, HookNotch(main_, -WHEEL_DELTA, Inside(main_), 7000));
    EXPECT_MESSAGES(pageDown, "NODOWN bound to Page Down");
}

// Windows 10 and 11 send the notch to the window under the pointer, whose
// thread need not have the focus.
TEST_F(WheelAction, ThreadWithoutFocusScrollsTheWindowTheNotchCameTo) {
    SetFocus(0);
    ASSERT_EQ((HWND)0, GetFocus());
    g_target = main_;
    const ExpectedMessage three[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    EXPECT_EQ((UINT)WM_MOUSEWHEEL, HookNotch(main_, -WHEEL_DELTA, Inside(main_), 9000));
    EXPECT_MESSAGES(three, "no focus window: the notch's own window");

    const ExpectedMessage none[] = {{0}};
    EXPECT_EQ((UINT)WM_MOUSEWHEEL, HookNotch(0, -WHEEL_DELTA, Inside(main_), 9500));
    EXPECT_MESSAGES(none, "no focus window and a thread message: nothing to start from");
    EXPECT_EQ(9000u, g_wheel.lastWheelTime);
}

// Programs of today scroll on the wheel by themselves; the library scrolls
// only what they leave, unless [mode] DoubleScroll asks for both.
const char kSelfScrollingClass[] = "SelfScrollingView";

LRESULT CALLBACK SelfScrollingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEWHEEL: {
        int lines = -GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
        SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + lines, TRUE);
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        LogMessage(hwnd, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeScrollingChild(const char* className, HWND parent, DWORD bars) {
    HWND view = CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | bars, 0, 0, 380, 260, parent,
                              0, 0, 0);
    if (bars & WS_VSCROLL) SetScrollRange(view, SB_VERT, 0, 100, FALSE);
    if (bars & WS_HSCROLL) SetScrollRange(view, SB_HORZ, 0, 100, FALSE);
    SetScrollPos(view, SB_VERT, 50, FALSE);
    SetScrollPos(view, SB_HORZ, 50, FALSE);
    SetFocus(view);
    PumpMessages();
    ClearMessageLog();
    return view;
}

TEST_F(WheelAction, AProgramThatScrollsByItselfGetsNoLinesUnlessDoubleScrollIsSet) {
    RegisterTestWindowClass(kSelfScrollingClass, SelfScrollingProc, 0);
    const ExpectedMessage none[] = {{0}};
    const ExpectedMessage three[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    const struct {
        const char* className;
        const char* doubleScroll;  // 0: not in the file
        int selfScrolls;
        bool libraryScrolls;
        const char* why;
    } cases[] = {
        {kSelfScrollingClass, 0, 1, false, "scrolls by itself: the library leaves it"},
        {kSelfScrollingClass, "0", 1, false, "DoubleScroll=0 as the default"},
        {kSelfScrollingClass, "1", 1, true, "DoubleScroll=1: both scroll"},
        {kViewClass, 0, 0, true, "knows nothing of the wheel: the library scrolls it"},
        {kViewClass, "1", 0, true, "knows nothing of the wheel, DoubleScroll=1"},
    };
    for (const auto& c : cases) {
        WriteSetting("mode", "DoubleScroll", c.doubleScroll);
        LoadSettings();
        g_wheel.hadBurst = 0;
        HWND view = MakeScrollingChild(c.className, main_, WS_VSCROLL);
        g_target = view;
        PostNotch(view, -WHEEL_DELTA, Inside(view));
        EXPECT_MESSAGES(c.libraryScrolls ? three : none, c.why);
        EXPECT_EQ(50 + 3 * c.selfScrolls, GetScrollPos(view, SB_VERT)) << c.why;
        EXPECT_EQ(0, g_heldNotches) << c.why << ": nothing is left held back";
        DestroyWindow(view);
    }
}

TEST_F(WheelAction, NotchesBackToBackAreEachDecidedBeforeTheNext) {
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    g_target = main_;
    // All queued before the first is retrieved: each is decided when the
    // next is retrieved, the last at the retrieval of what it posted.
    const short deltas[] = {-WHEEL_DELTA, WHEEL_DELTA, -WHEEL_DELTA};
    POINT at = Inside(main_);
    g_wheel.lastWheelTime = GetTickCount() - 100000;
    for (short delta : deltas) {
        PostMessageA(main_, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
        Sleep(20);  // a time stamp of its own, as notches of a turning wheel have
    }
    PumpMessages();
    const ExpectedMessage lines[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEUP, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0),
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    EXPECT_MESSAGES(lines, "three notches, in order");
    EXPECT_EQ(0, g_heldNotches);
}

// The thread messages waiting in this thread's queue, taken off it.
static int TakeThreadMessages(void) {
    int taken = 0;
    MSG msg;
    while (PeekMessageA(&msg, (HWND)-1, 0, 0, PM_REMOVE | PM_NOYIELD)) ++taken;
    return taken;
}

TEST_F(WheelAction, ALoopThatTakesOnlyItsWindowsMessagesGathersOneWakeUpAtMost) {
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    PumpMessages();
    TakeThreadMessages();
    POINT at = Inside(main_);
    MSG msg;
    for (int notch = 0; notch < 5; ++notch) {
        g_wheel.lastWheelTime = GetTickCount() - 100000;
        PostMessageA(main_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        // As a program's loop does that asks for its window's messages alone.
        ASSERT_TRUE(PeekMessageA(&msg, main_, 0, 0, PM_REMOVE));
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(1, TakeThreadMessages()) << "wake-ups left in the queue after five notches";
    PumpMessages();
}

// Touchpads and free-spinning wheels send fragments of a notch.
class WheelFragments : public WheelAction {
protected:
    void SetUp() override {
        WheelAction::SetUp();
        ForgetGathered();
        WriteSetting("class", kViewClass, "1");
        LoadSettings();
        g_target = main_;
    }
    // Nothing gathered before counts.
    static void ForgetGathered() {
        if (ThreadWheelState* state = ExistingThreadWheelState())
            for (WheelRemainder& r : state->remainders) r = WheelRemainder{0, 0};
    }
    // Fragments with one time stamp, as they often come.
    static void PostFragments(const short* deltas, int count) {
        POINT at = Inside(main_);
        for (int i = 0; i < count; ++i) HookNotch(main_, deltas[i], at, 4242);
    }
};

TEST_F(WheelFragments, AddUpToNotchesOfOneDirection) {
    const ExpectedMessage none[] = {{0}};
    const ExpectedMessage down[] = {
        LINE(WM_VSCROLL, SB_LINEDOWN, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    const ExpectedMessage up[] = {
        LINE(WM_VSCROLL, SB_LINEUP, 0), LINE(WM_VSCROLL, SB_ENDSCROLL, 0), {0}};
    const struct {
        const char* why;
        short deltas[4];
        int count;
        const ExpectedMessage* expected;
    } cases[] = {
        {"four of -30 make one notch", {-30, -30, -30, -30}, 4, down},
        {"a lone -30 makes none", {-30}, 1, none},
        {"a reversal drops what was gathered", {-90, 30, 90}, 3, up},
        {"three of +40 make one notch", {40, 40, 40}, 3, up},
    };
    for (const auto& c : cases) {
        ForgetGathered();
        PostFragments(c.deltas, c.count);
        EXPECT_MESSAGES(c.expected, c.why);
        EXPECT_EQ(0, g_heldNotches) << c.why;
    }
}

TEST_F(WheelFragments, ABoundGestureSwallowsItsFragmentsAndSendsItsKeyOnTheWholeNotch) {
    WriteSetting("allkey", "NODOWN", "22");  // Page Down
    LoadSettings();
    const ExpectedMessage pageDown[] = {
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, VK_NEXT, 0, &g_target},
        {WM_KEYUP, kMatchWParam | kMatchWindow, VK_NEXT, 0, &g_target}, {0}};
    const ExpectedMessage none[] = {{0}};
    POINT at = Inside(main_);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_noopMessage, HookNotch(main_, -40, at, 4300 + i)) << "fragment " << i;
        PumpMessages();
        EXPECT_MESSAGES(i < 2 ? none : pageDown, i < 2 ? "a fragment sends no key"
                                                       : "the third completes the notch");
    }
}

// The tilt wheel scrolls sideways, by the class rule or the system's
// characters per notch.
TEST_F(WheelAction, TiltWheelScrollsAWindowWithBothBarsSideways) {
    HWND view = MakeScrollingChild(kViewClass, main_, WS_VSCROLL | WS_HSCROLL);
    g_target = view;
    WriteSetting("allkey", "NOUP", "26");  // no binding events for the tilt
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    const ExpectedMessage right[] = {
        LINE(WM_HSCROLL, SB_LINERIGHT, 0), LINE(WM_HSCROLL, SB_ENDSCROLL, 0), {0}};
    const ExpectedMessage left[] = {
        LINE(WM_HSCROLL, SB_LINELEFT, 0), LINE(WM_HSCROLL, SB_ENDSCROLL, 0), {0}};
    const struct {
        short delta;
        const ExpectedMessage* expected;
        const char* why;
    } cases[] = {
        {WHEEL_DELTA, right, "tilted right"},
        {-WHEEL_DELTA, left, "tilted left"},
        {2 * WHEEL_DELTA, right, "two notches' worth right, as one"},
    };
    POINT at = Inside(view);
    for (const auto& c : cases) {
        g_wheel.lastTiltTime = GetTickCount() - 100000;
        PostMessageA(view, kWmMouseHWheel, MAKEWPARAM(0, c.delta), MAKELPARAM(at.x, at.y));
        PumpMessages();
        EXPECT_MESSAGES(c.expected, c.why);
    }
}

// A key message still waiting, often the last bound keystroke, swallows a
// notch that could send keys, as it would a bound one; the tilt wheel has no
// binding events and scrolls all the same, ahead of the key.
TEST_F(WheelAction, AKeyWaitingInTheQueueSwallowsANotchButNotATilt) {
    HWND view = MakeScrollingChild(kViewClass, main_, WS_VSCROLL | WS_HSCROLL);
    g_target = view;
    WriteSetting("class", kViewClass, "1");
    LoadSettings();
    const ExpectedMessage keyOnly[] = {
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, 'B', 0, &g_target}, {0}};
    const ExpectedMessage rightThenKey[] = {
        LINE(WM_HSCROLL, SB_LINERIGHT, 0), LINE(WM_HSCROLL, SB_ENDSCROLL, 0),
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, 'B', 0, &g_target}, {0}};
    const BYTE scan = (BYTE)MapVirtualKeyA('B', 0);
    POINT at = Inside(view);
    // A notch up (or right) of message, queued behind a key that waits.
    auto notchBehindAKey = [&](UINT message) {
        g_wheel.lastWheelTime = g_wheel.lastTiltTime = GetTickCount() - 100000;
        keybd_event('B', scan, 0, 0);
        ASSERT_TRUE(GetQueueStatus(QS_KEY) & 0x10000);
        PostMessageA(view, message, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        PumpMessages();
    };
    notchBehindAKey(WM_MOUSEWHEEL);
    EXPECT_MESSAGES(keyOnly, "wheel notch, a key waiting: swallowed");
    keybd_event('B', scan, KEYEVENTF_KEYUP, 0);
    PumpMessages();
    ClearMessageLog();
    notchBehindAKey(kWmMouseHWheel);
    EXPECT_MESSAGES(rightThenKey, "tilt, a key waiting: scrolls");
    EXPECT_EQ(0, g_heldNotches);
    keybd_event('B', scan, KEYEVENTF_KEYUP, 0);
    PumpMessages();
}

TEST_F(WheelAction, TiltWheelLeavesAWindowThatScrollsOnlyUpAndDown) {
    HWND view = MakeScrollingChild(kViewClass, main_, WS_VSCROLL);
    g_target = view;
    const ExpectedMessage none[] = {{0}};
    POINT at = Inside(view);
    PostMessageA(view, kWmMouseHWheel, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    PumpMessages();
    EXPECT_MESSAGES(none, "a vertical bar only");
}

}  // namespace
