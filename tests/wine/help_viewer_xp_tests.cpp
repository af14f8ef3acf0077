// ShowHelp on Windows XP, the system this program is made to report
// (HKCU\Software\Wine\AppDefaults\HELPXP.EXE, Version winxp): every request
// goes to WinHelp. Contents and topics open in Wine's winhlp32, whose text
// is read back from its window; the popup requests, which Wine's WinHelpA turns down, are
// checked by their arguments.
#include <gtest/gtest.h>
#include <wchar.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/help_tables.h"
#include "dialogs/help_viewer.h"
#include "help_calls.h"
#include "winhelp_window.h"

namespace {

class WinHelpViewer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(WatchHelpCalls());
    }

    void SetUp() override {
        g_helpCalls.clear();
        g_helpCallsGoOn = 0;
    }
};

TEST(HelpOnWindowsXp, ProgramRunsAsOnWindowsXp) {
    EXPECT_EQ(5u, SystemMajorVersion());
}

TEST_F(WinHelpViewer, ContentsAndTopicsOpenInWinHelpWithTheirText) {
    const std::string helpFile = HelpFileBesideProgram();
    ASSERT_TRUE(StartWinHelpViewer());
    const struct {
        UINT command;
        ULONG_PTR data;
        const wchar_t* phrase;
    } cases[] = {
        {HELP_CONTEXT, 1100, L"設定ダイアログを閉じます。"},
        {HELP_CONTEXT, 1004, L"0から9の数字を1文字だけ入力できます。"},
        {HELP_CONTEXT, 1400, L"このダイアログの設定が効く範囲です。"},
        {HELP_CONTEXT, 1533, L"Shiftを押しながらホイールを手前へ回したとき"},
        {HELP_CONTENTS, 0, L"ホイールに対応していないプログラムでも"},
    };
    g_helpCallsGoOn = 1;
    for (const auto& c : cases) {
        EXPECT_NE(0, ShowHelp(0, helpFile.c_str(), c.command, c.data)) << c.data;
        std::wstring text = WaitForWinHelpText(c.phrase);
        EXPECT_NE(std::wstring::npos, text.find(c.phrase)) << c.data << " shows: " << text.size();
    }
    ASSERT_EQ(sizeof cases / sizeof cases[0], g_helpCalls.size());
    for (const HelpCall& call : g_helpCalls) {
        EXPECT_EQ(kCalledWinHelp, call.function);
        EXPECT_EQ(helpFile, call.file);
    }
    WinHelpA(0, helpFile.c_str(), HELP_QUIT, 0);
}

// winhlp32, started as for a first request, before it has read any file,
// takes the caption from the file's definition of its main window.
TEST_F(WinHelpViewer, TheWindowsCaptionIsTheHelpFilesTitle) {
    const std::string helpFile = HelpFileBesideProgram();
    ASSERT_TRUE(StartWinHelpViewer());
    g_helpCallsGoOn = 1;
    EXPECT_NE(0, ShowHelp(0, helpFile.c_str(), HELP_CONTENTS, 0));
    WaitForWinHelpText(L"ホイールに対応していないプログラムでも");
    wchar_t caption[128] = L"";
    GetWindowTextW(FindWindowW(L"MS_WINHELP", 0), caption, 128);
    EXPECT_STREQ(L"ヴェラロール ヘルプ", caption);
    EXPECT_NE(0, ShowHelp(0, helpFile.c_str(), HELP_CONTEXT, 2001));
    WaitForWinHelpText(L"一時停止中は");
    GetWindowTextW(FindWindowW(L"MS_WINHELP", 0), caption, 128);
    EXPECT_STREQ(L"ヴェラロール ヘルプ", caption) << "another topic of the file";
    WinHelpA(0, helpFile.c_str(), HELP_QUIT, 0);
}

// A window of a class and, unless 0, a process (enumerated among the
// top-level windows or a parent's children).
struct WindowOfClass {
    const wchar_t* className;
    const wchar_t* text;  // 0: any text; else the text it begins with
    DWORD process;
    HWND found;
};
BOOL CALLBACK FindWindowOfClass(HWND window, LPARAM parameter) {
    WindowOfClass* wanted = (WindowOfClass*)parameter;
    wchar_t name[64] = L"", text[64] = L"";
    GetClassNameW(window, name, 64);
    GetWindowTextW(window, text, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (_wcsicmp(name, wanted->className) == 0 && (!wanted->process || process == wanted->process) &&
        (!wanted->text || wcsncmp(text, wanted->text, wcslen(wanted->text)) == 0)) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}
HWND WaitForWindowOfClass(HWND parent, const wchar_t* className, const wchar_t* text, DWORD process) {
    WindowOfClass wanted = {className, text, process, 0};
    for (int i = 0; i < 100 && !wanted.found; ++i) {
        if (parent)
            EnumChildWindows(parent, FindWindowOfClass, (LPARAM)&wanted);
        else
            EnumWindows(FindWindowOfClass, (LPARAM)&wanted);
        if (!wanted.found) Sleep(50);
    }
    return wanted.found;
}

// winhlp32's index button opens the list of the file's keywords.
TEST_F(WinHelpViewer, TheIndexListsTheHelpFilesKeywords) {
    const std::string helpFile = HelpFileBesideProgram();
    ASSERT_TRUE(StartWinHelpViewer());
    g_helpCallsGoOn = 1;
    EXPECT_NE(0, ShowHelp(0, helpFile.c_str(), HELP_CONTENTS, 0));
    WaitForWinHelpText(L"ホイールに対応していないプログラムでも");
    HWND main = FindWindowW(L"MS_WINHELP", 0);
    ASSERT_TRUE(main);
    DWORD viewer = 0;
    GetWindowThreadProcessId(main, &viewer);
    HWND button = WaitForWindowOfClass(main, L"Button", L"索引", 0);
    ASSERT_TRUE(button) << "no index button";
    PostMessageW(button, BM_CLICK, 0, 0);
    HWND sheet = WaitForWindowOfClass(0, L"#32770", 0, viewer);
    ASSERT_TRUE(sheet) << "no index window";
    HWND list = WaitForWindowOfClass(sheet, L"ListBox", 0, 0);
    ASSERT_TRUE(list);
    std::vector<std::wstring> keywords;
    const int count = (int)SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = L"";
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 256) SendMessageW(list, LB_GETTEXT, i, (LPARAM)text);
        keywords.push_back(text);
    }
    for (const wchar_t* keyword : {L"一時停止", L"アンインストール", L"タッチパッド",
                                   L"通知領域のアイコンとメニュー", L"上回転"})
        EXPECT_NE(keywords.end(), std::find(keywords.begin(), keywords.end(), keyword)) << count;
    PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(sheet, WM_CLOSE, 0, 0);
    WinHelpA(0, helpFile.c_str(), HELP_QUIT, 0);
}

TEST_F(WinHelpViewer, PopupsGoToWinHelpWithTheirTables) {
    const std::string helpFile = HelpFileBesideProgram();
    HWND control = CreateWindowA("BUTTON", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    const struct {
        UINT command;
        ULONG_PTR data;
    } cases[] = {
        {HELP_WM_HELP, (ULONG_PTR)kSettingsHelpTable},
        {HELP_CONTEXTMENU, (ULONG_PTR)kKeySettingsHelpTable},
        {HELP_CONTEXTPOPUP, 1100},
    };
    for (const auto& c : cases)
        EXPECT_NE(0, ShowHelp(control, helpFile.c_str(), c.command, c.data));
    ASSERT_EQ(3u, g_helpCalls.size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kCalledWinHelp, g_helpCalls[i].function) << i;
        EXPECT_EQ(control, g_helpCalls[i].window) << i;
        EXPECT_EQ(helpFile, g_helpCalls[i].file) << i;
        EXPECT_EQ(cases[i].command, g_helpCalls[i].command) << i;
        EXPECT_EQ(cases[i].data, g_helpCalls[i].data) << i;
    }
    // HTML Help was never loaded for this process.
    EXPECT_EQ(0, GetModuleHandleA("hhctrl.ocx"));
    DestroyWindow(control);
}

}  // namespace
