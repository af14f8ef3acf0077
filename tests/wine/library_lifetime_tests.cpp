// VELAROLL.DLL loaded as a host loads it: the shared segment, the exports.
//
// The segment outlives a test program for as long as any process still maps
// the library, and a system-wide hook maps it into other processes of the
// Wine world. Each test therefore loads a copy of the library made in a
// folder of its own: a file of its own has a segment of its own, which no
// earlier test or program has touched.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/settings_tables.h"
#include "dialog_owner_stand_in.h"
#include "library_image.h"
#include "started_program.h"

namespace {

// "表" in code page 932: its trail byte has the value of '\\'.
#define HYO "\x95\x5C"

std::string ProgramFolderText() {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    return folder;
}

class LibraryCopyTest : public testing::Test {
protected:
    std::string folder_;  // with its trailing backslash
    std::string path_;
    LoadedLibrary lib_ = {};
    char savedDirectory_[MAX_PATH] = "";

    void MakeCopy(const char* folderName) {
        char folder[MAX_PATH], path[MAX_PATH];
        ASSERT_TRUE(CopyLibraryToNewFolder(folderName, folder, path)) << folder;
        folder_ = folder;
        path_ = path;
        ASSERT_TRUE(LoadVelarollFrom(path_.c_str(), &lib_)) << path_;
    }

    void SetUp() override {
        GetCurrentDirectoryA(sizeof savedDirectory_, savedDirectory_);
        MakeCopy("lib");
    }

    void TearDown() override {
        if (lib_.module) {
            if (lib_.shared->hook) lib_.endVEdora();
            UnloadVelaroll(&lib_);
        }
        SetCurrentDirectoryA(savedDirectory_);
        RemoveLibraryCopy(folder_.c_str(), path_.c_str());
    }

    // InitVEdora on a 260-byte buffer holding given, as a host calls it.
    int Init(const std::string& given, std::string* resolved) {
        char buffer[kPathSize] = "";
        strcpy(buffer, given.c_str());
        int result = lib_.initVEdora(buffer);
        *resolved = buffer;
        return result;
    }
};

int IsAllZero(const void* data, size_t size) {
    const BYTE* bytes = (const BYTE*)data;
    for (size_t i = 0; i < size; ++i)
        if (bytes[i]) return 0;
    return 1;
}

TEST_F(LibraryCopyTest, SegmentHoldsItsInitialValuesBeforeInit) {
    const SharedSettings* s = lib_.shared;
    EXPECT_EQ((HHOOK)0, s->hook);
    EXPECT_TRUE(IsAllZero(&s->tables.classRules, sizeof s->tables.classRules)) << "rule tables";
    EXPECT_TRUE(IsAllZero(&s->tables.exclusionList, sizeof s->tables.exclusionList))
        << "exclusion lists";
    EXPECT_EQ(0xFFFFFFFFu, s->tables.keySectionCount[0]) << "no [key] entries held";
    EXPECT_EQ(0xFFFFFFFFu, s->tables.keySectionCount[1]) << "no [key] entries held";
    EXPECT_EQ(0, s->tables.generation);
    EXPECT_TRUE(IsAllZero(s->configPath, sizeof s->configPath));
    EXPECT_EQ((GetVersion() & 0x80000000u) == 0 ? 1 : 0, s->isNT);
    EXPECT_EQ(folder_ + "VELAROLL.HLP", s->helpPath);
    EXPECT_TRUE(IsAllZero(s->globalKeys, sizeof s->globalKeys));
    EXPECT_EQ(0xFFFFFFFFu, s->globalKeysGeneration) << "[allkey] never read";
    EXPECT_EQ(0u, s->loadedSettingsGeneration);
    // What stands in for the mapping in a process that cannot map it.
    EXPECT_EQ(0u, s->ownBitnessState.settingsDialog);
    EXPECT_EQ(0, s->ownBitnessState.settingsDialogOpen);
    EXPECT_EQ(1, s->ownBitnessState.inWindow);
    EXPECT_EQ(1, s->ownBitnessState.wheelDown);
    EXPECT_EQ(0, s->ownBitnessState.noWheelWindow);
    EXPECT_EQ(0u, s->ownBitnessState.settingsGeneration);
    EXPECT_EQ(0, s->ownBitnessState.paused);
}

TEST_F(LibraryCopyTest, HelpPathNamesTheLibrarysFolderNotTheHosts) {
    UnloadVelaroll(&lib_);
    RemoveLibraryCopy(folder_.c_str(), path_.c_str());
    MakeCopy("help.d");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(folder_ + "VELAROLL.HLP", lib_.shared->helpPath);
    EXPECT_NE(ProgramFolderText() + "VELAROLL.HLP", lib_.shared->helpPath);
}

TEST_F(LibraryCopyTest, InitResolvesTheConfigurationPathAndHandsItBack) {
    // The current directory is never where a bare name goes.
    ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
    const std::string exe = ProgramFolderText();
    const struct {
        std::string given;
        std::string resolved;
    } cases[] = {
        {"VELAROLL.INI", exe + "VELAROLL.INI"},
        {"conf", exe + "conf"},
        {HYO ".ini", exe + HYO ".ini"},
        {"", exe},
        {"C:\\conf\\v.ini", "C:\\conf\\v.ini"},
        {"C:v.ini", "C:v.ini"},
        {"sub\\v.ini", "sub\\v.ini"},
        {"sub/v.ini", "sub/v.ini"},
        {"\\v.ini", "\\v.ini"},
        {HYO "\\v.ini", HYO "\\v.ini"},
    };
    for (const auto& c : cases) {
        std::string resolved;
        EXPECT_EQ(1, Init(c.given, &resolved)) << c.given;
        EXPECT_EQ(c.resolved, resolved) << "the caller's buffer, given " << c.given;
        EXPECT_EQ(c.resolved, lib_.shared->configPath) << "the segment, given " << c.given;
        EXPECT_NE((HHOOK)0, lib_.shared->hook) << c.given;
    }
}

TEST_F(LibraryCopyTest, InitReadsSettingsFromBesideTheHostNotTheCurrentDirectory) {
    const char* name = "lifetime_beside_host.ini";
    const std::string besideHost = ProgramFolderText() + name;
    const std::string inCurrent = folder_ + name;
    WritePrivateProfileStringA("mode", "WheelDown", "7", besideHost.c_str());
    WritePrivateProfileStringA("mode", "WheelDown", "3", inCurrent.c_str());
    ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));

    std::string resolved;
    EXPECT_EQ(1, Init(name, &resolved));
    EXPECT_EQ(besideHost, resolved);
    EXPECT_EQ(7, lib_.crossBitness->wheelDown);

    DeleteFileA(besideHost.c_str());
    DeleteFileA(inCurrent.c_str());
}

TEST_F(LibraryCopyTest, InitRejectsAPathThatDoesNotFitAndStoresNothing) {
    const std::string exe = ProgramFolderText();
    const size_t longestBare = kPathSize - 1 - exe.size();
    // A file of a 259-byte path, which the longer paths below would name if
    // they were cut to fit.
    const std::string folder259 = "C:\\" + std::string(127, 'f');
    const std::string path259 = folder259 + "\\" + std::string(128, 'n');
    ASSERT_EQ(259u, path259.size());
    ASSERT_TRUE(CreateDirectoryA(folder259.c_str(), 0) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(WritePrivateProfileStringA("mode", "WheelDown", "9", path259.c_str()));
    SharedSettings before;
    memcpy(&before, lib_.shared, sizeof before);
    CrossBitnessState crossBefore = *lib_.crossBitness;

    const struct {
        std::string given;
        const char* why;
    } cases[] = {
        {std::string(longestBare + 1, 'n'), "bare name one byte too long beside the host"},
        {path259 + "x", "path of 260 bytes"},
        {path259 + "xy", "path of 261 bytes"},
        {"C:\\" + std::string(300, 'n'), "path of 303 bytes"},
        {path259 + std::string(10000 - 259, 'x'), "path of 10,000 bytes"},
    };
    for (const auto& c : cases) {
        std::vector<char> buffer(c.given.begin(), c.given.end());
        buffer.push_back('\0');
        EXPECT_EQ(0, lib_.initVEdora(buffer.data())) << c.why;
        EXPECT_STREQ("", buffer.data()) << c.why;
        EXPECT_EQ(0, memcmp(&before, lib_.shared, sizeof before))
            << c.why << ": no path, no settings, no hook";
        EXPECT_EQ(0, memcmp(&crossBefore, lib_.crossBitness, sizeof crossBefore))
            << c.why << ": no switches";
    }

    std::string resolved;
    EXPECT_EQ(1, Init(std::string(longestBare, 'n'), &resolved)) << "the longest that fits";
    EXPECT_EQ(exe + std::string(longestBare, 'n'), resolved);
    EXPECT_EQ(kPathSize - 1, (int)resolved.size());
    EXPECT_EQ(1, Init(path259, &resolved)) << "a path of 259 bytes";
    EXPECT_EQ(path259, resolved);
    EXPECT_EQ(path259, lib_.shared->configPath);
    EXPECT_EQ(9, lib_.crossBitness->wheelDown);
    DeleteFileA(path259.c_str());
    RemoveDirectoryA(folder259.c_str());
}

// Leaves the stack below the caller full of bytes that are not NUL, where
// the next call's buffers will lie.
__attribute__((noinline)) void FillStackBelow() {
    volatile char bytes[16384];
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = 'S';
}

TEST_F(LibraryCopyTest, InitStoresNothingOfTheStackAfterThePath) {
    const char* const names[] = {"VELAROLL.INI", "C:\\v.ini", ""};
    for (const char* name : names) {
        char buffer[kPathSize];
        strcpy(buffer, name);
        FillStackBelow();
        ASSERT_EQ(1, lib_.initVEdora(buffer)) << name;
        const char* path = lib_.shared->configPath;
        size_t length = strlen(path);
        ASSERT_LT(length, (size_t)kPathSize) << name;
        EXPECT_TRUE(IsAllZero(path + length, kPathSize - length))
            << "the bytes after \"" << path << "\"";
    }
}

// Holds the reload turn, as a reload in another process does, until it is
// told to end; then ends without giving the turn back, as a reload that
// dies does.
struct TurnHolder {
    HANDLE held;     // set once the turn is held
    HANDLE release;  // set to end the holder
};

DWORD WINAPI HoldReloadTurn(LPVOID parameter) {
    TurnHolder* holder = (TurnHolder*)parameter;
    HANDLE turn = CreateMutexA(0, FALSE, "VELAROLL.DLL reload turn");
    WaitForSingleObject(turn, INFINITE);
    SetEvent(holder->held);
    WaitForSingleObject(holder->release, INFINITE);
    return 0;
}

TEST_F(LibraryCopyTest, InitWaitsForTheReloadTurnAndTakesOneItsHolderLeftBehind) {
    const std::string config = folder_ + "turn.ini";
    WritePrivateProfileStringA("mode", "WheelDown", "6", config.c_str());
    TurnHolder holder = {CreateEventA(0, TRUE, FALSE, 0), CreateEventA(0, TRUE, FALSE, 0)};
    HANDLE thread = CreateThread(0, 0, HoldReloadTurn, &holder, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(holder.held, INFINITE));

    SharedSettings before;
    memcpy(&before, lib_.shared, sizeof before);
    CrossBitnessState crossBefore = *lib_.crossBitness;
    std::string resolved;
    EXPECT_EQ(0, Init(config, &resolved)) << "the turn never came";
    EXPECT_EQ(config, resolved) << "the path to try again with";
    EXPECT_EQ(0, memcmp(&before, lib_.shared, sizeof before)) << "nothing stored or published";
    EXPECT_EQ(0, memcmp(&crossBefore, lib_.crossBitness, sizeof crossBefore)) << "no switches";

    SetEvent(holder.release);
    WaitForSingleObject(thread, INFINITE);
    EXPECT_EQ(1, Init(config, &resolved)) << "the holder died";
    EXPECT_EQ(config, lib_.shared->configPath);
    EXPECT_EQ(6, lib_.crossBitness->wheelDown);
    DeleteFileA(config.c_str());
    CloseHandle(thread);
    CloseHandle(holder.held);
    CloseHandle(holder.release);
}

TEST_F(LibraryCopyTest, InitLoadsWhenTheTurnsNameIsTakenByAnotherKindOfObject) {
    const std::string config = folder_ + "squat.ini";
    WritePrivateProfileStringA("mode", "WheelDown", "8", config.c_str());
    HANDLE squatter = CreateEventA(0, TRUE, FALSE, "VELAROLL.DLL reload turn");
    ASSERT_TRUE(squatter);
    std::string resolved;
    EXPECT_EQ(1, Init(config, &resolved));
    EXPECT_EQ(config, lib_.shared->configPath);
    EXPECT_EQ(8, lib_.crossBitness->wheelDown);
    EXPECT_NE((HHOOK)0, lib_.shared->hook);
    CloseHandle(squatter);
    DeleteFileA(config.c_str());
}

TEST_F(LibraryCopyTest, EndBeforeInitReturnsZeroAndChangesNothing) {
    SharedSettings before;
    memcpy(&before, lib_.shared, sizeof before);
    CrossBitnessState crossBefore = *lib_.crossBitness;
    EXPECT_EQ(0, lib_.endVEdora());
    EXPECT_EQ(0, memcmp(&before, lib_.shared, sizeof before));
    EXPECT_EQ(0, memcmp(&crossBefore, lib_.crossBitness, sizeof crossBefore));
}

TEST_F(LibraryCopyTest, SecondEndHandsTheRemovedHookOnAndReturnsItsResult) {
    std::string resolved;
    ASSERT_EQ(1, Init("VELAROLL.INI", &resolved));
    HHOOK hook = lib_.shared->hook;
    ASSERT_NE((HHOOK)0, hook);
    EXPECT_NE(0, lib_.endVEdora());
    EXPECT_EQ(hook, lib_.shared->hook) << "the handle stays stored";
    EXPECT_EQ(0, lib_.endVEdora());
    EXPECT_EQ(hook, lib_.shared->hook);
}

TEST_F(LibraryCopyTest, SecondInitRemovesTheFirstHook) {
    std::string resolved;
    ASSERT_EQ(1, Init("VELAROLL.INI", &resolved));
    HHOOK first = lib_.shared->hook;
    ASSERT_EQ(1, Init("OTHER.INI", &resolved));
    HHOOK second = lib_.shared->hook;
    ASSERT_NE((HHOOK)0, second);
    ASSERT_NE(first, second);
    EXPECT_FALSE(UnhookWindowsHookEx(first)) << "the first hook was left installed";
    EXPECT_NE(0, lib_.endVEdora()) << "the second hook is the live one";
}

TEST_F(LibraryCopyTest, QueryEndSaysNoWhileASettingsDialogIsOpen) {
    EXPECT_EQ(1, lib_.queryEnd());
    DialogOwnerStandIn owner;
    ASSERT_TRUE(HoldDialogOpenElsewhere(&owner, &lib_.crossBitness->settingsDialogOpen));
    EXPECT_EQ(0, lib_.queryEnd());
    LetDialogClose(&owner);
    EXPECT_EQ(1, lib_.queryEnd());
    // The flag of a dialog whose program died with it open: nobody holds the
    // dialog any more.
    lib_.crossBitness->settingsDialogOpen = 1;
    EXPECT_EQ(1, lib_.queryEnd());
    lib_.crossBitness->settingsDialogOpen = 0;
}

// A second process that maps the library after the first has loaded the
// settings, and reads the tables through the segment's layout. The first
// hands it the library's path and the expected configuration path and hook
// through the environment, and deletes the file before it starts, so that
// the second can only have the settings from the segment.
const char kCopyVariable[] = "VELAROLL_TEST_LIBRARY";
const char kConfigVariable[] = "VELAROLL_TEST_CONFIG";
const char kHookVariable[] = "VELAROLL_TEST_HOOK";

TEST_F(LibraryCopyTest, SecondProcessSeesTheLoadedSettingsAtOnce) {
    const std::string config = folder_ + "second_process.ini";
    WritePrivateProfileStringA("class", "CLASSA", "7", config.c_str());
    WritePrivateProfileStringA("class", "Afx*", "0", config.c_str());
    WritePrivateProfileStringA("exe", "OTHER.EXE", "", config.c_str());
    WritePrivateProfileStringA("mode", "InWindow", "0", config.c_str());
    WritePrivateProfileStringA("mode", "WheelDown", "4", config.c_str());
    WritePrivateProfileStringA("mode", "NoWheelWindow", "1", config.c_str());
    std::string resolved;
    ASSERT_EQ(1, Init(config, &resolved));
    ASSERT_TRUE(DeleteFileA(config.c_str()));

    char hook[16];
    snprintf(hook, sizeof hook, "%lx", (unsigned long)(ULONG_PTR)lib_.shared->hook);
    SetEnvironmentVariableA(kCopyVariable, path_.c_str());
    SetEnvironmentVariableA(kConfigVariable, config.c_str());
    SetEnvironmentVariableA(kHookVariable, hook);
    std::string output;
    DWORD code = RunProgram(0,
        "--gtest_also_run_disabled_tests --gtest_filter=SecondProcess.DISABLED_*",
        folder_ + "second_process.txt", &output);
    SetEnvironmentVariableA(kCopyVariable, 0);
    SetEnvironmentVariableA(kConfigVariable, 0);
    SetEnvironmentVariableA(kHookVariable, 0);
    EXPECT_EQ(0u, code) << "the second process says:\n" << output;
    EXPECT_NE(std::string::npos,
              output.find("[       OK ] SecondProcess.DISABLED_ReadsTheSegmentTheFirstLoaded"))
        << "the second process ran no test:\n" << output;
}

// Runs only as the second process of the test above.
TEST(SecondProcess, DISABLED_ReadsTheSegmentTheFirstLoaded) {
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(Variable(kCopyVariable).c_str(), &lib));
    const SharedSettings* s = lib.shared;
    EXPECT_EQ(Variable(kConfigVariable), s->configPath);
    char hook[16];
    snprintf(hook, sizeof hook, "%lx", (unsigned long)(ULONG_PTR)s->hook);
    EXPECT_EQ(Variable(kHookVariable), hook);
    EXPECT_EQ(0, lib.crossBitness->inWindow);
    EXPECT_EQ(4, lib.crossBitness->wheelDown);
    EXPECT_EQ(1, lib.crossBitness->noWheelWindow);

    const struct {
        const char* className;
        int result;
        int lineCount;
    } lookups[] = {{"classa", 1, 7}, {"AfxWnd40", 0, 0}, {"Other", 1, 3}};
    for (const auto& c : lookups) {
        ClassRule rule;
        EXPECT_EQ(c.result, FindPublishedClassRule(&s->tables, c.className, &rule)) << c.className;
        EXPECT_EQ(c.lineCount, rule.lineCount) << c.className;
    }
    EXPECT_EQ(1, IsNameInPublishedList(&s->tables, "OTHER.EXE"));
    EXPECT_EQ(0, IsNameInPublishedList(&s->tables, "LIBRARY_LIFETIME_TESTS.EXE"));
    UnloadVelaroll(&lib);
}

// Two named events between this process and the second: "go" cues the
// second, "done" is its answer. Their names pass through the environment.
const char kGoVariable[] = "VELAROLL_TEST_GO";
const char kDoneVariable[] = "VELAROLL_TEST_DONE";

struct Cues {
    HANDLE go;
    HANDLE done;
};

void MakeCues(Cues* cues) {
    char go[64], done[64];
    snprintf(go, sizeof go, "velaroll-test-go-%lu", GetCurrentProcessId());
    snprintf(done, sizeof done, "velaroll-test-done-%lu", GetCurrentProcessId());
    cues->go = CreateEventA(0, FALSE, FALSE, go);
    cues->done = CreateEventA(0, FALSE, FALSE, done);
    SetEnvironmentVariableA(kGoVariable, go);
    SetEnvironmentVariableA(kDoneVariable, done);
}

void OpenCues(Cues* cues) {
    cues->go = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, Variable(kGoVariable).c_str());
    cues->done = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, Variable(kDoneVariable).c_str());
}

void CloseCues(Cues* cues) {
    CloseHandle(cues->go);
    CloseHandle(cues->done);
    SetEnvironmentVariableA(kGoVariable, 0);
    SetEnvironmentVariableA(kDoneVariable, 0);
}

// Two hosts on one library: the second's hook becomes the stored one. The
// first host ending removes its own hook, not the second's.
TEST_F(LibraryCopyTest, AHostEndsItsOwnHookAndLeavesTheSecondHostsInPlace) {
    std::string resolved;
    ASSERT_EQ(1, Init("VELAROLL.INI", &resolved));
    HHOOK first = lib_.shared->hook;
    ASSERT_NE((HHOOK)0, first);
    Cues cues;
    MakeCues(&cues);
    SetEnvironmentVariableA(kCopyVariable, path_.c_str());
    StartedProgram second;
    ASSERT_TRUE(StartProgram(0,
        "--gtest_also_run_disabled_tests --gtest_filter=SecondHost.DISABLED_*",
        folder_ + "second_host.txt", &second));

    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(cues.done, 30000)) << "the second host started";
    EXPECT_NE(first, lib_.shared->hook) << "the second host's hook is the stored one";
    EXPECT_NE(0, lib_.endVEdora());
    EXPECT_FALSE(UnhookWindowsHookEx(first)) << "the first host's hook was left installed";
    SetEvent(cues.go);

    std::string output;
    DWORD code = FinishStartedProgram(&second, &output);
    SetEnvironmentVariableA(kCopyVariable, 0);
    CloseCues(&cues);
    EXPECT_EQ(0u, code) << "the second host says:\n" << output;
    EXPECT_NE(std::string::npos,
              output.find("[       OK ] SecondHost.DISABLED_KeepsItsHookWhenTheFirstEnds"))
        << "the second host ran no test:\n" << output;
}

// Runs only as the second host of the test above.
TEST(SecondHost, DISABLED_KeepsItsHookWhenTheFirstEnds) {
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(Variable(kCopyVariable).c_str(), &lib));
    Cues cues;
    OpenCues(&cues);
    ASSERT_TRUE(cues.go && cues.done);
    char buffer[kPathSize] = "VELAROLL.INI";
    ASSERT_EQ(1, lib.initVEdora(buffer));
    HHOOK own = lib.shared->hook;
    SetEvent(cues.done);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(cues.go, 30000)) << "the first host ended";
    EXPECT_NE(0, lib.endVEdora()) << "its own hook was still installed";
    EXPECT_FALSE(UnhookWindowsHookEx(own));
    CloseHandle(cues.go);
    CloseHandle(cues.done);
    UnloadVelaroll(&lib);
}

// Two processes start configurations of two files at the same moment, round
// after round. Reloads take turns, so the segment always ends up holding one
// whole file, the one of the configuration path stored last.
const int kRaceRounds = 40;

// A configuration whose every rule, exclusion and switch says which file
// it came from: 208 rules Rk_000 to Rk_207 of k lines, 100 exclusions
// Rk_000.EXE to Rk_099.EXE, WheelDown 10 + k.
void WriteRaceFile(const std::string& path, int k) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file != 0) << path;
    fprintf(file, "[exe]\r\n");
    for (int i = 0; i < 100; ++i) fprintf(file, "R%d_%03d.EXE=\r\n", k, i);
    fprintf(file, "[class]\r\n");
    for (int i = 0; i < kClassRuleLimit; ++i) fprintf(file, "R%d_%03d=%d\r\n", k, i, k);
    fprintf(file, "[mode]\r\nWheelDown=%d\r\n", 10 + k);
    fclose(file);
}

// Which of the race files, 1 or 2, the library holds whole; 0 for none.
int WholeRaceFileIn(const LoadedLibrary* lib) {
    const SharedSettings* s = lib->shared;
    int k = lib->crossBitness->wheelDown - 10;
    if (k != 1 && k != 2) return 0;
    const ClassRule* rules = s->tables.classRules[s->tables.generation & 1];
    for (int i = 0; i < kClassRuleLimit; ++i) {
        char name[16];
        snprintf(name, sizeof name, "R%d_%03d", k, i);
        if (strcmp(rules[i].name, name) != 0 || rules[i].lineCount != k) return 0;
    }
    if (rules[kClassRuleLimit].name[0] != '\0') return 0;
    std::string list;
    for (int i = 0; i < 100; ++i) {
        char name[16];
        snprintf(name, sizeof name, "R%d_%03d.EXE", k, i);
        list += name + std::string(1, '\0');
    }
    list.resize(kExclusionListSize, '\0');
    const char* published = s->tables.exclusionList[s->tables.generation & 1];
    return list == std::string(published, kExclusionListSize) ? k : 0;
}

TEST_F(LibraryCopyTest, ConcurrentConfigurationsPublishOneWholeFileTheLastStored) {
    const std::string files[] = {folder_ + "race1.ini", folder_ + "race2.ini"};
    WriteRaceFile(files[0], 1);
    WriteRaceFile(files[1], 2);
    ASSERT_FALSE(HasFatalFailure());
    Cues cues;
    MakeCues(&cues);
    SetEnvironmentVariableA(kCopyVariable, path_.c_str());
    SetEnvironmentVariableA(kConfigVariable, files[1].c_str());
    StartedProgram child;
    ASSERT_TRUE(StartProgram(0,
        "--gtest_also_run_disabled_tests --gtest_filter=RaceProcess.DISABLED_*",
        folder_ + "race_process.txt", &child));

    for (int round = 0; round < kRaceRounds; ++round) {
        SetEvent(cues.go);
        char buffer[kPathSize];
        strcpy(buffer, files[0].c_str());
        ASSERT_EQ(1, lib_.initVEdora(buffer)) << "round " << round;
        // A guard against a child that hangs, not a measure of anything.
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(cues.done, 30000)) << "round " << round;
        const SharedSettings* s = lib_.shared;
        int k = WholeRaceFileIn(&lib_);
        EXPECT_NE(0, k) << "round " << round << ": the tables are no one file's";
        if (k) EXPECT_EQ(files[k - 1], s->configPath) << "round " << round;
    }

    std::string output;
    DWORD code = FinishStartedProgram(&child, &output);
    SetEnvironmentVariableA(kCopyVariable, 0);
    SetEnvironmentVariableA(kConfigVariable, 0);
    CloseCues(&cues);
    DeleteFileA(files[0].c_str());
    DeleteFileA(files[1].c_str());
    EXPECT_EQ(0u, code) << "the racing process says:\n" << output;
    EXPECT_NE(std::string::npos,
              output.find("[       OK ] RaceProcess.DISABLED_StartsTheSecondFileOnEveryCue"))
        << "the racing process ran no test:\n" << output;
}

// Runs only as the racing process of the test above.
TEST(RaceProcess, DISABLED_StartsTheSecondFileOnEveryCue) {
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(Variable(kCopyVariable).c_str(), &lib));
    Cues cues;
    OpenCues(&cues);
    ASSERT_TRUE(cues.go && cues.done);
    const std::string config = Variable(kConfigVariable);
    for (int round = 0; round < kRaceRounds; ++round) {
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(cues.go, 30000)) << "round " << round;
        char buffer[kPathSize];
        strcpy(buffer, config.c_str());
        EXPECT_EQ(1, lib.initVEdora(buffer)) << "round " << round;
        SetEvent(cues.done);
    }
    if (lib.shared->hook) lib.endVEdora();
    CloseHandle(cues.go);
    CloseHandle(cues.done);
    UnloadVelaroll(&lib);
}

}  // namespace
