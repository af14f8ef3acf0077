// The resident host's decisions that need no system: which mode a command
// line asks for, where the per-user configuration file goes, and the text
// of the Run value that starts the host at sign-in.
#include <gtest/gtest.h>

#include <string.h>
#include <string>

#include "cp932.h"
#include "host_mode.h"
#include "run_value.h"
#include "user_config_path.h"

struct ModeCase {
    int hasProgram, endAfterSeconds, endWithProgram, is64Bit;
    HostMode mode;
};

TEST(ChooseHostMode, ResidentOnlyWhenNothingAsksForATrial) {
    const ModeCase cases[] = {
        {0, 0, 0, 0, kHostResident},
        {1, 0, 0, 0, kHostTrial},   // a program to try
        {0, 5, 0, 0, kHostTrial},   // -t
        {0, 0, 1, 0, kHostTrial},   // -w without a program
        {1, 0, 1, 0, kHostTrial},
        {1, 3, 1, 0, kHostTrial},
        // The 64-bit twin is never resident, whatever it was given.
        {0, 0, 0, 1, kHostTrial},
        {1, 0, 1, 1, kHostTrial},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(c.mode, ChooseHostMode(c.hasProgram, c.endAfterSeconds, c.endWithProgram, c.is64Bit))
            << c.hasProgram << c.endAfterSeconds << c.endWithProgram << c.is64Bit;
}

struct UserConfigCase {
    const char* appData;
    const char* folder;  // 0: refused
    const char* file;
};

TEST(BuildUserConfigPaths, PutsVelarollIniInAFolderOfItsOwn) {
    const UserConfigCase cases[] = {
        {"C:\\Documents and Settings\\taro\\Application Data",
         "C:\\Documents and Settings\\taro\\Application Data\\VELAROLL",
         "C:\\Documents and Settings\\taro\\Application Data\\VELAROLL\\VELAROLL.INI"},
        {"C:\\users\\root\\AppData\\Roaming", "C:\\users\\root\\AppData\\Roaming\\VELAROLL",
         "C:\\users\\root\\AppData\\Roaming\\VELAROLL\\VELAROLL.INI"},
        // A folder reported with its trailing separator gets no second one.
        {"D:\\", "D:\\VELAROLL", "D:\\VELAROLL\\VELAROLL.INI"},
        {"D:\\data/", "D:\\data/VELAROLL", "D:\\data/VELAROLL\\VELAROLL.INI"},
        // A double-byte character whose trail byte is '\\' is no separator.
        {"C:\\" HYO, "C:\\" HYO "\\VELAROLL", "C:\\" HYO "\\VELAROLL\\VELAROLL.INI"},
        {"C:\\" HYO "\\", "C:\\" HYO "\\VELAROLL", "C:\\" HYO "\\VELAROLL\\VELAROLL.INI"},
        {"", 0, 0},
    };
    for (const UserConfigCase& c : cases) {
        char folder[260] = "x", file[260] = "x";
        int built = BuildUserConfigPaths(c.appData, IsCp932LeadByte, folder, file, sizeof file);
        EXPECT_EQ(c.folder != 0, built) << c.appData;
        EXPECT_STREQ(c.folder ? c.folder : "", folder) << c.appData;
        EXPECT_STREQ(c.file ? c.file : "", file) << c.appData;
    }
}

TEST(BuildUserConfigPaths, RefusesAPathThatDoesNotFit) {
    const char suffix[] = "\\VELAROLL\\VELAROLL.INI";  // 22 bytes after the folder
    for (size_t length : {237u, 238u, 300u}) {
        std::string appData = "C:\\" + std::string(length - 3, 'a');
        char folder[260] = "x", file[260] = "x";
        int built = BuildUserConfigPaths(appData.c_str(), IsCp932LeadByte, folder, file, 260);
        int fits = length + strlen(suffix) < 260;
        EXPECT_EQ(fits, built) << length;
        EXPECT_EQ(fits ? appData + suffix : "", std::string(file)) << length;
        EXPECT_EQ(fits ? appData + "\\VELAROLL" : "", std::string(folder)) << length;
    }
}

TEST(FormatRunValue, QuotesTheHostPath) {
    EXPECT_STREQ("VELAROLL", kRunValueName);
    struct {
        const char* hostPath;
        size_t size;
        const char* value;  // "" with 0: refused
    } const cases[] = {
        {"C:\\Program Files\\VELAROLL\\VELAHOST.EXE", 260,
         "\"C:\\Program Files\\VELAROLL\\VELAHOST.EXE\""},
        {"C:\\V\\VELAHOST.EXE", 20, "\"C:\\V\\VELAHOST.EXE\""},  // exactly fits
        {"C:\\V\\VELAHOST.EXE", 19, ""},
        {"", 260, ""},
    };
    for (const auto& c : cases) {
        char value[300] = "x";
        EXPECT_EQ(c.value[0] != 0, FormatRunValue(c.hostPath, value, c.size)) << c.hostPath;
        EXPECT_STREQ(c.value, value) << c.hostPath;
    }
}
