// ShowHelp on a system from Vista on where hhctrl.ocx cannot be loaded
// (for NOHHCTRL.EXE, HKCU\Software\Wine\AppDefaults\NOHHCTRL.EXE\DllOverrides
// disables it): the requests stay with WinHelp.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dialogs/help_tables.h"
#include "dialogs/help_viewer.h"
#include "help_calls.h"

namespace {

TEST(HelpWithoutHtmlHelp, ProgramRunsAsOnVistaOrLaterWithoutHhctrl) {
    EXPECT_LE(6u, SystemMajorVersion());
    char path[MAX_PATH];
    GetSystemDirectoryA(path, sizeof path);
    lstrcatA(path, "\\hhctrl.ocx");
    HMODULE module = LoadLibraryA(path);
    EXPECT_EQ(0, module);
    if (module) FreeLibrary(module);
}

TEST(HelpWithoutHtmlHelp, RequestsGoToWinHelp) {
    ASSERT_TRUE(WatchHelpCalls());
    const std::string helpFile = HelpFileBesideProgram();
    const struct {
        UINT command;
        ULONG_PTR data;
    } cases[] = {
        {HELP_CONTENTS, 0},
        {HELP_CONTEXT, 1004},
        {HELP_WM_HELP, (ULONG_PTR)kKeySettingsHelpTable},
    };
    for (const auto& c : cases) EXPECT_NE(0, ShowHelp(0, helpFile.c_str(), c.command, c.data));
    ASSERT_EQ(3u, g_helpCalls.size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kCalledWinHelp, g_helpCalls[i].function) << i;
        EXPECT_EQ(helpFile, g_helpCalls[i].file) << i;
        EXPECT_EQ(cases[i].command, g_helpCalls[i].command) << i;
        EXPECT_EQ(cases[i].data, g_helpCalls[i].data) << i;
    }
}

}  // namespace
