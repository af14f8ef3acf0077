// The host's decisions that need no system: what its command line asks
// for, which mode that is, what a request to end does, where the per-user
// configuration file goes, and the text of the Run value that starts the
// host at sign-in.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <string>

#include "cp932.h"
#include "end_policy.h"
#include "host_mode.h"
#include "host_options.h"
#include "run_value.h"
#include "twin_choice.h"
#include "user_config_path.h"

// Stands in for the system's check of the handle after -twin: 12 and 340
// name the host process, anything else names nothing.
void* FakeTwinnedHost(const char* handleValue) {
    if (strcmp(handleValue, "12") == 0 || strcmp(handleValue, "340") == 0)
        return (void*)(uintptr_t)atoi(handleValue);
    return 0;
}

struct OptionsCase {
    const char* commandLine;
    const char* configName;
    int configGiven;
    const char* reloadName;
    int reloadMilliseconds, endAfterSeconds, endWithProgram, noTwin;
    uintptr_t twinnedHost;
    const char* program;  // 0: none
};

TEST(ParseOptions, ReadsEachOptionAndLeavesTheProgramsLineAsItIs) {
    const OptionsCase cases[] = {
        {"VELAHOST.EXE", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 0, 0},
        {"VELAHOST.EXE   \t", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 0, 0},
        // Quotes group blanks, in our own name and in an argument, and go.
        {"\"C:\\Program Files\\VELAROLL\\VELAHOST.EXE\" -c \"my settings.ini\"",
         "my settings.ini", 1, "", 1000, 0, 0, 0, 0, 0},
        {"VELAHOST /CONFIG C:\\a.ini", "C:\\a.ini", 1, "", 1000, 0, 0, 0, 0, 0},
        {"VELAHOST -t 5 -w", "VELAROLL.INI", 0, "", 1000, 5, 1, 0, 0, 0},
        {"VELAHOST /Time 30 /WAIT", "VELAROLL.INI", 0, "", 1000, 30, 1, 0, 0, 0},
        {"VELAHOST -r other.ini", "VELAROLL.INI", 0, "other.ini", 1000, 0, 0, 0, 0, 0},
        {"VELAHOST /reload other.ini /interval 250 -c first.ini", "first.ini", 1,
         "other.ini", 250, 0, 0, 0, 0, 0},
        {"VELAHOST -n", "VELAROLL.INI", 0, "", 1000, 0, 0, 1, 0, 0},
        {"VELAHOST /NoTwin", "VELAROLL.INI", 0, "", 1000, 0, 0, 1, 0, 0},
        {"VELAHO64.EXE -twin 340 -c \"C:\\x\\VELAROLL.INI\"", "C:\\x\\VELAROLL.INI", 1, "",
         1000, 0, 0, 0, 340, 0},
        {"VELAHO64.EXE /TWIN 12", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 12, 0},
        // The first word that is no option starts the program's command
        // line, which goes on unchanged: its quotes, its blanks, and options
        // of the host's own spelling that belong to the program.
        {"VELAHOST -t 3  \"C:\\My Tools\\LEGACY.EXE\"  -c  x", "VELAROLL.INI", 0, "", 1000,
         3, 0, 0, 0, "\"C:\\My Tools\\LEGACY.EXE\"  -c  x"},
        {"VELAHOST -w notepad.exe", "VELAROLL.INI", 0, "", 1000, 0, 1, 0, 0, "notepad.exe"},
        {"VELAHOST -x file", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 0, "-x file"},
        {"VELAHOST -", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 0, "-"},
        {"VELAHOST --c x", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 0, "--c x"},
        // Only ASCII letters fold: a full-width letter is no option.
        {"VELAHOST -\x82\x83 x", "VELAROLL.INI", 0, "", 1000, 0, 0, 0, 0, "-\x82\x83 x"},
    };
    for (const OptionsCase& c : cases) {
        Options options;
        memset(&options, 0xA5, sizeof options);
        ASSERT_TRUE(ParseOptions(c.commandLine, FakeTwinnedHost, &options)) << c.commandLine;
        EXPECT_STREQ(c.configName, options.configName) << c.commandLine;
        EXPECT_EQ(c.configGiven, options.configGiven) << c.commandLine;
        EXPECT_STREQ(c.reloadName, options.reloadName) << c.commandLine;
        EXPECT_EQ(c.reloadMilliseconds, options.reloadMilliseconds) << c.commandLine;
        EXPECT_EQ(c.endAfterSeconds, options.endAfterSeconds) << c.commandLine;
        EXPECT_EQ(c.endWithProgram, options.endWithProgram) << c.commandLine;
        EXPECT_EQ(c.noTwin, options.noTwin) << c.commandLine;
        EXPECT_EQ(c.twinnedHost, (uintptr_t)options.twinnedHost) << c.commandLine;
        EXPECT_STREQ(c.program, options.program) << c.commandLine;
    }
}

TEST(ParseOptions, EndAsksTheRunningHostToEndAndNothingShorterDoes) {
    const struct {
        const char* commandLine;
        int endRunning;
        const char* program;
    } cases[] = {
        {"VELAHOST -end", 1, 0},
        {"\"C:\\Program Files\\VELAROLL\\VELAHOST.EXE\" /END", 1, 0},
        {"VELAHOST -e", 0, "-e"},
        {"VELAHOST -ending", 0, "-ending"},
        {"VELAHOST", 0, 0},
    };
    for (const auto& c : cases) {
        Options options;
        ASSERT_TRUE(ParseOptions(c.commandLine, FakeTwinnedHost, &options)) << c.commandLine;
        EXPECT_EQ(c.endRunning, options.endRunning) << c.commandLine;
        EXPECT_STREQ(c.program, options.program) << c.commandLine;
    }
}

TEST(ParseOptions, AMissingEmptyOrUnusableArgumentIsAUsageError) {
    const char* const lines[] = {
        "VELAHOST -c",
        "VELAHOST -c \"\"",
        "VELAHOST -r",
        "VELAHOST -r \"\" -c a.ini",
        "VELAHOST -t",
        "VELAHOST -t 0",
        "VELAHOST -t -2",
        "VELAHOST -t soon",
        "VELAHOST -i 0",
        "VELAHOST -i",
        "VELAHO64.EXE -twin 13",
        "VELAHO64.EXE -twin",
        // The twin's handle is checked where it stands, even if a later one
        // would do.
        "VELAHO64.EXE -twin 13 -twin 12",
        // A usage error anywhere before the program's line counts.
        "VELAHOST -w -t 0 notepad.exe",
    };
    for (const char* line : lines) {
        Options options;
        EXPECT_FALSE(ParseOptions(line, FakeTwinnedHost, &options)) << line;
    }
}

TEST(ParseOptions, RefusesAnArgumentLongerThanItsRoomInsteadOfCuttingIt) {
    for (size_t length : {1023u, 1024u, 1500u}) {
        std::string name(length, 'a');
        for (const char* option : {"-c ", "-r ", "-c \""}) {
            std::string line = std::string("VELAHOST ") + option + name;
            Options options;
            int fits = length < (size_t)kArgumentSize;
            ASSERT_EQ(fits, ParseOptions(line.c_str(), FakeTwinnedHost, &options))
                << option << length;
            if (fits) {
                EXPECT_EQ(name, option[1] == 'c' ? options.configName : options.reloadName);
            }
        }
    }
}

struct EndCase {
    EndAsker asker;
    int waiting;         // an earlier close is being retried
    EndAction whenRefused;
};

TEST(ChooseEndAction, EndsWhenAllowedAndOtherwiseDoesWhatTheAskerNeeds) {
    const EndCase cases[] = {
        // A close waits on a timer, once; a second close starts nothing new.
        {kEndByClose, 0, kEndStartWaiting},
        {kEndByClose, 1, kEndKeepWaiting},
        // The user is told and the session held, whether a close waits or
        // not; neither starts a retry of its own.
        {kEndByUser, 0, kEndTellUser},
        {kEndByUser, 1, kEndTellUser},
        {kEndBySession, 0, kEndHoldSession},
        {kEndBySession, 1, kEndHoldSession},
        // The setup program is answered no; nothing is armed to end later.
        {kEndBySetup, 0, kEndRefuse},
        {kEndBySetup, 1, kEndRefuse},
    };
    for (const EndCase& c : cases) {
        // Allowed: whoever asks, the host ends, and a waiting close with it.
        EXPECT_EQ(kEndNow, ChooseEndAction(1, c.asker, c.waiting)) << c.asker << c.waiting;
        EXPECT_EQ(c.whenRefused, ChooseEndAction(0, c.asker, c.waiting)) << c.asker << c.waiting;
    }
}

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
    const wchar_t* appData;
    const wchar_t* folder;  // 0: refused
    const wchar_t* file;
};

TEST(BuildUserConfigPaths, PutsVelarollIniInAFolderOfItsOwn) {
    const UserConfigCase cases[] = {
        {L"C:\\Documents and Settings\\taro\\Application Data",
         L"C:\\Documents and Settings\\taro\\Application Data\\VELAROLL",
         L"C:\\Documents and Settings\\taro\\Application Data\\VELAROLL\\VELAROLL.INI"},
        {L"C:\\users\\root\\AppData\\Roaming", L"C:\\users\\root\\AppData\\Roaming\\VELAROLL",
         L"C:\\users\\root\\AppData\\Roaming\\VELAROLL\\VELAROLL.INI"},
        // A folder reported with its trailing separator gets no second one.
        {L"D:\\", L"D:\\VELAROLL", L"D:\\VELAROLL\\VELAROLL.INI"},
        {L"D:\\data/", L"D:\\data/VELAROLL", L"D:\\data/VELAROLL\\VELAROLL.INI"},
        // A user name outside every ANSI code page stays as it is.
        {L"C:\\users\\\u0418\u0432\u0430\u043d\U0001F600",
         L"C:\\users\\\u0418\u0432\u0430\u043d\U0001F600\\VELAROLL",
         L"C:\\users\\\u0418\u0432\u0430\u043d\U0001F600\\VELAROLL\\VELAROLL.INI"},
        {L"", 0, 0},
    };
    for (const UserConfigCase& c : cases) {
        wchar_t folder[260] = L"x", file[260] = L"x";
        int built = BuildUserConfigPaths(c.appData, folder, file, 260);
        EXPECT_EQ(c.folder != 0, built) << c.appData;
        EXPECT_EQ(std::wstring(c.folder ? c.folder : L""), folder);
        EXPECT_EQ(std::wstring(c.file ? c.file : L""), file);
    }
}

TEST(BuildUserConfigPaths, RefusesAPathThatDoesNotFit) {
    const std::wstring suffix = L"\\VELAROLL\\VELAROLL.INI";  // 22 characters after the folder
    for (size_t length : {237u, 238u, 300u}) {
        std::wstring appData = L"C:\\" + std::wstring(length - 3, L'a');
        wchar_t folder[260] = L"x", file[260] = L"x";
        int built = BuildUserConfigPaths(appData.c_str(), folder, file, 260);
        int fits = length + suffix.size() < 260;
        EXPECT_EQ(fits, built) << length;
        EXPECT_EQ(fits ? appData + suffix : L"", std::wstring(file)) << length;
        EXPECT_EQ(fits ? appData + L"\\VELAROLL" : L"", std::wstring(folder)) << length;
    }
}

// Only an existing file keeps the user's settings; any other failure of
// the first copy is one to report.
TEST(ChooseUserConfigCopy, TellsAnExistingFileFromAFailedCopy) {
    const struct {
        int copied;
        unsigned long error;
        UserConfigCopy copy;
    } cases[] = {
        {1, 0, kUserConfigMade},
        {0, 80, kUserConfigKept},       // ERROR_FILE_EXISTS
        {0, 2, kUserConfigNotMade},     // ERROR_FILE_NOT_FOUND: no sample
        {0, 3, kUserConfigNotMade},     // ERROR_PATH_NOT_FOUND: no folder
        {0, 5, kUserConfigNotMade},     // ERROR_ACCESS_DENIED
        {0, 183, kUserConfigNotMade},   // ERROR_ALREADY_EXISTS is not the copy's answer
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.copy, ChooseUserConfigCopy(c.copied, c.error)) << c.copied << " " << c.error;
}

// Under Wine only the hook installed last runs in each process: the twin
// starts there only when the user chooses 64-bit programs.
TEST(ChooseTwinStart, UnderWineOnlyWhenTheUserChoosesSixtyFourBitPrograms) {
    const struct {
        int on64BitSystem, forbidden, variableSet, underWine, wine64Bit;
        TwinChoice choice;
    } cases[] = {
        {0, 0, 0, 0, 0, kTwinNotNeeded},
        {0, 0, 0, 1, 1, kTwinNotNeeded},
        {1, 0, 0, 0, 0, kTwinStart},
        {1, 0, 0, 0, 1, kTwinStart},
        {1, 0, 0, 1, 0, kTwinNotUnderWine},
        {1, 0, 0, 1, 1, kTwinStart},
        {1, 1, 0, 1, 1, kTwinForbidden},
        {1, 1, 1, 0, 0, kTwinForbidden},
        {1, 0, 1, 1, 1, kTwinForbiddenByVariable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.choice, ChooseTwinStart(c.on64BitSystem, c.forbidden, c.variableSet,
                                            c.underWine, c.wine64Bit))
            << c.on64BitSystem << c.forbidden << c.variableSet << c.underWine << c.wine64Bit;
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
