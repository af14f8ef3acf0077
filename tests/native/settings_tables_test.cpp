#include "config/settings_tables.h"

#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct MakeCase {
    const char* key;
    int value;
    const char* name;
    int lineCount;
    int prefixLength;
};

TEST(MakeClassRule, TurnsAKeyAndItsValueIntoARule) {
    const MakeCase cases[] = {
        {"EDIT", 0, "EDIT", 0, 0},
        {"Edit", 9, "Edit", 9, 0},
        {"Afx*", 3, "Afx", 3, 3},
        {"Afx*Frame*", 5, "Afx", 5, 3},
        {"A*", 1, "A", 1, 1},
        {"*", 7, "*", 7, 0},
        {"*Wnd", 2, "*", 2, 0},
        // The low byte of the value, taken as signed, unless outside 0 to 9.
        {"C", -1, "C", 3, 0},
        {"C", 10, "C", 3, 0},
        {"C", 300, "C", 3, 0},
        {"C", 256, "C", 0, 0},
        {"C", 265, "C", 9, 0},
        {"C", 128, "C", 3, 0},
        {"C", -256, "C", 0, 0},
        // Names are cut to 32 bytes; a '*' beyond the cut is gone with it.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 4, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345*", 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 4, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234*", 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 4, 31},
    };
    for (const MakeCase& c : cases) {
        ClassRule rule;
        memset(&rule, 0x55, sizeof rule);
        MakeClassRule(c.key, c.value, &rule);
        EXPECT_STREQ(c.name, rule.name) << c.key << "=" << c.value;
        EXPECT_EQ(c.lineCount, rule.lineCount) << c.key << "=" << c.value;
        EXPECT_EQ(c.prefixLength, rule.wildcardPrefixLength) << c.key << "=" << c.value;
        EXPECT_EQ('\0', rule.name[kClassRuleNameSize - 1]) << c.key;
    }
}

struct KeyValue {
    const char* key;
    int value;
};

// A table as LoadSettings builds it, from [class] keys in file order.
static std::vector<ClassRule> BuildTable(std::initializer_list<KeyValue> keys) {
    std::vector<ClassRule> table(kClassRuleCapacity);
    memset(table.data(), 0, table.size() * sizeof(ClassRule));
    size_t i = 0;
    for (const KeyValue& kv : keys) MakeClassRule(kv.key, kv.value, &table[i++]);
    return table;
}

struct FindCase {
    const char* className;
    int result;
    const char* ruleName;
    int lineCount;
    int prefixLength;
};

static void ExpectLookups(const std::vector<ClassRule>& table, const char* context,
                          std::initializer_list<FindCase> cases) {
    for (const FindCase& c : cases) {
        ClassRule rule;
        memset(&rule, 0x55, sizeof rule);
        EXPECT_EQ(c.result, FindRuleInTable(table.data(), c.className, &rule))
            << context << ": " << c.className;
        EXPECT_STREQ(c.ruleName, rule.name) << context << ": " << c.className;
        EXPECT_EQ(c.lineCount, rule.lineCount) << context << ": " << c.className;
        EXPECT_EQ(c.prefixLength, rule.wildcardPrefixLength) << context << ": " << c.className;
    }
}

TEST(FindRuleInTable, MatchesExactNamesWithoutRegardToAsciiCase) {
    ExpectLookups(BuildTable({{"EDIT", 0}, {"Button", 5}, {"Ab@", 2}}), "EDIT=0",
                  {
                      {"EDIT", 0, "EDIT", 0, 0},
                      {"edit", 0, "EDIT", 0, 0},
                      {"Edit", 0, "EDIT", 0, 0},
                      {"BUTTON", 1, "Button", 5, 0},
                      {"EDITX", 1, "", 3, 0},
                      {"EDI", 1, "", 3, 0},
                      {"", 1, "", 3, 0},
                      {"ab@", 1, "Ab@", 2, 0},
                      // '@' and '`' differ in the bit that cases letters.
                      {"Ab`", 1, "", 3, 0},
                  });
}

TEST(FindRuleInTable, MatchesAWildcardPrefix) {
    ExpectLookups(BuildTable({{"Afx*", 4}}), "Afx*",
                  {
                      {"AfxWnd40", 1, "Afx", 4, 3},
                      {"AfxFrameOrView40", 1, "Afx", 4, 3},
                      {"afxwnd40", 1, "Afx", 4, 3},
                      {"Afx", 1, "Afx", 4, 3},
                      {"Af", 1, "", 3, 0},
                      {"XAfxWnd", 1, "", 3, 0},
                  });
}

TEST(FindRuleInTable, TakesTheFirstMatchInTableOrder) {
    ExpectLookups(BuildTable({{"Afx*", 4}, {"AfxWnd40", 7}}), "exact after wildcard",
                  {{"AfxWnd40", 1, "Afx", 4, 3}});
    ExpectLookups(BuildTable({{"AfxWnd40", 7}, {"Afx*", 4}}), "exact before wildcard",
                  {{"AfxWnd40", 1, "AfxWnd40", 7, 0}, {"AfxOther", 1, "Afx", 4, 3}});
    ExpectLookups(BuildTable({{"Afx*", 0}, {"A*", 6}}), "excluding prefix first",
                  {{"AfxWnd40", 0, "Afx", 0, 3}, {"Apple", 1, "A", 6, 1}});
}

TEST(FindRuleInTable, GivesTheDefaultRuleWithoutRules) {
    ExpectLookups(BuildTable({}), "no [class] section",
                  {{"EDIT", 1, "", 3, 0}, {"AfxWnd40", 1, "", 3, 0}, {"", 1, "", 3, 0}});
}

TEST(FindRuleInTable, MatchesACutNameOnlyByItsFirst32Bytes) {
    ExpectLookups(BuildTable({{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 4}}), "40-byte key",
                  {
                      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1, "", 3, 0},
                      {"abcdefghijklmnopqrstuvwxyz012345", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
                       4, 0},
                  });
}

TEST(FindRuleInTable, MatchesEveryClassWithAKeyBeginningWithAStar) {
    ExpectLookups(BuildTable({{"EDIT", 0}, {"*Wnd", 7}, {"Static", 2}}), "*Wnd in the middle",
                  {
                      {"EDIT", 0, "EDIT", 0, 0},
                      {"Button", 1, "*", 7, 0},
                      {"Static", 1, "*", 7, 0},
                      {"", 1, "*", 7, 0},
                  });
    ExpectLookups(BuildTable({{"*", 0}}), "* alone", {{"AnyClass", 0, "*", 0, 0}});
}

TEST(FindRuleInTable, StopsAtTheEndOfAFullTable) {
    std::vector<ClassRule> table(kClassRuleCapacity);
    for (int i = 0; i < kClassRuleCapacity; ++i)
        MakeClassRule(("R" + std::to_string(i)).c_str(), 1, &table[i]);
    ExpectLookups(table, "no terminator", {{"R209", 1, "R209", 1, 0}, {"None", 1, "", 3, 0}});
}

static std::vector<char> BuildList(std::initializer_list<const char*> names) {
    std::vector<char> list(kExclusionListSize, '\0');
    size_t at = 0;
    for (const char* name : names) {
        strcpy(&list[at], name);
        at += strlen(name) + 1;
    }
    return list;
}

TEST(IsNameInList, FindsOnlyAnExactlyEqualName) {
    std::vector<char> list = BuildList({"TARO.EXE", "notepad.exe", "\x83\x65\x83\x58.EXE"});
    const struct {
        const char* name;
        int found;
    } cases[] = {
        {"TARO.EXE", 1},    {"taro.exe", 0},  {"TARO", 0},       {"TARO.EXEX", 0},
        {"ARO.EXE", 0},     {"notepad.exe", 1}, {"NOTEPAD.EXE", 0}, {"\x83\x65\x83\x58.EXE", 1},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, IsNameInList(list.data(), c.name)) << c.name;
    EXPECT_EQ(0, IsNameInList(BuildList({}).data(), "TARO.EXE")) << "empty list";
}

TEST(IsNameInList, StopsAtTheEndOfAFullList) {
    std::vector<char> list(kExclusionListSize, 'A');
    EXPECT_EQ(0, IsNameInList(list.data(), "AAAA"));
}

// Publishing under readers. Two contents are published in turn: in the old
// one the class looked up stands last of 208 rules with 1 line, in the new
// one it stands first with 2 lines and the table ends right after it. A
// reader of a half-copied table would miss it (3 lines) or find another
// rule; one that reads either whole content finds it with 1 or 2 lines.
// The other rules of the old content share all but their last bytes with
// the class looked up, so that a lookup takes long next to a publication.
// The exclusion lists differ the same way around "KEEP.EXE".
struct TablesContent {
    std::vector<ClassRule> rules;
    std::vector<char> list;
    std::string keys;  // [key] entries, each NUL-ended, and the final empty one
    ProfileSection KeySection() const { return {keys.data(), keys.size() - 1}; }
};

static const char kLookedUp[] = "CLASSA_WITH_A_LONG_NAME_OF_28";

static TablesContent OldContent() {
    TablesContent content;
    content.rules.assign(kClassRuleCapacity, ClassRule());
    for (int i = 0; i < kClassRuleLimit - 1; ++i)
        MakeClassRule((kLookedUp + std::to_string(100 + i)).c_str(), 5, &content.rules[i]);
    MakeClassRule(kLookedUp, 1, &content.rules[kClassRuleLimit - 1]);
    content.list.assign(kExclusionListSize, '\0');
    std::string names;
    for (int i = 0; i < 150; ++i) names += "OLD" + std::to_string(i) + ".EXE" + '\0';
    names += std::string("KEEP.EXE") + '\0';
    memcpy(content.list.data(), names.data(), names.size());
    for (int i = 0; i < 300; ++i)
        content.keys += "OLD" + std::to_string(i) + ".EXE|Edit|WheelUp=2600" + '\0';
    content.keys += '\0';
    return content;
}

static TablesContent NewContent() {
    TablesContent content;
    content.rules.assign(kClassRuleCapacity, ClassRule());
    MakeClassRule(kLookedUp, 2, &content.rules[0]);
    content.list.assign(kExclusionListSize, '\0');
    memcpy(content.list.data(), "KEEP.EXE", 9);
    content.keys = std::string("NEW.EXE|Edit|WheelUp=2600") + '\0' + '\0';
    return content;
}

TEST(PublishSettingsTables, ReadersSeeOnlyWholeContentsWhileAWriterReloads) {
    const TablesContent contents[2] = {OldContent(), NewContent()};
    SettingsTables* tables = new SettingsTables();
    const ProfileSection keySections[2] = {contents[0].KeySection(), contents[1].KeySection()};
    PublishSettingsTables(tables, contents[0].rules.data(), contents[0].list.data(),
                          &keySections[0]);

    enum { kReaders = 3, kPublications = 20000 };
    std::atomic<int> writerDone(0);
    std::atomic<int> badRules(0), badLists(0), badKeys(0), lookups(0);
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            // Until the writer is done, and at least 1000 lookups, so that
            // readers and writer overlap whichever thread starts first.
            for (int n = 0; n < 1000 || !writerDone.load(); ++n) {
                ClassRule rule;
                int result = FindPublishedClassRule(tables, "classa_with_a_long_NAME_of_28", &rule);
                if (result != 1 || strcmp(rule.name, kLookedUp) != 0 ||
                    (rule.lineCount != 1 && rule.lineCount != 2))
                    ++badRules;
                if (IsNameInPublishedList(tables, "KEEP.EXE") != 1) ++badLists;
                std::vector<char> keys(kKeySectionSize);
                uint32_t count = CopyPublishedKeySection(tables, keys.data());
                std::string copied = count < kKeySectionSize
                                         ? std::string(keys.data(), count + 1)
                                         : std::string();
                if (copied != contents[0].keys && copied != contents[1].keys) ++badKeys;
                ++lookups;
            }
        });
    }
    // The content changes every second publication: with two copies taking
    // turns, each copy is then always overwritten with the other content.
    for (int i = 1; i <= kPublications; ++i) {
        const int k = (i / 2) & 1;
        PublishSettingsTables(tables, contents[k].rules.data(), contents[k].list.data(),
                              &keySections[k]);
    }
    writerDone = 1;
    for (std::thread& reader : readers) reader.join();

    EXPECT_EQ(0, badRules.load()) << "of " << lookups.load() << " lookups";
    EXPECT_EQ(0, badLists.load()) << "of " << lookups.load() << " lookups";
    EXPECT_EQ(0, badKeys.load()) << "of " << lookups.load() << " lookups";
    ClassRule rule;
    FindPublishedClassRule(tables, kLookedUp, &rule);
    EXPECT_EQ(((kPublications / 2) & 1) ? 2 : 1, rule.lineCount) << "the last one is in force";
    delete tables;
}

TEST(PublishSettingsTables, GoesOnPastTheLargestGeneration) {
    const TablesContent contents[2] = {OldContent(), NewContent()};
    SettingsTables* tables = new SettingsTables();
    tables->generation = INT32_MAX - 1;
    for (int i = 0; i < 4; ++i) {
        const TablesContent& content = contents[i & 1];
        PublishSettingsTables(tables, content.rules.data(), content.list.data(), 0);
        ClassRule rule;
        EXPECT_EQ(1, FindPublishedClassRule(tables, kLookedUp, &rule)) << "publication " << i;
        EXPECT_EQ((i & 1) ? 2 : 1, rule.lineCount) << "publication " << i;
        EXPECT_EQ((i & 1) ? 0 : 1, IsNameInPublishedList(tables, "OLD0.EXE")) << "publication " << i;
    }
    delete tables;
}

// The [key] entries are held whole or not at all: a process that finds none
// held reads the file, never a section cut short.
TEST(PublishSettingsTables, HoldsTheKeySectionOnlyWhenItFits) {
    const TablesContent content = NewContent();
    struct Case {
        const char* what;
        size_t entryBytes;  // one entry's bytes with its NUL; 0: no section given
        uint32_t expected;  // the count copied back
    };
    const Case cases[] = {
        {"no section given", 0, kKeySectionNotHeld},
        {"the largest that fits: entries and the final NUL fill the copy",
         kKeySectionSize - 1, kKeySectionSize - 1},
        {"one byte more", kKeySectionSize, kKeySectionNotHeld},
    };
    SettingsTables* tables = new SettingsTables();
    std::vector<char> copied(kKeySectionSize);
    for (const Case& c : cases) {
        std::string text;
        if (c.entryBytes) text = std::string(c.entryBytes - 1, 'K') + '\0' + '\0';
        const ProfileSection section = {text.data(), c.entryBytes};
        PublishSettingsTables(tables, content.rules.data(), content.list.data(),
                              c.entryBytes ? &section : 0);
        EXPECT_EQ(c.expected, CopyPublishedKeySection(tables, copied.data())) << c.what;
        if (c.expected != kKeySectionNotHeld) {
            EXPECT_EQ(0, memcmp(text.data(), copied.data(), c.expected + 1)) << c.what;
        }
    }
    delete tables;
}
