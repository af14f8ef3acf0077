// ShowHelp on a system from Vista on, which Wine reports by default: the
// requests go to HTML Help (hhctrl.ocx), with the command that matches each
// WinHelp one and the compiled help file beside the WinHelp file. They are
// checked by their arguments and passed on to Wine's hhctrl.ocx.
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <htmlhelp.h>

#include <string>

#include "dialogs/help_tables.h"
#include "dialogs/help_viewer.h"
#include "help_calls.h"

namespace {

class HtmlHelpViewer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(WatchHelpCalls());
    }

    void SetUp() override {
        g_helpCalls.clear();
        g_helpCallsGoOn = 1;
    }
};

std::string Replaced(std::string path, const char* from, const char* to) {
    return path.replace(path.rfind(from), strlen(from), to);
}

TEST(HelpOnRecentWindows, ProgramRunsAsOnVistaOrLater) {
    EXPECT_LE(6u, SystemMajorVersion());
}

TEST_F(HtmlHelpViewer, EachRequestGoesToHtmlHelpWithItsCounterpart) {
    const std::string helpFile = HelpFileBesideProgram();
    const std::string compiled = Replaced(helpFile, "VELAROLL.HLP", "VELAROLL.CHM");
    const std::string popups = compiled + "::/popups.txt";
    HWND control = CreateWindowA("BUTTON", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    const struct {
        UINT command;
        ULONG_PTR data;
        const std::string& file;
        UINT htmlCommand;
        ULONG_PTR htmlData;  // for the text popup: its topic number
        const char* what;
    } cases[] = {
        {HELP_CONTENTS, 0, compiled, HH_HELP_CONTEXT, 1, "contents"},
        {HELP_CONTEXT, 1004, compiled, HH_HELP_CONTEXT, 1004, "a settings dialog topic"},
        {HELP_CONTEXT, 1613, compiled, HH_HELP_CONTEXT, 1613, "a key settings dialog topic"},
        {HELP_WM_HELP, (ULONG_PTR)kSettingsHelpTable, popups, HH_TP_HELP_WM_HELP,
         (ULONG_PTR)kSettingsHelpTable, "F1 on a control"},
        {HELP_CONTEXTMENU, (ULONG_PTR)kKeySettingsHelpTable, popups, HH_TP_HELP_CONTEXTMENU,
         (ULONG_PTR)kKeySettingsHelpTable, "right click on a control"},
        {HELP_CONTEXTPOPUP, 1100, popups, HH_DISPLAY_TEXT_POPUP, 1100, "one topic's popup"},
    };
    const size_t count = sizeof cases / sizeof cases[0];
    for (const auto& c : cases) ShowHelp(control, helpFile.c_str(), c.command, c.data);
    ASSERT_EQ(count, g_helpCalls.size());
    for (size_t i = 0; i < count; ++i) {
        const HelpCall& call = g_helpCalls[i];
        EXPECT_EQ(kCalledHtmlHelp, call.function) << cases[i].what;
        EXPECT_EQ(control, call.window) << cases[i].what;
        EXPECT_EQ(cases[i].file, call.file) << cases[i].what;
        EXPECT_EQ(cases[i].htmlCommand, call.command) << cases[i].what;
        if (call.command == HH_DISPLAY_TEXT_POPUP) {
            EXPECT_EQ(cases[i].htmlData, call.popupTopic) << cases[i].what;
            EXPECT_EQ((int)sizeof(HH_POPUP), call.popupSize) << cases[i].what;
        } else {
            EXPECT_EQ(cases[i].htmlData, call.data) << cases[i].what;
        }
    }
    DestroyWindow(control);
}

TEST_F(HtmlHelpViewer, CompiledHelpFileResolvesTheContextNumbers) {
    const std::string helpFile = HelpFileBesideProgram();
    for (ULONG_PTR number : {1ul, 1000ul, 1100ul, 1200ul, 1412ul, 1500ul, 1613ul})
        ShowHelp(0, helpFile.c_str(), HELP_CONTEXT, number);
    ShowHelp(0, helpFile.c_str(), HELP_CONTEXT, 4242);
    ASSERT_EQ(8u, g_helpCalls.size());
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NE(0u, g_helpCalls[i].result) << g_helpCalls[i].command << " " << i;
    // A number the help file does not map opens nothing.
    EXPECT_EQ(0u, g_helpCalls[7].result);
    typedef HWND(WINAPI * HtmlHelpProc)(HWND, LPCSTR, UINT, DWORD_PTR);
    HtmlHelpProc htmlHelp =
        (HtmlHelpProc)GetProcAddress(GetModuleHandleA("hhctrl.ocx"), "HtmlHelpA");
    htmlHelp(0, 0, HH_CLOSE_ALL, 0);
}

TEST_F(HtmlHelpViewer, RequestsWithoutCounterpartStayWithWinHelp) {
    g_helpCallsGoOn = 0;
    const std::string helpFile = HelpFileBesideProgram();
    ShowHelp(0, helpFile.c_str(), HELP_QUIT, 0);
    ASSERT_EQ(1u, g_helpCalls.size());
    EXPECT_EQ(kCalledWinHelp, g_helpCalls[0].function);
    EXPECT_EQ(helpFile, g_helpCalls[0].file);
    EXPECT_EQ((UINT)HELP_QUIT, g_helpCalls[0].command);
}

}  // namespace
