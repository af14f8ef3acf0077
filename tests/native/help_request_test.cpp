#include "dialogs/help_request.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

#include "cp932.h"

// The system's values of the commands involved.
enum {
    HELP_CONTEXT = 0x0001,
    HELP_QUIT = 0x0002,
    HELP_CONTENTS = 0x0003,
    HELP_SETCONTENTS = 0x0005,
    HELP_CONTEXTPOPUP = 0x0008,
    HELP_FORCEFILE = 0x0009,
    HELP_CONTEXTMENU = 0x000A,
    HELP_FINDER = 0x000B,
    HELP_WM_HELP = 0x000C,
    HELP_KEY = 0x0101,
    HH_DISPLAY_TEXT_POPUP = 0x000E,
    HH_HELP_CONTEXT = 0x000F,
    HH_TP_HELP_CONTEXTMENU = 0x0010,
    HH_TP_HELP_WM_HELP = 0x0011
};

TEST(ChooseHelpViewer, WinHelpUpToXpHtmlHelpFromVistaWhereItLoads) {
    const struct {
        uint32_t major;
        int loaded;
        int wants;
        HelpViewer viewer;
        const char* system;
    } cases[] = {
        {4, 1, 0, kViewerWinHelp, "Windows 95, 98, NT 4"},
        {5, 1, 0, kViewerWinHelp, "Windows 2000, XP, Server 2003"},
        {6, 1, 1, kViewerHtmlHelp, "Vista, 7, 8, 8.1"},
        {10, 1, 1, kViewerHtmlHelp, "Windows 10 and 11"},
        {6, 0, 1, kViewerWinHelp, "Vista without hhctrl.ocx"},
        {10, 0, 1, kViewerWinHelp, "Windows 10 without hhctrl.ocx"},
        {5, 0, 0, kViewerWinHelp, "XP without hhctrl.ocx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.wants, WantsHtmlHelp(c.major)) << c.system;
        EXPECT_EQ(c.viewer, ChooseHelpViewer(c.major, c.loaded)) << c.system;
    }
}

TEST(HtmlHelpCallFor, GivesEachWinHelpCommandItsHtmlHelpCounterpart) {
    const uintptr_t table = 0x00401000;  // where a help table would lie
    const struct {
        uint32_t command;
        uintptr_t data;
        HtmlHelpCall call;
        const char* what;
    } cases[] = {
        {HELP_CONTENTS, 0, {HH_HELP_CONTEXT, kHtmlHelpCompiled, 0, 1}, "contents by its number"},
        {HELP_CONTEXT, 1004, {HH_HELP_CONTEXT, kHtmlHelpCompiled, 0, 1004}, "one topic"},
        {HELP_CONTEXTPOPUP, 1100, {HH_DISPLAY_TEXT_POPUP, kHtmlHelpPopups, 1, 1100},
         "one topic's popup"},
        {HELP_WM_HELP, table, {HH_TP_HELP_WM_HELP, kHtmlHelpPopups, 0, table}, "F1 on a control"},
        {HELP_CONTEXTMENU, table, {HH_TP_HELP_CONTEXTMENU, kHtmlHelpPopups, 0, table},
         "right click on a control"},
    };
    for (const auto& c : cases) {
        HtmlHelpCall call = {};
        ASSERT_EQ(1, HtmlHelpCallFor(c.command, c.data, 1, &call)) << c.what;
        EXPECT_EQ(c.call.command, call.command) << c.what;
        EXPECT_EQ(c.call.file, call.file) << c.what;
        EXPECT_EQ(c.call.popupRecord, call.popupRecord) << c.what;
        EXPECT_EQ(c.call.value, call.value) << c.what;
    }
}

TEST(HtmlHelpCallFor, LeavesCommandsWithoutCounterpartToWinHelp) {
    const uint32_t commands[] = {HELP_QUIT, HELP_SETCONTENTS, HELP_FORCEFILE, HELP_FINDER,
                                 HELP_KEY,  0,                0x000D};
    for (uint32_t command : commands) {
        HtmlHelpCall call = {123, kHtmlHelpPopups, 1, 456};
        EXPECT_EQ(0, HtmlHelpCallFor(command, 1000, 1, &call)) << command;
        EXPECT_EQ(123u, call.command) << command;
        EXPECT_EQ(456u, call.value) << command;
    }
}

TEST(BuildHtmlHelpPaths, NamesTheCompiledFileBesideTheHelpFileAndItsPopups) {
    const struct {
        const char* helpPath;
        const char* compiled;
    } cases[] = {
        {"C:\\Program Files\\Vela\\VELAROLL.HLP", "C:\\Program Files\\Vela\\VELAROLL.CHM"},
        {"C:\\my.dir\\VELAROLL.HLP", "C:\\my.dir\\VELAROLL.CHM"},
        {"C:\\" HYO "\\VELAROLL.HLP", "C:\\" HYO "\\VELAROLL.CHM"},
        {"\\\\server\\share\\VELAROLL.HLP", "\\\\server\\share\\VELAROLL.CHM"},
    };
    for (const auto& c : cases) {
        char compiled[280];
        char popups[280];
        ASSERT_EQ(1, BuildHtmlHelpPaths(c.helpPath, IsCp932LeadByte, compiled, popups,
                                        sizeof compiled))
            << c.helpPath;
        EXPECT_STREQ(c.compiled, compiled) << c.helpPath;
        EXPECT_EQ(std::string(c.compiled) + "::/popups.txt", popups) << c.helpPath;
    }
}

TEST(BuildHtmlHelpPaths, RefusesPathsThatDoNotFit) {
    char compiled[280];
    char popups[280];
    // 272 characters of popup path: they fit in 273 bytes, not in 272.
    std::string fits = "C:\\" + std::string(250, 'd') + "\\V.HLP";
    ASSERT_EQ(259u, fits.size());
    ASSERT_EQ(1, BuildHtmlHelpPaths(fits.c_str(), IsCp932LeadByte, compiled, popups, 273));
    EXPECT_EQ(272u, strlen(popups));

    EXPECT_EQ(0, BuildHtmlHelpPaths(fits.c_str(), IsCp932LeadByte, compiled, popups, 272));
    EXPECT_STREQ("", compiled);
    EXPECT_STREQ("", popups);

    std::string tooLong(300, 'a');
    EXPECT_EQ(0, BuildHtmlHelpPaths(tooLong.c_str(), IsCp932LeadByte, compiled, popups,
                                    sizeof compiled));
    EXPECT_STREQ("", compiled);
}
