// An autoscroll session in another process, reached by VELAROLL.DLL's
// system-wide hook as a host installs it; then the host removes the hook
// and that process runs on and closes its windows. The session leaves no
// window of the library's class behind, whose window procedure would be
// gone once the system unmaps the library.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "library_image.h"
#include "message_log.h"
#include "settings_chord.h"
#include "started_program.h"

namespace {

const char kSessionDoneEvent[] = "VelarollTestSessionDone";
const char kUnhookedEvent[] = "VelarollTestUnhooked";
// A guard against a process that hangs, not a measure of anything.
const DWORD kGuardMs = 60000;

// A focused top-level window that scrolls only through its scroll bar.
HWND OpenLegacyView() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = LogInputProc;
    wc.lpszClassName = "LegacyPanView";
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    RegisterClassA(&wc);
    HWND view = CreateWindowA("LegacyPanView", "legacy",
                              WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 150, 150, 400, 300, 0,
                              0, 0, 0);
    SetForegroundWindow(view);
    SetFocus(view);
    PumpMessages();
    ClearMessageLog();
    return view;
}

// A click on the middle of view starts a session in the dead zone; a left
// click ends it, its press swallowed.
void RunClickedSession(HWND view, const char* context) {
    ClickMiddleThenLeft(view);
    const ExpectedMessage session[] = {
        {WM_MBUTTONUP, 0, 0, 0, 0}, {WM_MBUTTONDOWN, 0, 0, 0, 0}, {WM_LBUTTONUP, 0, 0, 0, 0}, {0}};
    EXPECT_MESSAGES(session, context);
}

TEST(AutoscrollThroughLibrary, UnloadingTheLibraryUnregistersTheMarkerClass) {
    char config[MAX_PATH];
    ProgramFolder(config, sizeof config);
    strcat(config, "autoscroll_through_library.ini");
    DeleteFileA(config);
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    ASSERT_EQ(1, lib.initVEdora(config));
    HWND view = OpenLegacyView();
    RunClickedSession(view, "a session of the library in the host's process");
    WNDCLASSA found;
    HMODULE module = lib.module;
    EXPECT_TRUE(GetClassInfoA(module, "ZNWHEELMOUSE", &found)) << "registered by the session";
    EXPECT_NE(0, lib.endVEdora());
    DestroyWindow(view);
    UnloadVelaroll(&lib);
    EXPECT_FALSE(GetClassInfoA(module, "ZNWHEELMOUSE", &found)) << "left behind by the library";
}

TEST(AutoscrollThroughLibrary, ProcessRunsOnAfterTheHookIsRemovedFollowingASession) {
    char config[MAX_PATH];
    ProgramFolder(config, sizeof config);
    strcat(config, "autoscroll_through_library.ini");
    DeleteFileA(config);
    HANDLE sessionDone = CreateEventA(0, TRUE, FALSE, kSessionDoneEvent);
    HANDLE unhooked = CreateEventA(0, TRUE, FALSE, kUnhookedEvent);

    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    ASSERT_EQ(1, lib.initVEdora(config));
    ASSERT_NE((HHOOK)0, lib.shared->hook);

    char output[MAX_PATH];
    ProgramFolder(output, sizeof output);
    strcat(output, "autoscroll_session_process.txt");
    StartedProgram other;
    ASSERT_TRUE(StartProgram(0,
                             "--gtest_also_run_disabled_tests "
                             "--gtest_filter=SessionProcess.DISABLED_*",
                             output, &other));

    HANDLE waits[2] = {sessionDone, other.process.hProcess};
    DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kGuardMs);
    EXPECT_EQ(WAIT_OBJECT_0, woke) << "the other process ended or hung before its session";
    EXPECT_NE(0, lib.endVEdora());
    SetEvent(unhooked);

    std::string said;
    EXPECT_EQ(0u, FinishStartedProgram(&other, &said))
        << "the other process failed or crashed after the hook was removed; it said:\n"
        << said;
    CloseHandle(sessionDone);
    CloseHandle(unhooked);
    UnloadVelaroll(&lib);
}

// ---------------------------------------------------------------------------
// The other process: a program that knows nothing of the library.

TEST(SessionProcess, DISABLED_RunsASessionThenRunsOnWithoutTheHook) {
    HANDLE sessionDone = OpenEventA(EVENT_MODIFY_STATE, FALSE, kSessionDoneEvent);
    HANDLE unhooked = OpenEventA(SYNCHRONIZE, FALSE, kUnhookedEvent);
    ASSERT_TRUE(sessionDone && unhooked);
    HWND view = OpenLegacyView();
    RunClickedSession(view, "a session of the library in this process");
    EXPECT_EQ((HWND)0, FindWindowA("ZNWHEELMOUSE", 0)) << "the marker outlived its session";
    EXPECT_EQ((HWND)0, GetCapture());

    SetEvent(sessionDone);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(unhooked, kGuardMs));
    // Run on: input, painting, and closing the windows.
    RECT r;
    GetWindowRect(view, &r);
    SetCursorPos(r.left + 20, r.top + 40);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpUntilLogged(WM_LBUTTONUP);
    InvalidateRect(view, 0, TRUE);
    UpdateWindow(view);
    DestroyWindow(view);
    PumpMessages();
    CloseHandle(sessionDone);
    CloseHandle(unhooked);
}

}  // namespace
