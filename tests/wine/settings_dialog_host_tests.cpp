// The settings dialog with VELAROLL.DLL run as a host runs it: VELAHOST.EXE
// installs the system-wide hook, and the chord opens the dialog in this
// program's thread. The host may not end while it is open, and a chord in a
// third process only beeps and brings it forward.
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "dialog_driver.h"
#include "import_patch.h"
#include "library_image.h"
#include "message_log.h"
#include "settings_chord.h"
#include "started_program.h"

namespace {

const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const char kViewClass[] = "HostTestView";

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) LogMessage(hwnd, message, 0, 0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class WithHost : public testing::Test {
protected:
    void SetUp() override {
        ProgramFolder(folder_, sizeof folder_);
        config_ = std::string(folder_) + "settings_dialog_host.ini";
        output_ = std::string(folder_) + "settings_dialog_host.txt";
        DeleteFileA(config_.c_str());
        ASSERT_TRUE(LoadVelaroll(&lib_));
        ASSERT_EQ(0, lib_.crossBitness->settingsDialogOpen);
        const std::string host = std::string(folder_) + HOST_FILE;
        ASSERT_TRUE(StartProgram(host.c_str(), "-c \"" + config_ + "\"", output_, &host_));
        ASSERT_TRUE(WaitForOutput(output_, "hook installed")) << FileText(output_);
        hostWindow_ = FindWindowA("VelaHostWindow", 0);
        ASSERT_TRUE(hostWindow_);
        view_ = MakeView(kViewClass, ViewProc);
        ClearMessageLog();
    }
    void TearDown() override {
        if (host_.process.hProcess) {
            PostMessageA(hostWindow_, WM_CLOSE, 0, 0);
            FinishStartedProgram(&host_, &hostOutput_);
        }
        DestroyWindow(view_);
        UnloadVelaroll(&lib_);
    }

public:  // for the second thread's scripts
    char folder_[MAX_PATH];
    std::string config_, output_;
    LoadedLibrary lib_;
    StartedProgram host_ = {};
    std::string hostOutput_;  // all the host said, once it has ended
    HWND hostWindow_ = 0;
    HWND view_ = 0;
};

// What the second thread saw while the dialog was open.
struct HostSeen {
    WithHost* test;
    HWND dialog;
    int refusalSaid;
    int hostAliveWhileOpen;
    int flagWhileOpen;
    DWORD hostExit;
    std::string childOutput;
    DWORD childExit;
    int dialogsWhileOpen;
};

BOOL CALLBACK CountSettingsDialogs(HWND window, LPARAM count) {
    wchar_t caption[64] = L"";
    GetWindowTextW(window, caption, 64);
    if (wcscmp(caption, kSettingsCaption) == 0 && IsWindowVisible(window)) ++*(int*)count;
    return TRUE;
}

TEST_F(WithHost, HostWaitsForTheDialogBeforeItEnds) {
    HostSeen seen = {this};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        HostSeen* s = (HostSeen*)p;
        s->dialog = WaitForDialog(kSettingsCaption);
        ReleaseChord();
        if (!s->dialog) return;
        PostMessageA(s->test->hostWindow_, WM_CLOSE, 0, 0);
        s->refusalSaid = WaitForOutput(s->test->output_, "QueryEnd answered 0");
        s->hostAliveWhileOpen =
            WaitForSingleObject(s->test->host_.process.hProcess, 0) == WAIT_TIMEOUT;
        s->flagWhileOpen = s->test->lib_.crossBitness->settingsDialogOpen;
        Click(s->dialog, IDCANCEL);
        s->hostExit = FinishStartedProgram(&s->test->host_, &s->test->hostOutput_);
        s->test->host_.process.hProcess = 0;
    }, &seen);
    HoldChord();
    PumpMessages();
    TurnWheel(view_);
    JoinDriver(&driver);
    ReleaseChord();
    ASSERT_TRUE(seen.dialog) << "the chord opened no dialog";
    const std::string& said = hostOutput_;
    EXPECT_TRUE(seen.refusalSaid) << said;
    EXPECT_TRUE(Contains(said, "QueryEnd answered 0: a settings dialog is open; ending once it is closed"))
        << said;
    EXPECT_TRUE(seen.hostAliveWhileOpen);
    EXPECT_EQ(1, seen.flagWhileOpen);
    EXPECT_EQ(0u, seen.hostExit) << said;
    EXPECT_TRUE(Contains(said, "the settings dialog is closed; ending")) << said;
    EXPECT_EQ(0, lib_.crossBitness->settingsDialogOpen);
}

TEST_F(WithHost, ChordInAnotherProcessBringsTheOpenDialogForward) {
    HostSeen seen = {this};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        HostSeen* s = (HostSeen*)p;
        s->dialog = WaitForDialog(kSettingsCaption);
        ReleaseChord();
        if (!s->dialog) return;
        s->childExit = RunProgram(
            0, "--gtest_also_run_disabled_tests --gtest_filter=OtherProcess.DISABLED_*",
            s->test->output_ + ".child", &s->childOutput);
        EnumWindows(CountSettingsDialogs, (LPARAM)&s->dialogsWhileOpen);
        Click(s->dialog, IDCANCEL);
    }, &seen);
    HoldChord();
    PumpMessages();
    TurnWheel(view_);
    JoinDriver(&driver);
    ReleaseChord();
    ASSERT_TRUE(seen.dialog) << "the chord opened no dialog";
    EXPECT_EQ(0u, seen.childExit) << "the other process says:\n" << seen.childOutput;
    EXPECT_TRUE(Contains(seen.childOutput, "[       OK ] OtherProcess.DISABLED_ChordBeepsAndBringsTheDialogForward"))
        << seen.childOutput;
    EXPECT_EQ(1, seen.dialogsWhileOpen) << "no second dialog";
}

std::vector<UINT> g_beeps;
BOOL WINAPI RecordBeep(UINT type) {
    g_beeps.push_back(type);
    return TRUE;
}

// A trial host watches its configuration file as the resident host does:
// an edit by hand reaches a notch in this program without a restart.
TEST_F(WithHost, AHandEditReachesANotchInAnotherProgram) {
    EXPECT_TRUE(WaitForOutput(output_, "velahost: watching the configuration file"))
        << FileText(output_);
    HWND view = MakeView("HostTestEditView", LogVerticalScrollProc);
    FILE* file = fopen(config_.c_str(), "wb");
    ASSERT_TRUE(file);
    fputs("[class]\r\nHostTestEditView=4\r\n", file);
    fclose(file);
    EXPECT_TRUE(WaitForOutput(output_, "velahost: the configuration file changed; reloaded"))
        << FileText(output_);
    ClearMessageLog();
    TurnWheel(view);
    EXPECT_MESSAGES(LinesDown(&view, 4).rows, "four lines per notch from the edited file");
    DestroyWindow(view);
    DeleteFileA(config_.c_str());
}

// Runs only as the other process of the test above, while the dialog is
// open in the first.
TEST(OtherProcess, DISABLED_ChordBeepsAndBringsTheDialogForward) {
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    ASSERT_TRUE(PatchImport(lib.module, "user32.dll", "MessageBeep", (void*)RecordBeep));
    HWND open = (HWND)(ULONG_PTR)lib.crossBitness->settingsDialog;
    ASSERT_TRUE(open) << "no dialog open in the first process";
    HWND view = MakeView(kViewClass, ViewProc);
    ClearMessageLog();
    HoldChord();
    PumpMessages();
    TurnWheel(view);
    const int reached = MessageLogCount();
    HWND foreground = WaitForForeground(open);
    ReleaseChord();
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{0xFFFFFFFF}, g_beeps);
    EXPECT_EQ(1, reached) << "the notch goes on to the application";
    EXPECT_EQ(open, foreground) << "the open dialog comes forward";
    HWND found = FindWindowW(L"#32770", kSettingsCaption);
    DWORD owner = 0;
    GetWindowThreadProcessId(found, &owner);
    EXPECT_NE(GetCurrentProcessId(), owner) << "no dialog of this process";
    DestroyWindow(view);
    UnloadVelaroll(&lib);
}

}  // namespace
