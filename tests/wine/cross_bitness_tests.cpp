// The settings both bitnesses share, between this program and its build for
// the other bitness (VELAROLL_OTHER_BITNESS names it), started as a second
// process in the same Wine world. Each runs the library's code under a hook
// of its own thread only: with a 32-bit and a 64-bit system-wide hook both
// installed, Wine would run only the last one. So what crosses is only what
// the library shares: the named mapping and the configuration file.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/settings_loader.h"
#include "core/binding_event.h"
#include "core/cross_bitness_mapping.h"
#include "core/exports.h"
#include "core/shared_settings.h"
#include "dialog_driver.h"
#include "import_patch.h"
#include "library_image.h"
#include "library_in_thread.h"
#include "message_log.h"
#include "started_program.h"

namespace {

const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const wchar_t kDialogClass[] = L"#32770";
const char kViewClass[] = "CrossBitnessView";
const char kOtherProgramVariable[] = "VELAROLL_OTHER_BITNESS";
const char kEventsVariable[] = "VELAROLL_CROSS_EVENTS";
const char kConfigVariable[] = "VELAROLL_CROSS_CONFIG";
const BYTE kChord[] = {VK_MENU, VK_SHIFT, VK_CONTROL};  // Alt first: no menu mode after
enum { kGuardMilliseconds = 20000 };

std::vector<UINT> g_beeps;
BOOL WINAPI RecordBeep(UINT type) {
    g_beeps.push_back(type);
    return TRUE;
}

void HoldChord() {
    for (BYTE vk : kChord) keybd_event(vk, 0, 0, 0);
}
void ReleaseChord() {
    for (int i = 2; i >= 0; --i) keybd_event(kChord[i], 0, KEYEVENTF_KEYUP, 0);
}

// An event both processes name alike; auto-reset.
HANDLE CrossEvent(const char* what) {
    return CreateEventA(0, FALSE, FALSE, (Variable(kEventsVariable) + "-" + what).c_str());
}

// Waits for event while this thread's messages go on (a guard of some
// seconds); 0 when it never came.
int Await(HANDLE event) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kGuardMilliseconds) {
        DWORD woken = MsgWaitForMultipleObjects(1, &event, FALSE, 100, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) return 1;
        PumpMessages();
    }
    return 0;
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL || message == WM_MOUSEWHEEL) {
        LogMessage(hwnd, message, message == WM_VSCROLL ? wParam : 0, 0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

BOOL CALLBACK CountSettingsDialog(HWND window, LPARAM count) {
    wchar_t caption[64] = L"", className[16] = L"";
    GetWindowTextW(window, caption, 64);
    GetClassNameW(window, className, 16);
    if (wcscmp(className, kDialogClass) == 0 && wcscmp(caption, kSettingsCaption) == 0 &&
        IsWindowVisible(window))
        ++*(int*)count;
    return TRUE;
}

// Visible settings dialogs in every process.
int SettingsDialogCount() {
    int count = 0;
    EnumWindows(CountSettingsDialog, (LPARAM)&count);
    return count;
}

// Waits until no settings dialog shows and none of the chord's keys is
// down, as the other side leaves them after its dialog: its window goes
// and its keys come up a moment after it says it is done.
void AwaitNoDialogAndNoChord() {
    for (int i = 0; i < kGuardMilliseconds / 10; ++i) {
        int held = 0;
        for (BYTE vk : kChord) held |= GetAsyncKeyState(vk) & 0x8000;
        if (!held && !SettingsDialogCount()) return;
        Sleep(10);
    }
}

// One side of a test: the library's code on this thread with the shared
// configuration file, and a window of a class without wheel support.
class CrossBitnessSide : public testing::Test {
protected:
    void SetUp() override {
        char path[MAX_PATH];
        StartLibraryOnThisThread("cross_bitness.ini", path, sizeof path);
        config_ = Variable(kConfigVariable).empty() ? path : Variable(kConfigVariable);
        strcpy(g_shared.configPath, config_.c_str());
        LoadSettings();
        ASSERT_TRUE(PatchImport(GetModuleHandleA(0), "user32.dll", "MessageBeep",
                                (void*)RecordBeep));
        RegisterTestWindowClass(kViewClass, ViewProc, 0);
        view_ = CreateWindowA(kViewClass, "view", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              100, 100, 300, 200, 0, 0, 0, 0);
        ASSERT_TRUE(view_);
        SetForegroundWindow(view_);
        SetFocus(view_);
        PumpMessages();
        ClearMessageLog();
    }
    void TearDown() override {
        DestroyWindow(view_);
        StopLibraryOnThisThread();
    }

    void TurnWheel() {
        RECT r;
        GetWindowRect(view_, &r);
        PostMessageA(view_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        PumpMessages();
    }

    // What one notch over the view must send: the notch itself reaches the
    // view first, then, as the view did not scroll, lines times a line down
    // and the end of scrolling.
    std::vector<ExpectedMessage> Notch(int lines) {
        std::vector<ExpectedMessage> expected;
        expected.push_back({WM_MOUSEWHEEL, kMatchWindow, 0, 0, &view_});
        for (int i = 0; i < lines; ++i) {
            expected.push_back({WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view_});
            expected.push_back({WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view_});
        }
        expected.push_back({0});
        return expected;
    }

    // Holds the chord and turns the wheel over the view: the dialog opens in
    // this thread, and script drives it from a second one until it closes.
    HWND OpenDialog(void (*script)(HWND dialog)) {
        static void (*running)(HWND);
        static HWND found;
        running = script;
        found = 0;
        SetFocus(view_);
        HoldChord();
        PumpMessages();
        DialogDriver driver;
        StartDriver(&driver, [](void*) {
            found = WaitForDialog(kSettingsCaption);
            ReleaseChord();
            if (!found) return;
            running(found);
            for (int i = 0; i < 20 && IsWindow(found); ++i) {
                PostMessageA(GetLastActivePopup(found), WM_COMMAND, IDCANCEL, 0);
                WaitUntilGone(found);
            }
        }, 0);
        TurnWheel();
        JoinDriver(&driver);
        ReleaseChord();
        PumpMessages();
        ClearMessageLog();
        return found;
    }

    // Starts the other bitness's build of this program in role, a test of
    // CrossBitnessRole.
    void StartOtherSide(const char* role, StartedProgram* other) {
        const std::string program = Variable(kOtherProgramVariable);
        ASSERT_FALSE(program.empty()) << kOtherProgramVariable << " names no program";
        char events[64];
        snprintf(events, sizeof events, "velaroll-cross-%lu", GetCurrentProcessId());
        SetEnvironmentVariableA(kEventsVariable, events);
        SetEnvironmentVariableA(kConfigVariable, config_.c_str());
        ASSERT_TRUE(StartProgram(program.c_str(),
                                 std::string("--gtest_also_run_disabled_tests "
                                             "--gtest_filter=CrossBitnessRole.DISABLED_") +
                                     role,
                                 config_ + "." + role + ".txt", other))
            << program;
    }

    void FinishOtherSide(const char* role, StartedProgram* other) {
        std::string output;
        EXPECT_EQ(0u, FinishStartedProgram(other, &output)) << "the other side says:\n" << output;
        EXPECT_NE(std::string::npos,
                  output.find(std::string("[       OK ] CrossBitnessRole.DISABLED_") + role))
            << output;
    }

    std::string config_;
    HWND view_ = 0;
};

class CrossBitness : public CrossBitnessSide {
protected:
    void SetUp() override {
        char path[MAX_PATH];
        ProgramFolder(path, sizeof path);
        const std::string config = std::string(path) + "cross_bitness.ini";
        for (const char* section : {"exe", "class", "mode", "key", "allkey"})
            WritePrivateProfileStringA(section, 0, 0, config.c_str());
        WritePrivateProfileStringA("mode", "InWindow", "1", config.c_str());
        SetEnvironmentVariableA(kConfigVariable, config.c_str());
        CrossBitnessSide::SetUp();
    }
};
class CrossBitnessRole : public CrossBitnessSide {};

HANDLE g_signal;  // for the dialog scripts
HANDLE g_await;

TEST_F(CrossBitness, DialogOpenHereRefusesTheOtherBitnessChordAndComesForward) {
    StartedProgram other;
    StartOtherSide("ChordsWhileTheDialogIsOpen", &other);
    ASSERT_FALSE(HasFatalFailure());
    HANDLE ready = CrossEvent("ready");
    g_signal = CrossEvent("open");
    g_await = CrossEvent("chorded");
    EXPECT_TRUE(Await(ready)) << "the other side is ready";

    static int chorded;
    HWND dialog = OpenDialog([](HWND dialog) {
        // Its activation done, so that it takes the foreground back from
        // nobody later.
        WaitForForeground(dialog);
        SetEvent(g_signal);
        chorded = WaitForSingleObject(g_await, kGuardMilliseconds) == WAIT_OBJECT_0;
        PostMessageA(FindWindowW(kDialogClass, kSettingsCaption), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(chorded) << "the other side made its chord";
    EXPECT_EQ(1, QueryEnd()) << "after the dialog closed";
    FinishOtherSide("ChordsWhileTheDialogIsOpen", &other);
    CloseHandle(ready);
    CloseHandle(g_signal);
    CloseHandle(g_await);
}

TEST_F(CrossBitnessRole, DISABLED_ChordsWhileTheDialogIsOpen) {
    HANDLE ready = CrossEvent("ready");
    HANDLE open = CrossEvent("open");
    HANDLE chorded = CrossEvent("chorded");
    SetEvent(ready);
    ASSERT_TRUE(Await(open)) << "the other side opened no dialog";
    const HWND dialog = FindWindowW(kDialogClass, kSettingsCaption);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(0, QueryEnd()) << "a dialog is open in the other bitness";

    // The dialog took the foreground. The chord is made in this program's
    // window, in front, once its activation has completed: activating a
    // window can reset the held keys to the display's own key state.
    HWND foreground = 0;
    for (int i = 0; i < 3 && foreground != view_; ++i) {
        SetForegroundWindow(view_);
        foreground = WaitForForeground(view_);
    }
    ASSERT_EQ(view_, foreground);
    SetFocus(view_);
    PumpMessages();
    ASSERT_EQ(view_, GetFocus());
    HoldChord();
    PumpMessages();
    for (BYTE vk : kChord) ASSERT_TRUE(GetAsyncKeyState(vk) & 0x8000) << "key " << (int)vk;
    TurnWheel();
    const int reached = MessageLogCount();
    foreground = WaitForForeground(dialog);
    ReleaseChord();
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{0xFFFFFFFF}, g_beeps);
    EXPECT_EQ(dialog, foreground) << "the open dialog comes forward";
    EXPECT_EQ(1, reached) << "the notch goes on to the application";
    EXPECT_EQ(1, SettingsDialogCount()) << "no second dialog";
    SetEvent(chorded);
    CloseHandle(ready);
    CloseHandle(open);
    CloseHandle(chorded);
}

// A program of either bitness killed with its settings dialog open leaves
// no dialog open behind it: the host may end, and the next chord opens a
// dialog.
TEST_F(CrossBitness, DialogOfAKilledProgramLeavesNothingOpen) {
    StartedProgram other;
    StartOtherSide("OpensADialogAndIsKilled", &other);
    ASSERT_FALSE(HasFatalFailure());
    HANDLE open = CrossEvent("open");
    const int opened = Await(open);
    TerminateProcess(other.process.hProcess, 9);
    std::string output;
    FinishStartedProgram(&other, &output);
    CloseHandle(open);
    ASSERT_TRUE(opened) << "the other side opened no dialog:\n" << output;
    EXPECT_EQ(0, SettingsDialogCount()) << "the killed program's dialog is gone";
    EXPECT_EQ(1, QueryEnd());
    // The killed program's dialog had the foreground; the user comes back
    // to this program before the chord. A window that gets the X focus
    // takes the X server's key state, where no key is down: the chord is
    // pressed once that has happened, not before.
    SetForegroundWindow(view_);
    EXPECT_EQ(view_, WaitForForeground(view_));
    PumpMessagesFor(300);
    EXPECT_TRUE(OpenDialog([](HWND) {})) << "the chord opens a dialog here";
    EXPECT_TRUE(g_beeps.empty());
    EXPECT_EQ(1, QueryEnd()) << "after that dialog closed";
}

TEST_F(CrossBitnessRole, DISABLED_OpensADialogAndIsKilled) {
    g_signal = CrossEvent("open");
    OpenDialog([](HWND) {
        SetEvent(g_signal);
        Sleep(INFINITE);
    });
}

void SaveLineCount(HWND dialog, const char* lines) {
    TypeInto(dialog, 1004, lines);
    Click(dialog, 1003);
}

TEST_F(CrossBitness, LineCountSavedInEitherBitnessScrollsTheOtherAtOnce) {
    StartedProgram other;
    StartOtherSide("ScrollsThenSaves", &other);
    ASSERT_FALSE(HasFatalFailure());
    HANDLE scrolled = CrossEvent("scrolled");
    HANDLE saved = CrossEvent("saved");
    HANDLE savedThere = CrossEvent("saved there");
    EXPECT_TRUE(Await(scrolled)) << "the other side's first notch";

    EXPECT_TRUE(OpenDialog([](HWND dialog) { SaveLineCount(dialog, "7"); }));
    SetEvent(saved);
    EXPECT_TRUE(Await(savedThere)) << "the other side saved 5 lines";
    TurnWheel();
    EXPECT_MESSAGES(Notch(5).data(), "5 lines, saved by the other bitness");
    FinishOtherSide("ScrollsThenSaves", &other);
    CloseHandle(scrolled);
    CloseHandle(saved);
    CloseHandle(savedThere);
}

TEST_F(CrossBitnessRole, DISABLED_ScrollsThenSaves) {
    HANDLE scrolled = CrossEvent("scrolled");
    HANDLE saved = CrossEvent("saved");
    HANDLE savedThere = CrossEvent("saved there");
    TurnWheel();
    EXPECT_MESSAGES(Notch(3).data(), "3 lines: no rule for the class yet");
    SetEvent(scrolled);
    ASSERT_TRUE(Await(saved)) << "the other side saved 7 lines";
    AwaitNoDialogAndNoChord();
    TurnWheel();
    EXPECT_MESSAGES(Notch(7).data(), "7 lines, saved by the other bitness");
    EXPECT_TRUE(OpenDialog([](HWND dialog) { SaveLineCount(dialog, "5"); }));
    SetEvent(savedThere);
    CloseHandle(scrolled);
    CloseHandle(saved);
    CloseHandle(savedThere);
}

// The host's pause and its reload after an edit by hand, made through the
// exports of one bitness's library, reach a program of the other at its
// next notch.
// The steps both sides of the pause test take in turn.
struct PauseSteps {
    HANDLE paused = CrossEvent("paused");
    HANDLE checked = CrossEvent("checked");
    HANDLE reloaded = CrossEvent("reloaded");
    HANDLE done = CrossEvent("done");
    ~PauseSteps() {
        for (HANDLE event : {paused, checked, reloaded, done}) CloseHandle(event);
    }
};

TEST_F(CrossBitness, PauseAndAHandEditReloadedInOneBitnessReachTheOther) {
    StartedProgram other;
    StartOtherSide("FollowsThePauseAndTheReload", &other);
    ASSERT_FALSE(HasFatalFailure());
    PauseSteps steps;
    EXPECT_EQ(0, SetPause(1));
    SetEvent(steps.paused);
    EXPECT_TRUE(Await(steps.checked)) << "the other side's notch while paused";
    EXPECT_EQ(1, SetPause(0));
    WritePrivateProfileStringA("class", kViewClass, "6", config_.c_str());
    EXPECT_EQ(1, ReloadSettings());
    SetEvent(steps.reloaded);
    EXPECT_TRUE(Await(steps.done)) << "the other side's notch after the reload";
    TurnWheel();
    EXPECT_MESSAGES(Notch(6).data(), "6 lines here too");
    FinishOtherSide("FollowsThePauseAndTheReload", &other);
}

TEST_F(CrossBitnessRole, DISABLED_FollowsThePauseAndTheReload) {
    PauseSteps steps;
    ASSERT_TRUE(Await(steps.paused)) << "the other side paused";
    TurnWheel();
    EXPECT_MESSAGES(Notch(0).data(), "paused by the other bitness: the notch passes untouched");
    SetEvent(steps.checked);
    ASSERT_TRUE(Await(steps.reloaded)) << "the other side reloaded";
    TurnWheel();
    EXPECT_MESSAGES(Notch(6).data(), "6 lines, edited by hand and reloaded by the other bitness");
    SetEvent(steps.done);
}

// A save in one bitness wakes the host of the other through that host's
// event, and the host's FollowSettings reads the file for its bitness, so
// that no program of it reads the file at its next notch. The other side
// stands in for that host.
struct SavedEventSteps {
    HANDLE ready = CrossEvent("ready");
    HANDLE followed = CrossEvent("followed");
    ~SavedEventSteps() {
        CloseHandle(ready);
        CloseHandle(followed);
    }
};

TEST_F(CrossBitness, ASaveWakesTheOtherBitnessHostToReadTheFileBeforeAnyNotch) {
    StartedProgram other;
    StartOtherSide("FollowsWhenASaveWakesIt", &other);
    ASSERT_FALSE(HasFatalFailure());
    SavedEventSteps steps;
    ASSERT_TRUE(Await(steps.ready)) << "the other side's event is there";
    WritePrivateProfileStringA("class", kViewClass, "7", config_.c_str());
    WritePrivateProfileStringA("allkey", "NOUP", "26", config_.c_str());
    EXPECT_EQ(1, ReloadSettings());
    EXPECT_TRUE(Await(steps.followed)) << "the other side read the save when woken";
    FinishOtherSide("FollowsWhenASaveWakesIt", &other);
}

TEST_F(CrossBitnessRole, DISABLED_FollowsWhenASaveWakesIt) {
    const char* const ownEvent = sizeof(void*) == 8 ? "Local\\VELAROLL settings saved, 64-bit"
                                                    : "Local\\VELAROLL settings saved, 32-bit";
    HANDLE saved = CreateEventA(0, FALSE, FALSE, ownEvent);
    ASSERT_TRUE(saved);
    SavedEventSteps steps;
    const uint32_t before = CurrentSettingsGeneration();
    SetEvent(steps.ready);
    EXPECT_TRUE(Await(saved)) << "the save in the other bitness woke this one";
    EXPECT_NE(before, CurrentSettingsGeneration());
    EXPECT_EQ(1, FollowSettings());
    EXPECT_EQ(CurrentSettingsGeneration(), g_shared.loadedSettingsGeneration)
        << "this bitness holds what was saved";
    EXPECT_EQ(CurrentSettingsGeneration(), g_shared.globalKeysGeneration);
    EXPECT_EQ(0x26, g_shared.globalKeys[kEventNoUp]);
    ClassRule rule;
    FindPublishedClassRule(&g_shared.tables, kViewClass, &rule);
    EXPECT_EQ(7, rule.lineCount);
    EXPECT_EQ(1, FollowSettings()) << "nothing more to read";
    CloseHandle(saved);
    SetEvent(steps.followed);
}

}  // namespace
