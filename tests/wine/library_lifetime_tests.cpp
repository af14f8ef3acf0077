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

#include "config/settings_tables.h"
#include "child_process.h"
#include "library_image.h"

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
        static int made = 0;
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        char folder[MAX_PATH];
        snprintf(folder, sizeof folder, "%svelaroll-%lu-%d-%s\\", temp, GetCurrentProcessId(),
                 ++made, folderName);
        folder_ = folder;
        path_ = folder_ + "VELAROLL.DLL";
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), 0)) << folder_;
        ASSERT_TRUE(CopyFileA((ProgramFolderText() + "VELAROLL.DLL").c_str(), path_.c_str(), TRUE))
            << path_;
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
        // A copy that the hook took into another process stays there a
        // while; it is then left in the temporary folder.
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(folder_.c_str());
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
    EXPECT_TRUE(IsAllZero(&s->tables, sizeof s->tables)) << "rule tables and exclusion lists";
    EXPECT_EQ(1, s->inWindow);
    EXPECT_EQ(1, s->wheelDown);
    EXPECT_EQ(0, s->noWheelWindow);
    EXPECT_TRUE(IsAllZero(s->configPath, sizeof s->configPath));
    EXPECT_EQ(0, s->settingsDialogOpen);
    EXPECT_EQ((HWND)0, s->settingsDialog);
    EXPECT_EQ((GetVersion() & 0x80000000u) == 0 ? 1 : 0, s->isNT);
    EXPECT_EQ(folder_ + "VELAROLL.HLP", s->helpPath);
    EXPECT_TRUE(IsAllZero(s->globalKeys, sizeof s->globalKeys));
    EXPECT_EQ(0, s->globalKeysLoaded);
}

TEST_F(LibraryCopyTest, HelpPathNamesTheLibrarysFolderNotTheHosts) {
    UnloadVelaroll(&lib_);
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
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
    EXPECT_EQ(7, lib_.shared->wheelDown);

    DeleteFileA(besideHost.c_str());
    DeleteFileA(inCurrent.c_str());
}

TEST_F(LibraryCopyTest, InitRejectsAPathThatDoesNotFitAndStoresNothing) {
    const std::string exe = ProgramFolderText();
    const size_t longestBare = kPathSize - 1 - exe.size();
    SharedSettings before;
    memcpy(&before, lib_.shared, sizeof before);

    const struct {
        std::string given;
        const char* why;
    } cases[] = {
        {std::string(longestBare + 1, 'n'), "bare name one byte too long beside the host"},
        {"C:\\" + std::string(kPathSize - 3, 'n'), "path of 260 bytes"},
        {"C:\\" + std::string(300, 'n'), "path of 303 bytes"},
    };
    for (const auto& c : cases) {
        char buffer[400];
        strcpy(buffer, c.given.c_str());
        EXPECT_EQ(0, lib_.initVEdora(buffer)) << c.why;
        EXPECT_STREQ("", buffer) << c.why;
        EXPECT_EQ(0, memcmp(&before, lib_.shared, sizeof before))
            << c.why << ": no path, no settings, no hook";
    }

    std::string resolved;
    EXPECT_EQ(1, Init(std::string(longestBare, 'n'), &resolved)) << "the longest that fits";
    EXPECT_EQ(exe + std::string(longestBare, 'n'), resolved);
    EXPECT_EQ(kPathSize - 1, (int)resolved.size());
}

TEST_F(LibraryCopyTest, EndBeforeInitReturnsZeroAndChangesNothing) {
    SharedSettings before;
    memcpy(&before, lib_.shared, sizeof before);
    EXPECT_EQ(0, lib_.endVEdora());
    EXPECT_EQ(0, memcmp(&before, lib_.shared, sizeof before));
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
    lib_.shared->settingsDialogOpen = 1;
    EXPECT_EQ(0, lib_.queryEnd());
    lib_.shared->settingsDialogOpen = 0;
    EXPECT_EQ(1, lib_.queryEnd());
}

// A second process that maps the library after the first has loaded the
// settings, and reads the tables through the segment's layout. The first
// hands it the library's path and the expected configuration path and hook
// through the environment, and deletes the file before it starts, so that
// the second can only have the settings from the segment.
const char kCopyVariable[] = "VELAROLL_TEST_LIBRARY";
const char kConfigVariable[] = "VELAROLL_TEST_CONFIG";
const char kHookVariable[] = "VELAROLL_TEST_HOOK";

std::string Variable(const char* name) {
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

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
    DWORD code = RunThisProgram(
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
    EXPECT_EQ(0, s->inWindow);
    EXPECT_EQ(4, s->wheelDown);
    EXPECT_EQ(1, s->noWheelWindow);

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

}  // namespace
