// The system's "lines per notch" in the registry of this Wine prefix, as
// the user sets it, against what a notch over a class without rule sends.
// A program of its own, apart from the tests that type keys: a key still on
// its way would have the notch swallowed in the program it starts.
#include <windows.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "config/settings_loader.h"
#include "core/shared_settings.h"
#include "library_image.h"
#include "library_in_thread.h"
#include "message_log.h"
#include "started_program.h"

namespace {

const char kViewClass[] = "SettingView";
HWND g_target;

#define LINE(msgId, code, lp) {msgId, kMatchAll, code, (LPARAM)(lp), &g_target}

// A program reads the setting once it needs it, so each setting is tried
// by a program started afresh: this one, running only the test after this
// one.
const char kDesktopKey[] = "Control Panel\\Desktop";
const char kLinesVariable[] = "VELAROLL_TEST_WHEEL_LINES";

TEST(SystemWheelSetting, ChangesTheLinesOfAClassWithoutRule) {
    HKEY desktop;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, 0, 0,
                                             KEY_QUERY_VALUE | KEY_SET_VALUE, 0, &desktop, 0));
    char saved[32] = "";
    DWORD savedSize = sizeof saved;
    bool hadValue = RegQueryValueExA(desktop, "WheelScrollLines", 0, 0, (BYTE*)saved,
                                     &savedSize) == ERROR_SUCCESS;
    const struct {
        const char* setting;
        const char* lines;  // what the started program must see: count, or "page"
    } cases[] = {{"5", "5"}, {"1", "1"}, {"3", "3"}, {"-1", "page"}};
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    for (const auto& c : cases) {
        RegSetValueExA(desktop, "WheelScrollLines", 0, REG_SZ, (const BYTE*)c.setting,
                       (DWORD)strlen(c.setting) + 1);
        SetEnvironmentVariableA(kLinesVariable, c.lines);
        std::string output;
        DWORD code = RunProgram(0,
                                "--gtest_also_run_disabled_tests "
                                "--gtest_filter=SystemWheelSettingRole.DISABLED_*",
                                std::string(folder) + "system_wheel_setting.txt", &output);
        EXPECT_EQ(0u, code) << "WheelScrollLines " << c.setting << ":\n" << output;
        EXPECT_TRUE(Contains(output, "[       OK ] SystemWheelSettingRole.DISABLED_"))
            << "the started program ran no test:\n" << output;
    }
    SetEnvironmentVariableA(kLinesVariable, 0);
    if (hadValue)
        RegSetValueExA(desktop, "WheelScrollLines", 0, REG_SZ, (const BYTE*)saved, savedSize);
    else
        RegDeleteValueA(desktop, "WheelScrollLines");
    RegCloseKey(desktop);
}

// Runs only as the program the test above starts.
TEST(SystemWheelSettingRole, DISABLED_ScrollsByTheSettingItWasStartedWith) {
    char config[MAX_PATH];
    StartLibraryOnThisThread("system_wheel_setting.ini", config, sizeof config);
    DeleteFileA(config);
    LoadSettings();
    RegisterTestWindowClass(kViewClass, LogVerticalScrollProc, 0);
    HWND view = CreateWindowA(kViewClass, "", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              100, 100, 400, 300, 0, 0, 0, 0);
    SetForegroundWindow(view);
    SetFocus(view);
    PumpMessages();
    ClearMessageLog();
    g_target = view;

    const std::string lines = Variable(kLinesVariable);
    std::vector<ExpectedMessage> expected;
    if (lines == "page") {
        expected.push_back(LINE(WM_VSCROLL, SB_PAGEDOWN, 0));
        expected.push_back(LINE(WM_VSCROLL, SB_ENDSCROLL, 0));
    } else {
        for (int i = 0; i < atoi(lines.c_str()); ++i) {
            expected.push_back(LINE(WM_VSCROLL, SB_LINEDOWN, 0));
            expected.push_back(LINE(WM_VSCROLL, SB_ENDSCROLL, 0));
        }
    }
    expected.push_back(ExpectedMessage{0, 0, 0, 0, 0});
    RECT r;
    GetWindowRect(view, &r);
    PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PumpMessages();
    EXPECT_MESSAGES(expected.data(), lines.c_str());
    StopLibraryOnThisThread();
    DestroyWindow(view);
}

}  // namespace
