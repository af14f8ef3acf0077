#include "dialogs/settings_window_rows.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

TEST(SplitAppBindingKeyName, FindsModuleClassAndEventOfAKeyName) {
    const struct {
        const char* keyName;
        int event;
        const char* moduleName;
        const char* className;
    } cases[] = {
        {"TARO.EXE_JXWMainWndClass_SHIFTUP", 2, "TARO.EXE", "JXWMainWndClass"},
        {"MY_APP.EXE_Edit_NOUP", 0, "MY_APP.EXE", "Edit"},
        {"TARO.EXE_Afx:400000:8_ALTMCLICK", 11, "TARO.EXE", "Afx:400000:8"},
        {"TARO.EXE_My_View_CTRLDOWN", 5, "TARO.EXE", "My_View"},
        {"TARO.EXE_Edit_SIDEWAYS", -1, "", ""},
        {"TARO.EXE_Edit_shiftup", -1, "", ""},
        {"TARO.EXE__NOUP", -1, "", ""},
        {"_Edit_NOUP", -1, "", ""},
        {"TARO_Edit_NOUP", -1, "", ""},
        {"NOUP", -1, "", ""},
        {"", -1, "", ""},
    };
    for (const auto& c : cases) {
        char moduleName[32] = "", className[32] = "";
        EXPECT_EQ(c.event, SplitAppBindingKeyName(c.keyName, moduleName, sizeof moduleName,
                                                  className, sizeof className))
            << c.keyName;
        if (c.event < 0) continue;
        EXPECT_STREQ(c.moduleName, moduleName) << c.keyName;
        EXPECT_STREQ(c.className, className) << c.keyName;
    }
}

TEST(SplitAppBindingKeyName, RefusesPartsThatDoNotFit) {
    char moduleName[9], className[5];
    EXPECT_EQ(0, SplitAppBindingKeyName("TARO.EXE_Edit_NOUP", moduleName, sizeof moduleName,
                                        className, sizeof className));
    EXPECT_EQ(-1, SplitAppBindingKeyName("TARO.EXE_EditX_NOUP", moduleName, sizeof moduleName,
                                         className, sizeof className));
    EXPECT_EQ(-1, SplitAppBindingKeyName("TAROX.EXE_Edit_NOUP", moduleName, sizeof moduleName,
                                         className, sizeof className));
}

TEST(FindBindingEvent, KnowsTheTwelveNamesExactly) {
    const struct {
        const char* name;
        int event;
    } cases[] = {
        {"NOUP", 0},       {"NODOWN", 1},      {"SHIFTUP", 2},     {"SHIFTDOWN", 3},
        {"CTRLUP", 4},     {"CTRLDOWN", 5},    {"ALTUP", 6},       {"ALTDOWN", 7},
        {"MCLICK", 8},     {"SHIFTMCLICK", 9}, {"CTRLMCLICK", 10}, {"ALTMCLICK", 11},
        {"noup", -1},      {"UP", -1},         {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.event, FindBindingEvent(c.name)) << c.name;
}

TEST(GestureText, NamesTheGesturesAsTheKeySettingsDialogDoes) {
    EXPECT_STREQ(L"上回転", GestureText(0));
    EXPECT_STREQ(L"Shift + 下回転", GestureText(3));
    EXPECT_STREQ(L"ホイールクリック", GestureText(8));
    EXPECT_STREQ(L"Alt+クリック", GestureText(11));
    EXPECT_EQ(nullptr, GestureText(12));
    EXPECT_EQ(nullptr, GestureText(-1));
}

TEST(ComposeBindingText, ModifiersInOrderThenTheKey) {
    const struct {
        unsigned long binding;
        const wchar_t* text;
    } cases[] = {
        {0x22, L"PgDn"},
        {0x222, L"Ctrl + PgDn"},
        {0x126, L"Shift + PgDn"},
        {0x722, L"Shift + Ctrl + Alt + PgDn"},
        {0x422, L"Alt + PgDn"},
        {0x200, L"なし"},
        {0, L"なし"},
    };
    for (const auto& c : cases) {
        wchar_t text[64];
        ComposeBindingText(text, 64, c.binding, L"PgDn");
        EXPECT_STREQ(c.text, text) << std::hex << c.binding;
    }
}

TEST(ComposeBindingText, CutsToTheBuffer) {
    wchar_t text[8];
    ComposeBindingText(text, 8, 0x322, L"PgDn");
    EXPECT_STREQ(L"Shift +", text);
}

TEST(JoinRowCells, TabsBetweenCellsAndACutThatKeepsItsNul) {
    const wchar_t* cells[] = {L"Edit", L"5", L"x"};
    wchar_t row[16];
    JoinRowCells(row, 16, cells, 2);
    EXPECT_STREQ(L"Edit\t5", row);
    JoinRowCells(row, 16, cells, 3);
    EXPECT_STREQ(L"Edit\t5\tx", row);
    JoinRowCells(row, 4, cells, 3);
    EXPECT_STREQ(L"Edi", row);
    JoinRowCells(row, 16, cells, 0);
    EXPECT_STREQ(L"", row);
    // A key binding's scope: program and class.
    JoinCells(row, 16, cells, 2, L" / ");
    EXPECT_STREQ(L"Edit / 5", row);
    JoinCells(row, 7, cells, 2, L" / ");
    EXPECT_STREQ(L"Edit /", row);
}

TEST(FileNameOfPath, WhatFollowsTheLastSeparator) {
    const struct {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\Program Files\\Taro\\Taro.exe", L"Taro.exe"},
        {L"C:/tools/ed.exe", L"ed.exe"},
        {L"notepad.exe", L"notepad.exe"},
        {L"C:\\dir\\", L""},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.name, FileNameOfPath(c.path));
}

TEST(LineCountOfField, OneDigitOnly) {
    const struct {
        const wchar_t* text;
        int count;
    } cases[] = {
        {L"0", 0}, {L"5", 5}, {L"9", 9}, {L"", -1}, {L"10", -1}, {L"a", -1}, {L"-1", -1}, {L" 3", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.count, LineCountOfField(c.text));
}

TEST(DropCutKeyName, OnlyACutListLosesItsLastName) {
    const struct {
        const char* list;  // as the profile call left it, NULs as '|'
        size_t size, length;
        const char* kept;
    } cases[] = {
        {"AB|CD||", 8, 5, "AB|CD||"},
        {"AB|CDE|", 7, 5, "AB||"},
        {"ABCDE|", 7, 5, "||"},
        {"A|B|CD|", 7, 5, "A|B||"},
        {"|", 2, 0, "|"},
    };
    for (const auto& c : cases) {
        char list[16] = {};
        for (size_t i = 0; c.list[i]; ++i) list[i] = c.list[i] == '|' ? '\0' : c.list[i];
        DropCutKeyName(list, c.size, c.length);
        std::string kept;
        for (size_t i = 0; i < strlen(c.kept); ++i) kept += list[i] ? list[i] : '|';
        EXPECT_EQ(c.kept, kept) << c.list;
    }
}
