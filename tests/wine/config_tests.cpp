// The configuration file read through the real private-profile functions,
// with the library's code linked into this program: LoadSettings fills this
// program's own copy of the shared segment.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "config/class_rules.h"
#include "config/module_name.h"
#include "config/settings_loader.h"
#include "core/cross_bitness_mapping.h"
#include "core/shared_settings.h"

namespace {

// This program's file name as the build writes it.
const char kExeFileName[] = "config_tests.exe";
const char kModuleName[] = "CONFIG_TESTS.EXE";

struct Entry {
    const char* section;
    const char* key;
    const char* value;
};

class ConfigFileTest : public testing::Test {
protected:
    char path_[MAX_PATH] = "";

    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        snprintf(path_, sizeof path_, "%svelaroll-config-%lu.ini", temp, GetCurrentProcessId());
        DeleteFileA(path_);
        strcpy(g_shared.configPath, path_);
    }

    void TearDown() override { DeleteFileA(path_); }

    // Writes entries into a new file, in order, and loads it.
    void Load(std::initializer_list<Entry> entries) {
        DeleteFileA(path_);
        for (const Entry& e : entries) WritePrivateProfileStringA(e.section, e.key, e.value, path_);
        EXPECT_EQ(1, LoadSettings());
    }

    static const ClassRule* PublishedRules() {
        return g_shared.tables.classRules[g_shared.tables.generation & 1];
    }
    static const char* PublishedList() {
        return g_shared.tables.exclusionList[g_shared.tables.generation & 1];
    }
};

// The sample the host copies to a user's folder: Japanese comments in code
// page 932 around every section, read as a program of that code page reads
// it. Its comments make no entry of a list, and its switches are the
// defaults.
TEST_F(ConfigFileTest, TheSampleGivesTheDefaultsAndNoEntries) {
    std::string sample = "Z:" SAMPLE_CONFIG;
    for (char& c : sample)
        if (c == '/') c = '\\';
    ASSERT_TRUE(CopyFileA(sample.c_str(), path_, FALSE)) << sample;
    g_crossBitness->inWindow = g_crossBitness->wheelDown = g_crossBitness->noWheelWindow = 99;
    g_crossBitness->doubleScroll = g_modeNT = 99;
    ASSERT_EQ(1, LoadSettings());
    EXPECT_EQ('\0', PublishedList()[0]) << PublishedList();
    EXPECT_EQ('\0', PublishedRules()[0].name[0]) << PublishedRules()[0].name;
    EXPECT_EQ(1, g_crossBitness->inWindow);
    EXPECT_EQ(1, g_crossBitness->wheelDown);
    EXPECT_EQ(0, g_crossBitness->noWheelWindow);
    EXPECT_EQ(0, g_crossBitness->doubleScroll);
    EXPECT_EQ(0, g_modeNT);
    for (const char* section : {"exe", "class", "key", "allkey"}) {
        char names[4096];
        EXPECT_EQ(0u, GetPrivateProfileStringA(section, 0, "", names, sizeof names, path_))
            << section << ": " << names;
    }
    const char* const sections[] = {"exe", "class", "mode", "key", "allkey"};
    char all[256];
    const DWORD length = GetPrivateProfileSectionNamesA(all, sizeof all, path_);
    std::string listed;
    for (const char* name = all; name < all + length && *name; name += strlen(name) + 1)
        listed += std::string(name) + " ";
    std::string expected;
    for (const char* name : sections) expected += std::string(name) + " ";
    EXPECT_EQ(expected, listed);
}

TEST_F(ConfigFileTest, ModeSwitchesLoadAsTheFileGivesThem) {
    const struct {
        const char* inWindow;  // null: key absent
        const char* wheelDown;
        const char* noWheelWindow;
        const char* nt;
        int expectInWindow, expectWheelDown, expectNoWheelWindow, expectNT;
    } cases[] = {
        {0, 0, 0, 0, 1, 1, 0, 0},
        {"5", "5", "1", "1", 1, 5, 1, 1},
        {"0", "0", "0", "0", 0, 0, 0, 0},
        {"-1", "-3", "7", "2", 1, -3, 7, 2},
        {"1", "1", "0", "0", 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        g_crossBitness->inWindow = g_crossBitness->wheelDown = g_crossBitness->noWheelWindow = g_modeNT = 99;
        Load({{"mode", "InWindow", c.inWindow},
              {"mode", "WheelDown", c.wheelDown},
              {"mode", "NoWheelWindow", c.noWheelWindow},
              {"mode", "NT", c.nt}});
        const std::string context = std::string("InWindow=") + (c.inWindow ? c.inWindow : "-") +
                                    " WheelDown=" + (c.wheelDown ? c.wheelDown : "-");
        EXPECT_EQ(c.expectInWindow, g_crossBitness->inWindow) << context;
        EXPECT_EQ(c.expectWheelDown, g_crossBitness->wheelDown) << context;
        EXPECT_EQ(c.expectNoWheelWindow, g_crossBitness->noWheelWindow) << context;
        EXPECT_EQ(c.expectNT, g_modeNT) << context;
    }
}

struct Lookup {
    const char* className;
    int result;
    const char* ruleName;
    int lineCount;
    int prefixLength;
};

void ExpectLookups(std::initializer_list<Lookup> lookups) {
    for (const Lookup& c : lookups) {
        ClassRule rule;
        memset(&rule, 0x55, sizeof rule);
        EXPECT_EQ(c.result, FindClassRule(c.className, &rule)) << c.className;
        EXPECT_STREQ(c.ruleName, rule.name) << c.className;
        EXPECT_EQ(c.lineCount, rule.lineCount) << c.className;
        EXPECT_EQ(c.prefixLength, rule.wildcardPrefixLength) << c.className;
    }
}

TEST_F(ConfigFileTest, ClassRulesComeFromTheClassSectionInFileOrder) {
    Load({{"class", "EDIT", "0"},
          {"class", "Afx*", "4"},
          {"class", "AfxWnd40", "7"},
          {"class", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "5"},
          {"class", "Minus", "-1"},
          {"class", "Ten", "10"},
          {"class", "Big", "300"},
          {"class", "Wrap", "256"},
          {"class", "Nine", "265"},
          {"class", "Word", "two"}});
    ExpectLookups({
        {"EDIT", 0, "EDIT", 0, 0},
        {"edit", 0, "EDIT", 0, 0},
        {"Edit", 0, "EDIT", 0, 0},
        {"AfxWnd40", 1, "Afx", 4, 3},
        {"AfxFrameOrView40", 1, "Afx", 4, 3},
        {"afxwnd40", 1, "Afx", 4, 3},
        {"Af", 1, "", 3, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 5, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1, "", 3, 0},
        {"Minus", 1, "Minus", 3, 0},
        {"Ten", 1, "Ten", 3, 0},
        {"Big", 1, "Big", 3, 0},
        {"Wrap", 0, "Wrap", 0, 0},
        {"Nine", 1, "Nine", 9, 0},
        {"Word", 0, "Word", 0, 0},
        {"Unlisted", 1, "", 3, 0},
    });
}

TEST_F(ConfigFileTest, AKeyBeginningWithAStarMatchesEveryClassAtItsPlace) {
    Load({{"class", "EDIT", "0"}, {"class", "*Any", "6"}, {"class", "Static", "2"}});
    ExpectLookups({
        {"EDIT", 0, "EDIT", 0, 0},
        {"Button", 1, "*", 6, 0},
        {"Static", 1, "*", 6, 0},
    });
}

// The policy key of the machine and of the user, written for one test and
// removed after it, so that the world's other tests meet none.
class PolicyTest : public ConfigFileTest {
protected:
    void TearDown() override {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Policies\\VELAROLL");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Policies\\VELAROLL");
        ConfigFileTest::TearDown();
    }
    static void SetPolicy(HKEY root, const char* name, DWORD value) {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, "Software\\Policies\\VELAROLL", 0, 0, 0,
                                                 KEY_SET_VALUE, 0, &key, 0));
        RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
        RegCloseKey(key);
    }
};

TEST_F(PolicyTest, ForcedSwitchesWinOverTheFileTheMachinesOverTheUsers) {
    SetPolicy(HKEY_LOCAL_MACHINE, "InWindow", 0);
    SetPolicy(HKEY_CURRENT_USER, "InWindow", 1);
    SetPolicy(HKEY_CURRENT_USER, "Autoscroll", 0);
    SetPolicy(HKEY_LOCAL_MACHINE, "DoubleScroll", 1);
    Load({{"mode", "InWindow", "1"}, {"mode", "WheelDown", "1"}, {"mode", "DoubleScroll", "0"},
          {"mode", "NoWheelWindow", "1"}});
    EXPECT_EQ(0, g_crossBitness->inWindow) << "the machine's policy";
    EXPECT_EQ(0, g_crossBitness->wheelDown) << "the user's policy, the machine's setting none";
    EXPECT_EQ(1, g_crossBitness->doubleScroll);
    EXPECT_EQ(1, g_crossBitness->noWheelWindow) << "no policy for it";
}

TEST_F(PolicyTest, TheFileRulesAgainOnceThePolicyIsGone) {
    SetPolicy(HKEY_LOCAL_MACHINE, "InWindow", 0);
    Load({{"mode", "InWindow", "1"}});
    EXPECT_EQ(0, g_crossBitness->inWindow);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Policies\\VELAROLL");
    Load({{"mode", "InWindow", "1"}});
    EXPECT_EQ(1, g_crossBitness->inWindow);
}

TEST_F(ConfigFileTest, NoClassSectionGivesEveryClassThreeLines) {
    Load({{"mode", "InWindow", "1"}});
    ExpectLookups({{"EDIT", 1, "", 3, 0}, {"AfxWnd40", 1, "", 3, 0}});
    EXPECT_EQ('\0', PublishedRules()[0].name[0]);
}

TEST_F(ConfigFileTest, OnlyTheFirst208ClassKeysAreLoaded) {
    DeleteFileA(path_);
    for (int i = 0; i < 212; ++i) {
        char key[16];
        snprintf(key, sizeof key, "K%03d", i);
        WritePrivateProfileStringA("class", key, "1", path_);
    }
    EXPECT_EQ(1, LoadSettings());
    ExpectLookups({
        {"K000", 1, "K000", 1, 0},
        {"K207", 1, "K207", 1, 0},
        {"K208", 1, "", 3, 0},
        {"K211", 1, "", 3, 0},
    });
    const ClassRule* rules = PublishedRules();
    EXPECT_EQ('\0', rules[208].name[0]) << "the terminator follows the 208th rule";
    EXPECT_EQ(0, rules[208].lineCount);
}

// "表" and "漢" in code page 932.
#define HYO "\x95\x5C"
#define KAN "\x8A\xBF"

// Key names 表00 to 表99, each followed by kanCount 漢 and suffix.
std::string HyoKey(int i, int kanCount, const char* suffix) {
    char number[3];
    snprintf(number, sizeof number, "%02d", i);
    std::string key = HYO + std::string(number);
    for (int k = 0; k < kanCount; ++k) key += KAN;
    return key + suffix;
}

// Writes section with the keys 表00 to 表99 as raw Shift-JIS text.
void WriteHyoSection(const char* path, const char* section, int kanCount, const char* suffix,
                     const char* value) {
    FILE* file = fopen(path, "wb");
    ASSERT_TRUE(file != 0) << path;
    fprintf(file, "[%s]\r\n", section);
    for (int i = 0; i < 100; ++i) fprintf(file, "%s=%s\r\n", HyoKey(i, kanCount, suffix).c_str(), value);
    fclose(file);
}

TEST_F(ConfigFileTest, ClassKeysCutByTheProfileFunctionStayOutOfTheTable) {
    ASSERT_EQ(932u, GetACP()) << "the cut list this test replays is code page 932's";
    // 125 bytes a key name with its NUL: 65 whole names, then the 66th cut
    // at the end of the 8,192-byte list.
    WriteHyoSection(path_, "class", 60, "", "2");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, LoadSettings());
    const ClassRule* rules = PublishedRules();
    for (int i = 0; i < 65; ++i) {
        EXPECT_EQ(HyoKey(i, 14, ""), rules[i].name) << "rule " << i << ": the first 32 bytes";
        EXPECT_EQ(2, rules[i].lineCount) << "rule " << i;
    }
    EXPECT_STREQ("", rules[65].name) << "the cut key makes no rule, nor anything after it";
    EXPECT_EQ(0, rules[65].lineCount);
    for (int i = 66; i < kClassRuleCapacity; ++i)
        EXPECT_STREQ("", rules[i].name) << "record " << i;
    ExpectLookups({{HyoKey(64, 14, "").c_str(), 1, HyoKey(64, 14, "").c_str(), 2, 0},
                   {HyoKey(65, 14, "").c_str(), 1, "", 3, 0}});
}

TEST_F(ConfigFileTest, ExeKeysCutByTheProfileFunctionStayOutOfTheExclusionList) {
    ASSERT_EQ(932u, GetACP()) << "the cut list this test replays is code page 932's";
    // 29 bytes a key name with its NUL: 70 whole names, then the 71st cut
    // at the end of the 2,048-byte list.
    WriteHyoSection(path_, "exe", 10, ".EXE", "");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, LoadSettings());
    std::string expected;
    for (int i = 0; i < 70; ++i) expected += HyoKey(i, 10, ".EXE") + std::string(1, '\0');
    expected.resize(kExclusionListSize, '\0');
    EXPECT_EQ(expected, std::string(PublishedList(), kExclusionListSize));
    EXPECT_EQ(1, IsNameInPublishedList(&g_shared.tables, HyoKey(69, 10, ".EXE").c_str()));
    EXPECT_EQ(0, IsNameInPublishedList(&g_shared.tables, HyoKey(70, 6, "").c_str()));
}

TEST_F(ConfigFileTest, ExclusionListHoldsTheExeKeysAsWritten) {
    Load({{"exe", "B.EXE", ""}, {"exe", "a.exe", ""}, {"exe", "\x95\x5C.EXE", ""}});
    const char expected[] = "B.EXE\0a.exe\0\x95\x5C.EXE\0";
    EXPECT_EQ(0, memcmp(expected, PublishedList(), sizeof expected));
}

TEST_F(ConfigFileTest, OnlyTheUpperCaseModuleNameExcludesThisProgram) {
    const struct {
        const char* key;  // null: no [exe] entry
        int excluded;
    } cases[] = {
        {kModuleName, 1},
        {kExeFileName, 0},
        {"Config_Tests.exe", 0},
        {"CONFIG_TESTS", 0},
        {"OTHER.EXE", 0},
        {0, 0},
    };
    for (const auto& c : cases) {
        if (c.key)
            Load({{"exe", "OTHER.EXE", ""}, {"exe", c.key, ""}});
        else
            Load({{"exe", "OTHER.EXE", ""}});
        EXPECT_EQ(c.excluded, IsModuleExcluded()) << (c.key ? c.key : "no key");
    }
}

TEST_F(ConfigFileTest, ExclusionVerdictIsKeptUntilLoadSettings) {
    Load({{"exe", kModuleName, ""}});
    ASSERT_EQ(1, IsModuleExcluded());

    // Another process reloads without this program's entry: this process
    // keeps its answer.
    const char emptyList[kExclusionListSize] = {};
    PublishSettingsTables(&g_shared.tables, PublishedRules(), emptyList, 0);
    EXPECT_EQ(0, IsNameInPublishedList(&g_shared.tables, kModuleName));
    EXPECT_EQ(1, IsModuleExcluded());

    WritePrivateProfileStringA("exe", kModuleName, 0, path_);
    EXPECT_EQ(1, LoadSettings());
    EXPECT_EQ(0, IsModuleExcluded());

    // And the other way round.
    char listed[kExclusionListSize] = {};
    strcpy(listed, kModuleName);
    PublishSettingsTables(&g_shared.tables, PublishedRules(), listed, 0);
    EXPECT_EQ(0, IsModuleExcluded());
    WritePrivateProfileStringA("exe", kModuleName, "", path_);
    EXPECT_EQ(1, LoadSettings());
    EXPECT_EQ(1, IsModuleExcluded());
}

TEST_F(ConfigFileTest, AMissingFileGivesEveryDefault) {
    Load({{"exe", kModuleName, ""},
          {"class", "EDIT", "0"},
          {"mode", "InWindow", "0"},
          {"mode", "WheelDown", "0"},
          {"mode", "NoWheelWindow", "1"},
          {"mode", "NT", "1"}});
    ASSERT_EQ(1, IsModuleExcluded());

    DeleteFileA(path_);
    EXPECT_EQ(1, LoadSettings());
    EXPECT_EQ(1, g_crossBitness->inWindow);
    EXPECT_EQ(1, g_crossBitness->wheelDown);
    EXPECT_EQ(0, g_crossBitness->noWheelWindow);
    EXPECT_EQ(0, g_modeNT);
    EXPECT_EQ('\0', PublishedList()[0]);
    EXPECT_EQ(0, IsModuleExcluded());
    ExpectLookups({{"EDIT", 1, "", 3, 0}});
}

TEST_F(ConfigFileTest, AnEmptyExeSectionExcludesNothing) {
    Load({{"exe", kModuleName, ""}});
    ASSERT_EQ(1, IsModuleExcluded());
    WritePrivateProfileStringA("exe", kModuleName, 0, path_);
    EXPECT_EQ(1, LoadSettings());
    EXPECT_EQ('\0', PublishedList()[0]);
    EXPECT_EQ(0, IsModuleExcluded());
}

// Holds the reload turn in a thread of its own, as a reload in another
// program does, until released.
struct TurnHolder {
    HANDLE held = CreateEventA(0, TRUE, FALSE, 0);
    HANDLE release = CreateEventA(0, TRUE, FALSE, 0);
    HANDLE thread = 0;

    static DWORD WINAPI Hold(LPVOID parameter) {
        TurnHolder* holder = (TurnHolder*)parameter;
        HANDLE turn = CreateMutexA(0, FALSE, "VELAROLL.DLL reload turn");
        WaitForSingleObject(turn, INFINITE);
        SetEvent(holder->held);
        WaitForSingleObject(holder->release, INFINITE);
        ReleaseMutex(turn);
        CloseHandle(turn);
        return 0;
    }
    void Start() {
        thread = CreateThread(0, 0, Hold, this, 0, 0);
        WaitForSingleObject(held, INFINITE);
    }
    void Release() {
        SetEvent(release);
        WaitForSingleObject(thread, INFINITE);
    }
    ~TurnHolder() {
        if (thread) Release();
        CloseHandle(thread);
        CloseHandle(held);
        CloseHandle(release);
    }
};

TEST_F(ConfigFileTest, ASaveThatCannotGetTheTurnSaysSoAtOnceAndIsReadWhenItIsFree) {
    Load({{"class", "EDIT", "5"}});
    ASSERT_EQ(0, IsModuleExcluded());
    TurnHolder holder;
    holder.Start();

    // The settings dialog's save, in a program's own thread.
    WritePrivateProfileStringA("exe", kModuleName, "", path_);
    DWORD before = GetTickCount();
    EXPECT_EQ(0, AnnounceSavedSettings()) << "nothing was read";
    DWORD waited = GetTickCount() - before;
    EXPECT_LT(waited, 2000u) << "the thread waited for the turn for " << waited << " ms";
    EXPECT_EQ(0, IsModuleExcluded()) << "not read yet";
    EXPECT_EQ(0, LoadSettings()) << "a reload without the turn reads nothing";
    FollowSavedSettings();
    EXPECT_EQ(0, IsModuleExcluded()) << "the turn is still held";

    holder.Release();
    FollowSavedSettings();
    EXPECT_EQ(1, IsModuleExcluded()) << "the next notch reads the saved file";
}

TEST_F(ConfigFileTest, ANameTakenByAnotherKindOfObjectStopsNoReload) {
    HANDLE squatter = CreateEventA(0, TRUE, FALSE, "VELAROLL.DLL reload turn");
    ASSERT_TRUE(squatter);
    Load({{"exe", kModuleName, ""}, {"mode", "WheelDown", "4"}});
    EXPECT_EQ(4, g_crossBitness->wheelDown);
    EXPECT_EQ(1, IsModuleExcluded());
    CloseHandle(squatter);
}

TEST(ModuleName, IsTheExecutablesFileNameUpperCased) {
    char name[kPathSize];
    memset(name, 0x55, sizeof name);
    GetExeFileName(name);
    EXPECT_STREQ(kExeFileName, name);
    memset(name, 0x55, sizeof name);
    GetModuleName(name);
    EXPECT_STREQ(kModuleName, name);
}

}  // namespace
