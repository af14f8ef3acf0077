// The settings chord in two processes at the same moment opens one dialog.
//
// This program installs the library's system-wide hook through InitVEdora
// and holds Shift, Ctrl and Alt through the system input stream; two copies
// of it, started as chorders, each keep a window of their own with their
// thread's focus. At each round a shared event lets both post a wheel
// message to that window, so that the hook in both processes reaches the
// settings dialog at once. Exactly one dialog may open; QueryEnd answers 0
// while it is open, and it is cancelled before the next round.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialog_driver.h"
#include "library_image.h"
#include "message_log.h"
#include "started_program.h"

namespace {

const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const wchar_t kDialogClass[] = L"#32770";
const char kViewClass[] = "ChordRaceView";
const char kEventsVariable[] = "VELAROLL_CHORD_EVENTS";
const char kChorderVariable[] = "VELAROLL_CHORD_CHORDER";
const char kChildTestOk[] = "[       OK ] ChordRaceRole.DISABLED_Chorder";
const BYTE kChord[] = {VK_MENU, VK_SHIFT, VK_CONTROL};  // Alt first: no menu mode after
enum { kReplays = 3, kChorders = 2, kGuardMilliseconds = 20000 };
// Two rounds in the test suite, ten in the long storm.
const int kRounds = StressCount(2, 10);

std::string EventName(const std::string& what) {
    return Variable(kEventsVariable) + "-" + what;
}

// The events of one chorder: "go<n>" starts a round, "done<n>" says its
// wheel message has been handled (after the dialog it opened is closed).
std::string ChorderEvent(const char* what, int number) {
    return EventName(what + std::to_string(number));
}

BOOL CALLBACK CollectSettingsDialogs(HWND window, LPARAM found) {
    wchar_t caption[64] = L"", className[16] = L"";
    GetWindowTextW(window, caption, 64);
    GetClassNameW(window, className, 16);
    if (wcscmp(className, kDialogClass) == 0 && wcscmp(caption, kSettingsCaption) == 0 &&
        IsWindowVisible(window))
        ((std::vector<HWND>*)found)->push_back(window);
    return TRUE;
}

std::vector<HWND> SettingsDialogs() {
    std::vector<HWND> found;
    EnumWindows(CollectSettingsDialogs, (LPARAM)&found);
    return found;
}

// Activating a window can reset the held keys to the display's own key
// state, which knows nothing of keys typed through the input stream, and a
// dialog closed in one round activates another window a moment later: the
// chord is pressed again at each round, by each chorder just before its
// wheel message.
void PressChord() {
    for (BYTE vk : kChord) keybd_event(vk, 0, 0, 0);
}

// Releases the chord on every path.
struct HeldChord {
    ~HeldChord() {
        for (int i = 2; i >= 0; --i) keybd_event(kChord[i], 0, KEYEVENTF_KEYUP, 0);
    }
};

TEST(ChordRace, ChordsInTwoProcessesAtOnceOpenOneDialog) {
    char folderText[MAX_PATH], path[MAX_PATH];
    ASSERT_TRUE(CopyLibraryToNewFolder("chord", folderText, path)) << folderText;
    const std::string folder = folderText;
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(path, &lib)) << path;
    const std::string config = folder + "chord_race.ini";
    char buffer[MAX_PATH];
    lstrcpynA(buffer, config.c_str(), sizeof buffer);
    ASSERT_EQ(1, lib.initVEdora(buffer));

    char events[64];
    snprintf(events, sizeof events, "velaroll-chord-%lu", GetCurrentProcessId());
    SetEnvironmentVariableA(kEventsVariable, events);
    HANDLE stop = CreateEventA(0, TRUE, FALSE, EventName("stop").c_str());
    HANDLE ready[kChorders], go[kChorders], done[kChorders];
    StartedProgram chorders[kChorders];
    for (int c = 0; c < kChorders; ++c) {
        ready[c] = CreateEventA(0, TRUE, FALSE, ChorderEvent("ready", c).c_str());
        go[c] = CreateEventA(0, FALSE, FALSE, ChorderEvent("go", c).c_str());
        done[c] = CreateEventA(0, FALSE, FALSE, ChorderEvent("done", c).c_str());
        SetEnvironmentVariableA(kChorderVariable, std::to_string(c).c_str());
        EXPECT_TRUE(StartProgram(
            0, "--gtest_also_run_disabled_tests --gtest_filter=ChordRaceRole.DISABLED_Chorder",
            folder + "chorder" + std::to_string(c) + ".txt", &chorders[c]));
    }
    const int started =
        WaitForMultipleObjects(kChorders, ready, TRUE, kGuardMilliseconds) == WAIT_OBJECT_0;
    EXPECT_TRUE(started) << "both chorders ready";

    {
        HeldChord held;
        int replays = 0;
        for (int round = 0; started && round < kRounds && !HasFailure(); ++round) {
            PressChord();
            for (int c = 0; c < kChorders; ++c) SetEvent(go[c]);
            HWND dialog = WaitForDialog(kSettingsCaption);
            if (!dialog && replays < kReplays &&
                WaitForMultipleObjects(kChorders, done, TRUE, kGuardMilliseconds) ==
                    WAIT_OBJECT_0 &&
                SettingsDialogs().empty()) {
                // Both wheel messages went by without the chord: the
                // display's key state took it back before either hook read
                // it. Not a race at all: played again.
                printf("round %d: the chord was let go before the hooks saw it; again\n", round);
                ++replays;
                --round;
                continue;
            }
            EXPECT_TRUE(dialog) << "round " << round << ": no dialog opened";
            // The chorder that found the dialog open is done with its
            // message while the dialog stays; then no other may open.
            const DWORD first = WaitForMultipleObjects(kChorders, done, FALSE, kGuardMilliseconds);
            EXPECT_LT(first - WAIT_OBJECT_0, (DWORD)kChorders)
                << "round " << round << ": neither chorder is done with its message";
            const std::vector<HWND> open = SettingsDialogs();
            EXPECT_EQ(1u, open.size()) << "round " << round << ": settings dialogs open";
            EXPECT_EQ(0, lib.queryEnd()) << "round " << round;
            for (HWND d : open) PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
            for (HWND d : open) EXPECT_TRUE(WaitUntilGone(d)) << "round " << round;
            if (first - WAIT_OBJECT_0 < (DWORD)kChorders) {
                const int other = 1 - (int)(first - WAIT_OBJECT_0);
                EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done[other], kGuardMilliseconds))
                    << "round " << round << ": the dialog's chorder never went on";
            }
            EXPECT_EQ(1, lib.queryEnd()) << "round " << round << ": after the dialog closed";
        }
    }
    SetEvent(stop);
    for (int c = 0; c < kChorders; ++c) {
        std::string output;
        EXPECT_EQ(0u, FinishStartedProgram(&chorders[c], &output))
            << "chorder " << c << " says:\n" << output;
        EXPECT_NE(std::string::npos, output.find(kChildTestOk)) << output;
        CloseHandle(ready[c]);
        CloseHandle(go[c]);
        CloseHandle(done[c]);
    }
    CloseHandle(stop);
    SetEnvironmentVariableA(kEventsVariable, 0);
    SetEnvironmentVariableA(kChorderVariable, 0);
    lib.endVEdora();
    UnloadVelaroll(&lib);
    DeleteFileA(config.c_str());
    RemoveLibraryCopy(folder.c_str(), path);
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Runs only as a chorder of the test above: at each go, posts one wheel
// message to its focus window and says when it has been handled.
TEST(ChordRaceRole, DISABLED_Chorder) {
    const int number = atoi(Variable(kChorderVariable).c_str());
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, EventName("stop").c_str());
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, ChorderEvent("ready", number).c_str());
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, ChorderEvent("go", number).c_str());
    HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, ChorderEvent("done", number).c_str());
    ASSERT_TRUE(stop && ready && go && done);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = kViewClass;
    RegisterClassA(&wc);
    HWND view = CreateWindowA(kViewClass, "view", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              100 + 320 * number, 100, 300, 200, 0, 0, 0, 0);
    ASSERT_TRUE(view);
    SetFocus(view);
    PumpMessages();
    SetEvent(ready);

    int rounds = 0, unfocused = 0;
    HANDLE waits[2] = {stop, go};
    while (rounds < kRounds + kReplays) {
        const DWORD woken =
            MsgWaitForMultipleObjects(2, waits, FALSE, kGuardMilliseconds * 3, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0 + 2) {
            PumpMessages();
            continue;
        }
        if (woken != WAIT_OBJECT_0 + 1) break;
        // Another process's dialog may have taken this thread's focus.
        if (GetFocus() != view) SetFocus(view);
        if (GetFocus() != view) ++unfocused;
        PressChord();
        RECT r;
        GetWindowRect(view, &r);
        PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        PumpMessages();
        SetEvent(done);
        ++rounds;
    }
    printf("chorder %d: %d rounds\n", number, rounds);
    EXPECT_EQ(0, unfocused) << "rounds whose wheel message had no focus window to reach";
    DestroyWindow(view);
    CloseHandle(stop);
    CloseHandle(ready);
    CloseHandle(go);
    CloseHandle(done);
}

}  // namespace
