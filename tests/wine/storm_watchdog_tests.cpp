// The storm's watchdog reads a stuck thread's stack and tells whether
// VELAROLL.DLL is on it. Here a thread of this program is stuck on purpose,
// once inside a scroll message that the library's hook sends, once in a
// message of its own that the library never touches.
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include "library_image.h"
#include "stack_look.h"

namespace {

const UINT kStuckOwnMessage = WM_APP + 1;
const DWORD kWait = 5000;

struct StuckThread {
    UINT stickOn;     // the message whose window procedure gets stuck
    HANDLE entered;   // the window procedure is stuck
    HANDLE release;   // lets it go on
    HANDLE ready;
    HWND view;
    HANDLE thread;
    DWORD threadId;
};

StuckThread g_stuck;

LRESULT CALLBACK StuckViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_stuck.stickOn) {
        SetEvent(g_stuck.entered);
        WaitForSingleObject(g_stuck.release, 2 * kWait);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

DWORD WINAPI ViewThread(void*) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StuckViewProc;
    wc.lpszClassName = "StormStuckView";
    RegisterClassA(&wc);
    g_stuck.view = CreateWindowA("StormStuckView", "", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                                 60, 60, 300, 200, 0, 0, 0, 0);
    SetFocus(g_stuck.view);
    SetEvent(g_stuck.ready);
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

class StuckThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char config[MAX_PATH];
        ProgramFolder(config, sizeof config);
        strcat(config, "storm_watchdog.ini");
        DeleteFileA(config);
        WritePrivateProfileStringA("class", "StormStuckView", "1", config);
        ASSERT_TRUE(LoadVelaroll(&lib_));
        ASSERT_EQ(1, lib_.initVEdora(config));
        g_stuck.entered = CreateEventA(0, FALSE, FALSE, 0);
        g_stuck.release = CreateEventA(0, TRUE, FALSE, 0);
        g_stuck.ready = CreateEventA(0, TRUE, FALSE, 0);
        g_stuck.thread = CreateThread(0, 0, ViewThread, 0, 0, &g_stuck.threadId);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_stuck.ready, kWait));
    }
    void TearDown() override {
        SetEvent(g_stuck.release);
        PostMessageA(g_stuck.view, WM_CLOSE, 0, 0);
        PostThreadMessageA(g_stuck.threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(g_stuck.thread, kWait);
        CloseHandle(g_stuck.thread);
        CloseHandle(g_stuck.entered);
        CloseHandle(g_stuck.release);
        CloseHandle(g_stuck.ready);
        lib_.endVEdora();
        UnloadVelaroll(&lib_);
    }
    StackLook LookWhileStuck() {
        StackLook look = {0, 0, 0, ""};
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_stuck.entered, kWait));
        LookAtThread(GetCurrentProcessId(), g_stuck.threadId, &look);
        return look;
    }
    LoadedLibrary lib_;
};

TEST_F(StuckThreadTest, FindsTheLibraryUnderAScrollMessageItSent) {
    g_stuck.stickOn = WM_VSCROLL;
    RECT r;
    GetWindowRect(g_stuck.view, &r);
    PostMessageA(g_stuck.view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    StackLook look = LookWhileStuck();
    EXPECT_TRUE(look.seen);
    EXPECT_TRUE(look.libraryFrame) << "stack:" << look.trace;
}

// The hook has run on every message this thread retrieved, so old return
// addresses into the library lie below the live frames; they do not count.
TEST_F(StuckThreadTest, FindsNoLibraryUnderAMessageItNeverTouched) {
    g_stuck.stickOn = kStuckOwnMessage;
    RECT r;
    GetWindowRect(g_stuck.view, &r);
    for (int i = 0; i < 20; ++i)
        PostMessageA(g_stuck.view, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PostMessageA(g_stuck.view, kStuckOwnMessage, 0, 0);
    StackLook look = LookWhileStuck();
    EXPECT_TRUE(look.seen);
    EXPECT_FALSE(look.libraryFrame) << "stack:" << look.trace;
}

}  // namespace
