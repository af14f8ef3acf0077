// The 64-bit twin of the host, in a 64-bit Wine world: the 32-bit
// VELAHOST.EXE starts VELAHO64.EXE beside it and ends it, and the twin ends
// by itself when its host is killed.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "dialog_owner_stand_in.h"
#include "library_image.h"
#include "process_window.h"
#include "started_program.h"

namespace {

const char kHostWindowClass[] = "VelaHostWindow";
const char kNoTwinVariable[] = "VELAHOST_NO_TWIN";
const char kConfigVariable[] = "VELAROLL_TWIN_CONFIG";
const UINT kTwinQueryEndMessage = WM_APP + 1;
enum { kGuardMilliseconds = 20000 };

std::string InProgramFolder(const char* name) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    return std::string(folder) + name;
}

// The number that follows marker in the file at path, 0 when there is none.
DWORD NumberAfter(const std::string& path, const char* marker) {
    const std::string text = FileText(path);
    size_t at = text.find(marker);
    return at == std::string::npos ? 0 : strtoul(text.c_str() + at + strlen(marker), 0, 10);
}

// The host window of the process, waiting for it (a guard of some seconds).
HWND WaitForHostWindow(DWORD processId) {
    for (int i = 0; i < kGuardMilliseconds / 10; ++i) {
        if (HWND found = FindProcessWindow(processId, kHostWindowClass)) return found;
        Sleep(10);
    }
    return 0;
}

// The twin of the host that said "(process N)" in its output.
HANDLE OpenTwin(const std::string& output, DWORD* processId) {
    *processId = NumberAfter(output, "(process ");
    return *processId ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, *processId)
                      : 0;
}

class TwinHost : public testing::Test {
protected:
    void SetUp() override {
        config_ = InProgramFolder("twin_host.ini");
        DeleteFileA(config_.c_str());
        WritePrivateProfileStringA("class", "TwinHostView", "4", config_.c_str());
        // Under Wine the host starts its twin only when told to.
        WritePrivateProfileStringA("mode", "Wine64Bit", "1", config_.c_str());
        // Wine starts its desktop process on demand from the first program
        // that needs it; started from here it does not inherit a host's
        // output file and keep it open.
        GetDesktopWindow();
        // The test runs forbid every host its twin; these ones want it.
        SetEnvironmentVariableA(kNoTwinVariable, 0);
    }
    void TearDown() override {
        SetEnvironmentVariableA(kNoTwinVariable, "1");
        DeleteFileA(config_.c_str());
    }
    std::string config_;
};

TEST_F(TwinHost, ThirtyTwoBitHostStartsItsTwinAndEndsIt) {
    const std::string output = InProgramFolder("twin_host_start.txt");
    StartedProgram host;
    ASSERT_TRUE(StartProgram(InProgramFolder("VELAHOST.EXE").c_str(),
                             "-c \"" + config_ + "\" -t 4", output, &host));
    ASSERT_TRUE(WaitForOutput(output, "started the 64-bit twin")) << FileText(output);
    DWORD twinId = 0;
    HANDLE twin = OpenTwin(output, &twinId);
    ASSERT_TRUE(twin) << FileText(output);
    const HWND window = WaitForHostWindow(twinId);
    ASSERT_TRUE(window) << "the twin's window";
    EXPECT_FALSE(IsWindowVisible(window)) << "the host's own window shows the state";

    // The twin answers its library's QueryEnd through its window.
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    DWORD_PTR answer = 2;
    EXPECT_TRUE(SendMessageTimeoutA(window, kTwinQueryEndMessage, 0, 0, SMTO_ABORTIFHUNG,
                                    kGuardMilliseconds, &answer));
    EXPECT_EQ(1u, answer);
    DialogOwnerStandIn owner;
    ASSERT_TRUE(HoldDialogOpenElsewhere(&owner, &lib.crossBitness->settingsDialogOpen));
    EXPECT_TRUE(SendMessageTimeoutA(window, kTwinQueryEndMessage, 0, 0, SMTO_ABORTIFHUNG,
                                    kGuardMilliseconds, &answer));
    EXPECT_EQ(0u, answer) << "a dialog open in a program of either bitness";
    LetDialogClose(&owner);
    UnloadVelaroll(&lib);

    std::string said;
    EXPECT_EQ(0u, FinishStartedProgram(&host, &said));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(twin, kGuardMilliseconds)) << said;
    DWORD twinCode = 1;
    GetExitCodeProcess(twin, &twinCode);
    EXPECT_EQ(0u, twinCode);
    CloseHandle(twin);
    for (const std::string& line : {
             "velahost: started the 64-bit twin " + InProgramFolder("VELAHO64.EXE"),
             "velahost twin: configuration " + config_,
             std::string("velahost twin: hook installed"),
             std::string("velahost: EndVEdora: hook removed"),
             std::string("velahost twin: EndVEdora: hook removed"),
             std::string("velahost: the 64-bit twin ended with code 0"),
         })
        EXPECT_NE(std::string::npos, said.find(line)) << line << "\nin:\n" << said;
}

// Under Wine only the global hook installed last runs in each process, so
// a twin there would take the wheel from every 32-bit program: it starts
// only when the configuration chooses 64-bit programs.
TEST_F(TwinHost, HostThatIsToldSoOrRunsUnderWineStartsNoTwin) {
    const struct {
        const char* option;
        const char* variable;
        const char* wine64Bit;  // [mode] Wine64Bit, 0: none
        const char* said;
    } cases[] = {
        {"-n", 0, "1", "velahost: a 64-bit system: no 64-bit twin started (-n)"},
        {"", "1", "1", "velahost: a 64-bit system: no 64-bit twin started (VELAHOST_NO_TWIN is set)"},
        {"", 0, 0, "velahost: under Wine: no 64-bit twin started, so that 32-bit programs keep the "
                   "wheel ([mode] Wine64Bit=1 chooses 64-bit programs)"},
        {"", 0, "0", "velahost: under Wine: no 64-bit twin started"},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA(kNoTwinVariable, c.variable);
        WritePrivateProfileStringA("mode", "Wine64Bit", c.wine64Bit, config_.c_str());
        std::string said;
        EXPECT_EQ(0u, RunProgram(InProgramFolder("VELAHOST.EXE").c_str(),
                                 std::string(c.option) + " -c \"" + config_ + "\" -t 1",
                                 InProgramFolder("twin_host_none.txt"), &said));
        EXPECT_NE(std::string::npos, said.find(c.said)) << c.said << "\nin:\n" << said;
        EXPECT_EQ(std::string::npos, said.find("velahost twin:")) << said;
        EXPECT_EQ(std::string::npos, said.find("started the 64-bit twin")) << said;
    }
}

TEST_F(TwinHost, TwinEndsWhenItsHostIsKilled) {
    const std::string output = InProgramFolder("twin_host_killed.txt");
    SetEnvironmentVariableA(kConfigVariable, config_.c_str());
    StartedProgram standIn;
    ASSERT_TRUE(StartProgram(0,
                             "--gtest_also_run_disabled_tests "
                             "--gtest_filter=TwinHostRole.DISABLED_StandInHost",
                             output, &standIn));
    ASSERT_TRUE(WaitForOutput(output, "velahost twin: hook installed")) << FileText(output);
    DWORD twinId = 0;
    HANDLE twin = OpenTwin(output, &twinId);
    ASSERT_TRUE(twin) << FileText(output);
    ASSERT_TRUE(WaitForHostWindow(twinId));

    ASSERT_TRUE(TerminateProcess(standIn.process.hProcess, 7));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(twin, kGuardMilliseconds))
        << "the twin outlived its host:\n" << FileText(output);
    DWORD twinCode = 1;
    GetExitCodeProcess(twin, &twinCode);
    EXPECT_EQ(0u, twinCode);
    CloseHandle(twin);
    // What the twin said after its host was gone, before the file goes.
    const std::string said = FileText(output);
    std::string standInSaid;
    FinishStartedProgram(&standIn, &standInSaid);
    for (const char* line : {"velahost twin: the host exited with code 7; asking to end",
                             "velahost twin: EndVEdora: hook removed"})
        EXPECT_NE(std::string::npos, said.find(line)) << line << "\nin:\n" << said;
}

TEST_F(TwinHost, TwinRefusesAHandleItDidNotInherit) {
    std::string said;
    EXPECT_EQ(1u, RunProgram(InProgramFolder("VELAHO64.EXE").c_str(),
                             "-twin 4242 -c \"" + config_ + "\"",
                             InProgramFolder("twin_host_refused.txt"), &said))
        << said;
    EXPECT_NE(std::string::npos, said.find("velahost: usage:")) << said;
}

// Runs only as the host of the test above: starts the twin as the 32-bit
// host does, with a handle to this process to inherit, and stays until it
// is killed. It installs no hook of its own.
TEST(TwinHostRole, DISABLED_StandInHost) {
    HANDLE self = 0;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(),
                                &self, SYNCHRONIZE | PROCESS_QUERY_INFORMATION, TRUE, 0));
    char line[2 * MAX_PATH + 64];
    snprintf(line, sizeof line, "\"%s\" -twin %lu -c \"%s\"",
             InProgramFolder("VELAHO64.EXE").c_str(), (unsigned long)(ULONG_PTR)self,
             Variable(kConfigVariable).c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION twin;
    ASSERT_TRUE(CreateProcessA(0, line, 0, 0, TRUE, 0, 0, 0, &startup, &twin));
    printf("stand-in host: twin (process %lu)\n", twin.dwProcessId);
    fflush(stdout);
    Sleep(kGuardMilliseconds * 3);
}

}  // namespace
