// The settings dialog and the key settings dialog, opened by the
// Shift+Ctrl+Alt chord with the wheel and driven by their controls from a
// second thread while this thread runs them, as a person would. What they
// leave behind is read back from the configuration file.
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <htmlhelp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/class_rules.h"
#include "config/module_name.h"
#include "config/settings_loader.h"
#include "core/cross_bitness_mapping.h"
#include "core/exports.h"
#include "core/message_hook.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "dialog_driver.h"
#include "dialog_owner_stand_in.h"
#include "dialogs/help_tables.h"
#include "help_calls.h"
#include "import_patch.h"
#include "keys/key_bindings.h"
#include "library_image.h"
#include "library_in_thread.h"
#include "message_log.h"
#include "started_program.h"

namespace {

const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const wchar_t kKeySettingsCaption[] = L"ヴェラロール  キー設定";
const wchar_t kFailureCaption[] = L"ヴェラロール";
const char kViewClass[] = "DialogTestView";
const char kPaneClass[] = "PlainPane";
const char kModule[] = "SETTINGS_DIALOG_TESTS.EXE";

const char kUsable[] = "ウィンドウ情報";
const char kNotUsable[] = "ウィンドウ情報　このウィンドウはおそらく使用できません";
const char kOutsideToo[] = "ﾏｳｽｶｰｿﾙ が ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ外にあるときも有効にする";
const char kInsideOnly[] = "ﾏｳｽｶｰｿﾙ が ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ内にあるときのみ有効にする";
const char kExcludeNote[] =
    "　動作が不安定または既にホイールに対応しているなどの理由で、このアプリケーションに属する"
    "すべてのウィンドウを除外したいときは「除外する」ボタンを押してください。";
const char kExcludedNote[] =
    "このアプリケーションをヴェラロールの対象に戻したいときは「対象に戻す」ボタンを押してください。";

// --- Observed calls -------------------------------------------------------

std::vector<UINT> g_beeps;

BOOL WINAPI RecordBeep(UINT type) {
    g_beeps.push_back(type);
    return TRUE;
}

// The pairs a help table holds, up to and with its (0, 0).
std::vector<DWORD> HelpPairs(ULONG_PTR table) {
    std::vector<DWORD> pairs;
    for (const DWORD* p = (const DWORD*)table; p; p += 2) {
        pairs.push_back(p[0]);
        pairs.push_back(p[1]);
        if (!p[0] && !p[1]) break;
    }
    return pairs;
}

// The context number a help table gives a control, 0 for none: the topic
// that F1 on the control shows.
DWORD ContextOf(ULONG_PTR table, DWORD control) {
    for (const DWORD* p = (const DWORD*)table; p[0] || p[1]; p += 2)
        if (p[0] == control) return p[1];
    return 0;
}

// --- Windows and configuration --------------------------------------------

char g_config[MAX_PATH];

std::string ProgramFolderPath(const char* name) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    return std::string(folder) + name;
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL || message == WM_MBUTTONDOWN) LogMessage(hwnd, message, 0, 0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Write(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, g_config);
}

// A section of the configuration file as "key=value" lines in sorted
// order: where the profile functions place a new key is theirs to choose.
std::string Section(const char* section) {
    char buffer[8192];
    DWORD n = GetPrivateProfileSectionA(section, buffer, sizeof buffer, g_config);
    std::vector<std::string> lines;
    for (const char* p = buffer; p < buffer + n && *p; p += strlen(p) + 1) lines.push_back(p);
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// --- The chord ------------------------------------------------------------

// Alt goes down first, so that its release after the other keys never
// enters menu mode.
const BYTE kChord[] = {VK_MENU, VK_SHIFT, VK_CONTROL};

void ReleaseChord() {
    for (int i = 2; i >= 0; --i) keybd_event(kChord[i], 0, KEYEVENTF_KEYUP, 0);
}

struct Session;
typedef void (*Script)(Session* s);

// One opening of the dialog: the script drives it from the second thread.
struct Session {
    Script script;
    HWND dialog;       // the settings dialog the script found
    int wheelReached;  // the chord's wheel or middle press reached the focus window
};

// Cancels whatever a failed script left open, so that the test's thread
// gets out of the modal loops and reports.
void CloseLeftovers(HWND dialog) {
    for (int i = 0; i < 20 && !WaitUntilGone(dialog); ++i)
        PostMessageA(GetLastActivePopup(dialog), WM_COMMAND, IDCANCEL, 0);
}

void RunSession(void* parameter) {
    Session* s = (Session*)parameter;
    s->dialog = WaitForDialog(kSettingsCaption);
    ReleaseChord();
    if (!s->dialog) return;
    s->script(s);
    CloseLeftovers(s->dialog);
}

class SettingsDialog : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartLibraryOnThisThread("settings_dialog.ini", g_config, sizeof g_config);
        ASSERT_TRUE(WatchHelpCalls());
        ASSERT_TRUE(PatchImport(GetModuleHandleA(0), "user32.dll", "MessageBeep",
                                (void*)RecordBeep));
        RegisterTestWindowClass(kViewClass, ViewProc, 0);
        RegisterTestWindowClass(kPaneClass, ViewProc, 0);
        main_ = CreateWindowA(kViewClass, "view", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              100, 100, 400, 300, 0, 0, 0, 0);
        frame_ = CreateWindowA(kPaneClass, "frame", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 520,
                               100, 300, 200, 0, 0, 0, 0);
    }
    static void TearDownTestSuite() {
        StopLibraryOnThisThread();
        DestroyWindow(main_);
        DestroyWindow(frame_);
    }

    void SetUp() override {
        strcpy(g_shared.configPath, g_config);
        // Through the profile functions, whose cache would outlive a
        // deleted file.
        for (const char* section : {"exe", "class", "mode", "key", "allkey"})
            WritePrivateProfileStringA(section, 0, 0, g_config);
        Write("mode", "InWindow", "1");
        LoadSettings();
        g_helpCalls.clear();
        g_helpCallsGoOn = 0;
        g_beeps.clear();
        SetForegroundWindow(main_);
        SetFocus(main_);
        PumpMessages();
        ClearMessageLog();
    }
    void TearDown() override {
        while (HWND child = GetWindow(frame_, GW_CHILD)) DestroyWindow(child);
        PumpMessages();
    }

    // Holds the chord, turns the wheel over focus and lets script drive
    // the dialog that opens; returns when the dialog has closed.
    static Session Open(HWND focus, Script script, UINT gesture = WM_MOUSEWHEEL) {
        Session s = {script, 0, 0};
        SetFocus(focus);
        PumpMessages();
        for (BYTE vk : kChord) keybd_event(vk, 0, 0, 0);
        PumpMessages();
        ClearMessageLog();
        DialogDriver driver;
        StartDriver(&driver, RunSession, &s);
        RECT r;
        GetWindowRect(focus, &r);
        if (gesture == WM_MOUSEWHEEL)
            PostMessageA(focus, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                         MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        else  // with the flags the system gives a press while Shift and Ctrl are down
            PostMessageA(focus, WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT | MK_CONTROL,
                         MAKELPARAM(10, 10));
        PumpMessages();
        JoinDriver(&driver);
        ReleaseChord();
        for (int i = 0; i < MessageLogCount(); ++i)
            if (MessageLogEntry(i)->message == gesture) s.wheelReached = 1;
        PumpMessages();
        ClearMessageLog();
        return s;
    }

    static HWND main_;
    static HWND frame_;
};
HWND SettingsDialog::main_ = 0;
HWND SettingsDialog::frame_ = 0;

// What the script saw, for the test thread to check.
struct Seen {
    std::string texts[6];  // 1008, 1000, 1001, 1002, 1005, 1007
    std::string lineCount;
    int lineCountEnabled, setButtonEnabled;
    int wheelDownChecked, noWheelWindowChecked;
};
Seen g_seen;

void ReadTexts(HWND d) {
    const int ids[6] = {1008, 1000, 1001, 1002, 1005, 1007};
    for (int i = 0; i < 6; ++i) g_seen.texts[i] = ControlText(d, ids[i]);
    g_seen.lineCount = ControlText(d, 1004);
    g_seen.lineCountEnabled = IsWindowEnabled(GetDlgItem(d, 1004));
    g_seen.setButtonEnabled = IsWindowEnabled(GetDlgItem(d, 1003));
    g_seen.wheelDownChecked = (int)SendDlgItemMessageA(d, 1010, BM_GETCHECK, 0, 0);
    g_seen.noWheelWindowChecked = (int)SendDlgItemMessageA(d, 1011, BM_GETCHECK, 0, 0);
}

void ReadTextsAndClose(Session* s) {
    ReadTexts(s->dialog);
    Click(s->dialog, IDCANCEL);
}

// --- What the dialog shows ------------------------------------------------

TEST_F(SettingsDialog, ShowsTheFocusWindowItsVerdictAndItsLineCount) {
    const struct {
        const char* className;  // 0: the main view itself
        DWORD style;
        const char* rule;       // its [class] value, or 0
        const char* shownClass;
        const char* verdict;
        const char* lineCount;
    } cases[] = {
        {0, 0, "5", kViewClass, kUsable, "5"},
        {0, 0, "12", kViewClass, kUsable, ""},
        {0, 0, 0, kViewClass, kUsable, ""},
        {kPaneClass, 0, "0", kPaneClass, kNotUsable, "0"},
        {"ScrollBar", SBS_SIZEBOX, 0, "ScrollBar", kNotUsable, ""},
        {"ScrollBar", SBS_VERT, "9", "ScrollBar", kUsable, "9"},
        {"ScrollBar", SBS_HORZ, 0, "ScrollBar", kUsable, ""},
    };
    for (const auto& c : cases) {
        HWND focus = main_;
        if (c.className)
            focus = CreateWindowA(c.className, "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 60, 60,
                                  frame_, 0, 0, 0);
        Write("class", c.shownClass, c.rule);
        Session s = Open(focus, ReadTextsAndClose);
        Write("class", c.shownClass, 0);
        std::string what = std::string(c.shownClass) + " " + (c.rule ? c.rule : "(no rule)");
        ASSERT_TRUE(s.dialog) << what;
        EXPECT_EQ(c.verdict, g_seen.texts[0]) << what;
        EXPECT_EQ(c.shownClass, g_seen.texts[1]) << what;
        EXPECT_EQ(kModule, g_seen.texts[2]) << what;
        EXPECT_EQ(c.lineCount, g_seen.lineCount) << what;
        EXPECT_FALSE(s.wheelReached) << what << ": the chord's notch is swallowed";
        if (c.className) DestroyWindow(focus);
    }
}

TEST_F(SettingsDialog, ShowsTheExclusionStateAndTheSwitches) {
    const struct {
        const char* exeValue;  // 0: no [exe] key
        int inWindow, wheelDown, noWheelWindow;
        const char* button;
        const char* note;
        int excluded;
        const char* toggle;
    } cases[] = {
        {0, 1, 1, 0, "除外する", kExcludeNote, 0, kOutsideToo},
        {"", 0, 0, 1, "対象に戻す", kExcludedNote, 1, kInsideOnly},
        {"1", 1, 5, 0, "対象に戻す", kExcludedNote, 1, kOutsideToo},
        {"xyz", 1, 1, 0, "除外する", kExcludeNote, 0, kOutsideToo},
    };
    for (const auto& c : cases) {
        Write("exe", kModule, c.exeValue);
        g_crossBitness->inWindow = c.inWindow;
        g_crossBitness->wheelDown = c.wheelDown;
        g_crossBitness->noWheelWindow = c.noWheelWindow;
        Session s = Open(main_, ReadTextsAndClose);
        std::string what = std::string("[exe] ") + (c.exeValue ? c.exeValue : "(none)");
        ASSERT_TRUE(s.dialog) << what;
        EXPECT_EQ(kUsable, g_seen.texts[0]) << what;
        EXPECT_EQ(c.button, g_seen.texts[3]) << what;
        EXPECT_EQ(c.note, g_seen.texts[4]) << what;
        EXPECT_EQ(c.toggle, g_seen.texts[5]) << what;
        EXPECT_EQ(!c.excluded, g_seen.lineCountEnabled) << what;
        EXPECT_EQ(!c.excluded, g_seen.setButtonEnabled) << what;
        EXPECT_EQ(c.wheelDown ? BST_CHECKED : BST_UNCHECKED, g_seen.wheelDownChecked) << what;
        EXPECT_EQ(c.noWheelWindow ? BST_CHECKED : BST_UNCHECKED, g_seen.noWheelWindowChecked)
            << what;
    }
}

TEST_F(SettingsDialog, MiddlePressWithTheChordOpensItToo) {
    Session s = Open(main_, ReadTextsAndClose, WM_MBUTTONDOWN);
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(kViewClass, g_seen.texts[1]);
    EXPECT_FALSE(s.wheelReached) << "the press is swallowed";
    EXPECT_EQ(0, g_crossBitness->settingsDialogOpen);
}

TEST_F(SettingsDialog, OpenDropListShowsAndWritesComboBox) {
    HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 150,
                               120, frame_, 0, 0, 0);
    for (int i = 0; i < 20; ++i) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)"item");
    Write("class", "COMBOBOX", "4");
    HWND edit = GetWindow(combo, GW_CHILD);
    SetFocus(edit);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Session s = Open(edit, [](Session* s) {
        ReadTexts(s->dialog);
        TypeInto(s->dialog, 1004, "6");
        Click(s->dialog, 1003);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ("COMBOBOX", g_seen.texts[1]);
    EXPECT_EQ(kUsable, g_seen.texts[0]);
    EXPECT_EQ("4", g_seen.lineCount);
    EXPECT_EQ("COMBOBOX=6\n", Section("class"));
}

// --- What the buttons write -----------------------------------------------

TEST_F(SettingsDialog, LineCountButtonWritesDeletesOrRefuses) {
    const struct {
        const char* typed;
        const char* before;  // [class] value of the view before
        const char* after;   // the [class] section afterwards
        int closes;
        int lines;           // FindClassRule's line count afterwards
    } cases[] = {
        {"7", 0, "DialogTestView=7\n", 1, 7},
        {"0", "5", "DialogTestView=0\n", 1, 0},
        {"\b", "5", "", 1, 3},
        {"a", "5", "DialogTestView=5\n", 0, 5},
        {"56", 0, "DialogTestView=5\n", 1, 5},
    };
    for (const auto& c : cases) {
        Write("class", kViewClass, c.before);
        LoadSettings();
        static const char* typed;
        static int stayedOpen;
        static HWND focusAfter, field;
        typed = c.typed;
        Session s = Open(main_, [](Session* s) {
            TypeInto(s->dialog, 1004, typed);
            Click(s->dialog, 1003);
            stayedOpen = IsWindowVisible(s->dialog);
            field = GetDlgItem(s->dialog, 1004);
            GUITHREADINFO info = {sizeof info};
            GetGUIThreadInfo(GetWindowThreadProcessId(s->dialog, 0), &info);
            focusAfter = info.hwndFocus;
            if (stayedOpen) PressKey(VK_ESCAPE);
        });
        ASSERT_TRUE(s.dialog) << c.typed;
        EXPECT_EQ(c.after, Section("class")) << "typed " << c.typed;
        EXPECT_EQ(!c.closes, stayedOpen) << "typed " << c.typed;
        if (!c.closes) {
            EXPECT_EQ(std::vector<UINT>{0xFFFFFFFF}, g_beeps) << "typed " << c.typed;
            EXPECT_EQ(field, focusAfter) << "the field has the focus again";
        }
        ClassRule rule;
        FindClassRule(kViewClass, &rule);
        EXPECT_EQ(c.lines, rule.lineCount) << "typed " << c.typed << ": reloaded at once";
        g_beeps.clear();
    }
}

TEST_F(SettingsDialog, ExcludeButtonExcludesAndRestoresTheProgram) {
    Session s = Open(main_, [](Session* s) { Click(s->dialog, 1002); });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(std::string(kModule) + "=\n", Section("exe"));
    EXPECT_EQ(1, IsModuleExcluded()) << "reloaded at once in this process";

    s = Open(main_, [](Session* s) {
        ReadTexts(s->dialog);
        Click(s->dialog, 1002);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ("対象に戻す", g_seen.texts[3]);
    EXPECT_EQ("", Section("exe"));
    EXPECT_EQ(0, IsModuleExcluded());
}

TEST_F(SettingsDialog, SwitchesReachTheSegmentAndTheFile) {
    g_crossBitness->inWindow = 1;
    Session s = Open(main_, [](Session* s) { Click(s->dialog, 1007); });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(0, g_crossBitness->inWindow);
    EXPECT_EQ("InWindow=0\n", Section("mode"));

    static int openAfterChecks;
    g_crossBitness->wheelDown = 1;
    g_crossBitness->noWheelWindow = 0;
    s = Open(main_, [](Session* s) {
        ReadTexts(s->dialog);
        Click(s->dialog, 1010);
        Click(s->dialog, 1011);
        openAfterChecks = IsWindowVisible(s->dialog);
        Click(s->dialog, IDCANCEL);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(kInsideOnly, g_seen.texts[5]) << "the next opening names the other mode";
    EXPECT_TRUE(openAfterChecks);
    EXPECT_EQ(0, g_crossBitness->wheelDown);
    EXPECT_EQ(1, g_crossBitness->noWheelWindow);
    EXPECT_EQ("InWindow=0\nNoWheelWindow=1\nWheelDown=0\n", Section("mode"));
}

TEST_F(SettingsDialog, SwitchesAPolicyForcesTakeNoClick) {
    HKEY policy;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Policies\\VELAROLL", 0,
                                             0, 0, KEY_SET_VALUE, 0, &policy, 0));
    const DWORD off = 0;
    RegSetValueExA(policy, "Autoscroll", 0, REG_DWORD, (const BYTE*)&off, sizeof off);
    RegCloseKey(policy);
    static int inWindowEnabled, wheelDownEnabled, markerEnabled;
    Session s = Open(main_, [](Session* s) {
        inWindowEnabled = IsWindowEnabled(GetDlgItem(s->dialog, 1007));
        wheelDownEnabled = IsWindowEnabled(GetDlgItem(s->dialog, 1010));
        markerEnabled = IsWindowEnabled(GetDlgItem(s->dialog, 1011));
        Click(s->dialog, IDCANCEL);
    });
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Policies\\VELAROLL");
    ASSERT_TRUE(s.dialog);
    EXPECT_FALSE(wheelDownEnabled) << "forced off by the policy";
    EXPECT_TRUE(inWindowEnabled);
    EXPECT_TRUE(markerEnabled);
}

// A reload in another program that reads the file just before a switch's
// write lands in it.
void* g_realWrite;

BOOL WINAPI WriteAfterAReload(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (section && strcmp(section, "mode") == 0) LoadSettings();
    return ((BOOL(WINAPI*)(LPCSTR, LPCSTR, LPCSTR, LPCSTR))g_realWrite)(section, key, value, file);
}

TEST_F(SettingsDialog, ASwitchReadByAReloadDuringItsWriteKeepsItsNewValue) {
    g_crossBitness->wheelDown = 1;
    g_crossBitness->noWheelWindow = 0;
    g_realWrite = PatchImport(GetModuleHandleA(0), "kernel32.dll", "WritePrivateProfileStringA",
                              (void*)WriteAfterAReload);
    ASSERT_TRUE(g_realWrite);
    Session s = Open(main_, [](Session* s) {
        Click(s->dialog, 1010);
        Click(s->dialog, 1011);
        Click(s->dialog, IDCANCEL);
    });
    PatchImport(GetModuleHandleA(0), "kernel32.dll", "WritePrivateProfileStringA", g_realWrite);
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ("InWindow=1\nNoWheelWindow=1\nWheelDown=0\n", Section("mode"));
    EXPECT_EQ(0, g_crossBitness->wheelDown) << "as the file holds it";
    EXPECT_EQ(1, g_crossBitness->noWheelWindow) << "as the file holds it";
}

TEST_F(SettingsDialog, EnterLeavesItOpenEscClosesAndFocusReturns) {
    static int openAfterEnter;
    Session s = Open(main_, [](Session* s) {
        PressKey(VK_RETURN);
        SendMessageA(s->dialog, WM_NULL, 0, 0);
        openAfterEnter = IsWindowVisible(s->dialog);
        PressKey(VK_ESCAPE);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_FALSE(IsWindow(s.dialog));
    EXPECT_EQ(main_, GetFocus());
    EXPECT_EQ(0, g_crossBitness->settingsDialogOpen);
    EXPECT_EQ((HWND)0, OpenSettingsDialogWindow());
    EXPECT_EQ("[mode]\r\nInWindow=1\r\n", FileText(g_config)) << "nothing written";
}

// --- Help -----------------------------------------------------------------


// One HTML Help request as the recording should show it.
struct ExpectedHelpCall {
    HWND window;
    UINT command;
    const std::string& file;
};

// The recorded requests, each to HTML Help, for these windows, commands and files.
void ExpectHtmlHelpCalls(const ExpectedHelpCall* expected, size_t count) {
    for (size_t i = 0; i < count && i < g_helpCalls.size(); ++i) {
        const HelpCall& call = g_helpCalls[i];
        EXPECT_EQ(kCalledHtmlHelp, call.function) << i;
        EXPECT_EQ(expected[i].window, call.window) << i;
        EXPECT_EQ(expected[i].command, call.command) << i;
        EXPECT_EQ(expected[i].file, call.file) << i;
    }
}

TEST_F(SettingsDialog, HelpAsksWinHelpWithTheDialogsTable) {
    static HWND controls[3];
    Session s = Open(main_, [](Session* s) {
        const int ids[3] = {1004, IDCANCEL, 1010};
        for (int i = 0; i < 3; ++i) {
            controls[i] = GetDlgItem(s->dialog, ids[i]);
            HELPINFO info = {sizeof info, HELPINFO_WINDOW, ids[i], controls[i], 0, {0, 0}};
            SendMessageA(s->dialog, WM_HELP, 0, (LPARAM)&info);
        }
        HELPINFO menu = {sizeof menu, HELPINFO_MENUITEM, 0, 0, 0, {0, 0}};
        SendMessageA(s->dialog, WM_HELP, 0, (LPARAM)&menu);
        SendMessageA(s->dialog, WM_CONTEXTMENU, (WPARAM)controls[2], MAKELPARAM(10, 10));
        Click(s->dialog, 1200);
        Click(s->dialog, IDCANCEL);
    });
    ASSERT_TRUE(s.dialog);
    // The system Wine reports is one from Vista on: the requests reach
    // HTML Help, with the compiled file beside VELAROLL.HLP.
    const std::string compiled = ProgramFolderPath("VELAROLL.CHM");
    const std::string popups = compiled + "::/popups.txt";
    const std::vector<DWORD> table = HelpPairs((ULONG_PTR)kSettingsHelpTable);
    const ExpectedHelpCall expected[] = {
        {controls[0], HH_TP_HELP_WM_HELP, popups},
        {controls[1], HH_TP_HELP_WM_HELP, popups},
        {controls[2], HH_TP_HELP_WM_HELP, popups},
        {controls[2], HH_TP_HELP_CONTEXTMENU, popups},
        {s.dialog, HH_HELP_CONTEXT, compiled},
    };
    ASSERT_EQ(5u, g_helpCalls.size()) << "a menu item's help request asks for nothing";
    ExpectHtmlHelpCalls(expected, 5);
    for (int i = 0; i < 5; ++i) {
        const HelpCall& call = g_helpCalls[i];
        if (call.command == HH_HELP_CONTEXT)
            EXPECT_EQ(1u, call.data) << "the contents page";
        else
            EXPECT_EQ(table, HelpPairs(call.data)) << i;
    }
    // The topics the three controls show.
    EXPECT_EQ(1004u, ContextOf(g_helpCalls[0].data, 1004));
    EXPECT_EQ(1100u, ContextOf(g_helpCalls[1].data, IDCANCEL));
    EXPECT_EQ(1010u, ContextOf(g_helpCalls[2].data, 1010));
}

// --- The read-only fields ---------------------------------------------------

struct FieldPaint {
    HBRUSH brush;
    COLORREF brushColour;
    COLORREF textColour, backColour;
};

// What the dialog answers when field asks how to paint itself.
FieldPaint AskPaint(HWND dialog, int id, UINT message) {
    HDC dc = GetDC(dialog);
    FieldPaint paint = {};
    paint.brush = (HBRUSH)SendMessageA(dialog, message, (WPARAM)dc, (LPARAM)GetDlgItem(dialog, id));
    paint.textColour = GetTextColor(dc);
    paint.backColour = GetBkColor(dc);
    LOGBRUSH logBrush = {};
    if (paint.brush && GetObjectA(paint.brush, sizeof logBrush, &logBrush))
        paint.brushColour = logBrush.lbColor;
    ReleaseDC(dialog, dc);
    return paint;
}

TEST_F(SettingsDialog, NameFieldsArePaintedInTheCurrentButtonFace) {
    static FieldPaint classField, moduleField, editedField, afterChange;
    static COLORREF face, changedFace;
    face = GetSysColor(COLOR_BTNFACE);
    changedFace = RGB(10, 120, 200);
    Session s = Open(main_, [](Session* s) {
        classField = AskPaint(s->dialog, 1000, WM_CTLCOLORSTATIC);
        moduleField = AskPaint(s->dialog, 1001, WM_CTLCOLOREDIT);
        editedField = AskPaint(s->dialog, 1004, WM_CTLCOLOREDIT);
        const int element = COLOR_BTNFACE;
        SetSysColors(1, &element, &changedFace);
        SendMessageA(s->dialog, WM_SYSCOLORCHANGE, 0, 0);
        afterChange = AskPaint(s->dialog, 1000, WM_CTLCOLORSTATIC);
        SetSysColors(1, &element, &face);
        Click(s->dialog, IDCANCEL);
    });
    ASSERT_TRUE(s.dialog);
    for (const FieldPaint* field : {&classField, &moduleField}) {
        EXPECT_TRUE(field->brush);
        EXPECT_EQ(face, field->brushColour);
        EXPECT_EQ(face, field->backColour);
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), field->textColour);
    }
    EXPECT_NE(classField.brush, editedField.brush) << "the line count field is painted as usual";
    EXPECT_EQ(changedFace, afterChange.brushColour);
    EXPECT_EQ(0u, GetObjectType(afterChange.brush)) << "the brush is deleted with the dialog";
}

// --- Chords while a dialog is open ----------------------------------------

// Another program's dialog is open, and the window stored for it is not a
// settings dialog of the library: a stale handle, one that another program
// wrote there, one that carries the dialog's mark without being the dialog,
// or none yet. The chord beeps at none of them and brings none forward; the
// notch goes on to the application and no second dialog opens.
TEST_F(SettingsDialog, ChordWhileADialogIsOpenElsewhereActsOnlyOnTheLibrarysDialog) {
    HWND other = CreateWindowA(kPaneClass, "other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100,
                               0, 0, 0, 0);
    HWND marked = CreateWindowA(kPaneClass, "marked", WS_OVERLAPPED | WS_VISIBLE, 0, 120, 100,
                                100, 0, 0, 0, 0);
    SetPropA(marked, "VELAROLL settings dialog", (HANDLE)1);
    HWND gone = CreateWindowA(kPaneClass, "gone", WS_OVERLAPPED | WS_VISIBLE, 0, 240, 100, 100,
                              0, 0, 0, 0);
    DestroyWindow(gone);
    HWND none = 0;
    DialogOwnerStandIn owner;
    ASSERT_TRUE(HoldDialogOpenElsewhere(&owner, &g_crossBitness->settingsDialogOpen));
    const struct {
        const HWND* stored;
        const char* what;
    } cases[] = {
        {&other, "a window of another program"},
        {&marked, "a window with the mark that is no dialog"},
        {&gone, "a window that is gone"},
        {&none, "no window stored yet"},
    };
    for (BYTE vk : kChord) keybd_event(vk, 0, 0, 0);
    PumpMessages();
    for (const auto& c : cases) {
        SetOpenSettingsDialogWindow(*c.stored);
        SetForegroundWindow(main_);
        PumpMessages();
        g_beeps.clear();
        ClearMessageLog();
        PostMessageA(main_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(200, 200));
        PumpMessages();
        EXPECT_TRUE(g_beeps.empty()) << c.what;
        EXPECT_EQ(main_, GetForegroundWindow()) << c.what;
        EXPECT_EQ(1, MessageLogCount()) << "the notch goes on to the application: " << c.what;
        EXPECT_FALSE(FindWindowW(L"#32770", kSettingsCaption)) << "no second dialog: " << c.what;
    }
    ReleaseChord();
    PumpMessages();
    LetDialogClose(&owner);
    SetOpenSettingsDialogWindow(0);
    RemovePropA(marked, "VELAROLL settings dialog");
    DestroyWindow(marked);
    DestroyWindow(other);
}

// --- The key settings dialog ----------------------------------------------

struct RowSeen {
    int shift, ctrl, alt;
    std::string key;
};

RowSeen ReadRow(HWND keyset, int row) {
    const int first = 1500 + 10 * row;
    RowSeen seen;
    seen.shift = IsDlgButtonChecked(keyset, first) == BST_CHECKED;
    seen.ctrl = IsDlgButtonChecked(keyset, first + 1) == BST_CHECKED;
    seen.alt = IsDlgButtonChecked(keyset, first + 2) == BST_CHECKED;
    seen.key = ControlText(keyset, first + 3);
    return seen;
}

// Selects the key named name in a row's combo, as a click in its list would.
void SelectKey(HWND keyset, int row, const wchar_t* name) {
    HWND combo = GetDlgItem(keyset, 1500 + 10 * row + 3);
    LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
    SendMessageW(combo, CB_SETCURSEL, index, 0);
}

// The name the keyboard layout gives a key, as the combos show it.
std::wstring LayoutKeyName(UINT vk, int extended) {
    wchar_t name[256] = L"";
    GetKeyNameTextW((LONG)(MapVirtualKeyW(vk, 0) << 16) | (extended ? 0x1000000 : 0), name, 256);
    return name;
}

std::string Utf8(const std::wstring& text) {
    char out[512];
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out, 0, 0);
    return out;
}

struct KeySession {
    std::string scopeText;
    RowSeen rows[12];
    int settingsOpenAfter;
};
KeySession g_keys;

// Opens the key settings dialog with button, reads it, lets edit change it
// and confirms with confirm (IDOK or IDCANCEL); the settings dialog is then
// closed.
void DriveKeySettings(HWND dialog, int button, void (*edit)(HWND), int confirm) {
    PostClick(dialog, button);
    HWND keyset = WaitForDialog(kKeySettingsCaption);
    if (!keyset) return;
    g_keys.scopeText = ControlText(keyset, 1400);
    for (int row = 0; row < 12; ++row) g_keys.rows[row] = ReadRow(keyset, row);
    if (edit) edit(keyset);
    Click(keyset, confirm);
    WaitUntilGone(keyset);
    g_keys.settingsOpenAfter = IsWindowVisible(dialog);
    Click(dialog, IDCANCEL);
}

std::string AppKey(const std::string& className, const char* event) {
    return std::string(kModule) + "_" + className + "_" + event;
}

TEST_F(SettingsDialog, KeySettingsForTheProgramShowSaveAndInvalidate) {
    Write("key", AppKey(kViewClass, "CTRLDOWN").c_str(), "222");
    Write("key", AppKey(kViewClass, "NOUP").c_str(), "-1");
    Write("key", AppKey(kViewClass, "SHIFTUP").c_str(), "210");
    Write("key", AppKey(kViewClass, "ALTMCLICK").c_str(), "426");
    Write("key", AppKey("OtherClass", "NOUP").c_str(), "41");
    LoadAppKeyBindings(kViewClass);
    g_appKeys.bindings[kEventNoDown] = 0x999;  // what a stale cache would still say

    Session s = Open(main_, [](Session* s) {
        DriveKeySettings(s->dialog, 1009, [](HWND keyset) {
            Click(keyset, 1510);  // Shift + wheel down ...
            SelectKey(keyset, 1, L"↓");  // ... sends Shift + Down
        }, IDOK);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(std::string("この設定は Exe名 = ") + kModule + " , クラス名 = " + kViewClass +
                  " のウィンドウに対して適用されます",
              g_keys.scopeText);
    const std::string none = "なし";
    const struct {
        int row;
        RowSeen seen;
        const char* why;
    } shown[] = {
        {0, {0, 0, 0, none}, "-1: none, no box"},
        {1, {0, 0, 0, none}, "no key"},
        {2, {0, 1, 0, none}, "210: Ctrl with Shift's key code, not offered"},
        {5, {0, 1, 0, Utf8(LayoutKeyName(VK_NEXT, 1))}, "222: Ctrl + Page Down"},
        {11, {0, 0, 1, "↑"}, "426: Alt + Up"},
    };
    for (const auto& c : shown) {
        const RowSeen& seen = g_keys.rows[c.row];
        EXPECT_EQ(c.seen.shift, seen.shift) << c.why;
        EXPECT_EQ(c.seen.ctrl, seen.ctrl) << c.why;
        EXPECT_EQ(c.seen.alt, seen.alt) << c.why;
        EXPECT_EQ(c.seen.key, seen.key) << c.why;
    }
    EXPECT_TRUE(g_keys.settingsOpenAfter);
    EXPECT_EQ(AppKey(kViewClass, "ALTMCLICK") + "=426\n" + AppKey(kViewClass, "CTRLDOWN") +
                  "=222\n" + AppKey(kViewClass, "NODOWN") + "=128\n" +
                  AppKey("OtherClass", "NOUP") + "=41\n",
              Section("key"));
    LoadAppKeyBindings(kViewClass);
    EXPECT_EQ(0x128, g_appKeys.bindings[kEventNoDown]) << "the next lookup reads the file";
}

TEST_F(SettingsDialog, KeySettingsCancelWritesNothing) {
    Write("key", AppKey(kViewClass, "NOUP").c_str(), "22");
    LoadAppKeyBindings(kViewClass);
    const std::string before = FileText(g_config);
    Session s = Open(main_, [](Session* s) {
        DriveKeySettings(s->dialog, 1009, [](HWND keyset) {
            SelectKey(keyset, 0, L"なし");
            Click(keyset, 1530);
        }, IDCANCEL);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(before, FileText(g_config));
}

TEST_F(SettingsDialog, KeySettingsForAllProgramsWriteAllkey) {
    Write("allkey", "NOUP", "26");
    Write("allkey", "MCLICK", "-5");
    LoadGlobalKeyBindings();
    g_shared.globalKeys[kEventShiftDown] = 0x999;
    Session s = Open(main_, [](Session* s) {
        DriveKeySettings(s->dialog, 1014, [](HWND keyset) {
            Click(keyset, 1531);  // Ctrl
            SelectKey(keyset, 3, L"A");
        }, IDOK);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ("この設定は全ウィンドウに対して適用されます", g_keys.scopeText);
    EXPECT_EQ("↑", g_keys.rows[0].key);
    EXPECT_EQ("なし", g_keys.rows[8].key) << "a negative value";
    EXPECT_EQ("NOUP=26\nSHIFTDOWN=241\n", Section("allkey"));
    EXPECT_EQ("", Section("key"));
    EXPECT_EQ(CurrentSettingsGeneration(), g_shared.globalKeysGeneration)
        << "read again with the save's reload";
    EXPECT_EQ(0x241, g_shared.globalKeys[kEventShiftDown]);
}

TEST_F(SettingsDialog, KeySettingsKeepALongClassNameWhole) {
    static std::string longName;
    longName = std::string(200, 'L') + "Class";
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = longName.c_str();
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND pane = CreateWindowA(longName.c_str(), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10,
                              60, 60, frame_, 0, 0, 0);
    Session s = Open(pane, [](Session* s) {
        ReadTexts(s->dialog);
        DriveKeySettings(s->dialog, 1009, [](HWND keyset) { SelectKey(keyset, 0, L"A"); }, IDOK);
    });
    ASSERT_TRUE(s.dialog);
    EXPECT_EQ(longName.substr(0, 64), g_seen.texts[1]) << "the class field holds 64 characters";
    EXPECT_NE(std::string::npos, g_keys.scopeText.find(longName + " のウィンドウ"));
    EXPECT_EQ(AppKey(longName, "NOUP") + "=41\n", Section("key"));
    DestroyWindow(pane);
}

TEST_F(SettingsDialog, KeySettingsHelpUsesItsOwnTable) {
    static HWND combo;
    Session s = Open(main_, [](Session* s) {
        PostClick(s->dialog, 1009);
        HWND keyset = WaitForDialog(kKeySettingsCaption);
        if (!keyset) return;
        combo = GetDlgItem(keyset, 1503);
        HELPINFO info = {sizeof info, HELPINFO_WINDOW, 1503, combo, 0, {0, 0}};
        SendMessageA(keyset, WM_HELP, 0, (LPARAM)&info);
        SendMessageA(keyset, WM_CONTEXTMENU, (WPARAM)combo, MAKELPARAM(10, 10));
        PressKey(VK_ESCAPE);
        WaitUntilGone(keyset);
        Click(s->dialog, IDCANCEL);
    });
    ASSERT_TRUE(s.dialog);
    const std::vector<DWORD> table = HelpPairs((ULONG_PTR)kKeySettingsHelpTable);
    ASSERT_EQ(2u, g_helpCalls.size());
    const std::string popups = ProgramFolderPath("VELAROLL.CHM") + "::/popups.txt";
    const UINT commands[2] = {HH_TP_HELP_WM_HELP, HH_TP_HELP_CONTEXTMENU};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kCalledHtmlHelp, g_helpCalls[i].function) << i;
        EXPECT_EQ(combo, g_helpCalls[i].window) << i;
        EXPECT_EQ(commands[i], g_helpCalls[i].command) << i;
        EXPECT_EQ(popups, g_helpCalls[i].file) << i;
        EXPECT_EQ(table, HelpPairs(g_helpCalls[i].data)) << i;
        EXPECT_EQ(1503u, ContextOf(g_helpCalls[i].data, 1503)) << i;
    }
}

// The settings window of the host's menu, run here as the host runs it:
// its controls' help through its own table, its Help button the window's
// own topic.
TEST_F(SettingsDialog, SettingsWindowHelpUsesItsOwnTableAndTopic) {
    static HWND controls[2];
    static HWND window;
    DialogDriver driver;
    StartDriver(&driver, [](void*) {
        window = WaitForDialog(L"ヴェラロールの設定");
        if (!window) return;
        const int ids[2] = {1722, IDCANCEL};
        for (int i = 0; i < 2; ++i) {
            controls[i] = GetDlgItem(window, ids[i]);
            HELPINFO info = {sizeof info, HELPINFO_WINDOW, ids[i], controls[i], 0, {0, 0}};
            SendMessageA(window, WM_HELP, 0, (LPARAM)&info);
        }
        SendMessageA(window, WM_CONTEXTMENU, (WPARAM)controls[0], MAKELPARAM(10, 10));
        Click(window, 1740);
        Click(window, IDCANCEL);
    }, 0);
    EXPECT_EQ(1, OpenSettingsWindow(main_));
    JoinDriver(&driver);
    ASSERT_TRUE(window) << "no settings window";
    const std::string compiled = ProgramFolderPath("VELAROLL.CHM");
    const std::string popups = compiled + "::/popups.txt";
    const ExpectedHelpCall expected[] = {
        {controls[0], HH_TP_HELP_WM_HELP, popups},
        {controls[1], HH_TP_HELP_WM_HELP, popups},
        {controls[0], HH_TP_HELP_CONTEXTMENU, popups},
        {window, HH_HELP_CONTEXT, compiled},
    };
    ASSERT_EQ(4u, g_helpCalls.size());
    ExpectHtmlHelpCalls(expected, 4);
    EXPECT_EQ(1700u, g_helpCalls[3].data) << "the settings window's topic";
    EXPECT_EQ(1722u, ContextOf(g_helpCalls[0].data, 1722));
    EXPECT_EQ(1100u, ContextOf(g_helpCalls[1].data, IDCANCEL));
    EXPECT_EQ(0u, ContextOf(g_helpCalls[0].data, 1004)) << "not the settings dialog's table";
    EXPECT_EQ(0, g_crossBitness->settingsDialogOpen) << "the window gave up its ownership";
}

// --- A configuration file that takes no writes ------------------------------

struct FailureSeen {
    std::string message;
    int settingsOpen;
    int keysetOpen;
    int wheelDownChecked, noWheelWindowChecked;
};
FailureSeen g_failure;

// Waits for the failure message, reads it and dismisses it.
void DismissFailure(HWND dialog, HWND keyset) {
    HWND box = WaitForDialog(kFailureCaption);
    if (!box) return;
    g_failure.message = StaticTexts(box);
    Click(box, IDOK);
    WaitUntilGone(box);
    g_failure.settingsOpen = IsWindowVisible(dialog);
    g_failure.keysetOpen = keyset && IsWindowVisible(keyset);
    g_failure.wheelDownChecked = IsDlgButtonChecked(dialog, 1010) == BST_CHECKED;
    g_failure.noWheelWindowChecked = IsDlgButtonChecked(dialog, 1011) == BST_CHECKED;
    if (keyset) {
        Click(keyset, IDCANCEL);
        WaitUntilGone(keyset);
    }
    Click(dialog, IDCANCEL);
}

TEST_F(SettingsDialog, FailedWritesAreReportedAndChangeNothing) {
    const struct {
        const char* what;
        Script script;
        int keyset;
    } cases[] = {
        {"line count", [](Session* s) {
             TypeInto(s->dialog, 1004, "4");
             PostClick(s->dialog, 1003);
             DismissFailure(s->dialog, 0);
         }, 0},
        {"exclusion", [](Session* s) {
             PostClick(s->dialog, 1002);
             DismissFailure(s->dialog, 0);
         }, 0},
        {"InWindow", [](Session* s) {
             PostClick(s->dialog, 1007);
             DismissFailure(s->dialog, 0);
         }, 0},
        {"WheelDown", [](Session* s) {
             PostClick(s->dialog, 1010);
             DismissFailure(s->dialog, 0);
         }, 0},
        {"NoWheelWindow", [](Session* s) {
             PostClick(s->dialog, 1011);
             DismissFailure(s->dialog, 0);
         }, 0},
        {"key settings", [](Session* s) {
             PostClick(s->dialog, 1009);
             HWND keyset = WaitForDialog(kKeySettingsCaption);
             if (!keyset) return;
             SelectKey(keyset, 0, L"A");
             PostClick(keyset, IDOK);
             DismissFailure(s->dialog, keyset);
         }, 1},
    };
    // A configuration file in a folder that does not exist: it reads as
    // empty and takes no writes.
    char missing[MAX_PATH];
    ProgramFolder(missing, sizeof missing);
    strcat(missing, "no such folder\\settings.ini");
    strcpy(g_shared.configPath, missing);
    LoadSettings();
    for (const auto& c : cases) {
        g_failure = FailureSeen{};
        g_crossBitness->wheelDown = 1;
        g_crossBitness->noWheelWindow = 0;
        LoadAppKeyBindings(kViewClass);
        g_appKeys.bindings[kEventNoUp] = 0x999;  // what a stale cache would still say
        Session s = Open(main_, c.script);
        ASSERT_TRUE(s.dialog) << c.what;
        EXPECT_NE(std::string::npos, g_failure.message.find(missing))
            << c.what << ": " << g_failure.message;
        EXPECT_NE(std::string::npos, g_failure.message.find("設定は保存されていません"))
            << c.what << ": " << g_failure.message;
        EXPECT_TRUE(g_failure.settingsOpen) << c.what << ": the dialog stays open";
        EXPECT_EQ(c.keyset, g_failure.keysetOpen) << c.what;
        EXPECT_TRUE(g_failure.wheelDownChecked) << c.what;
        EXPECT_FALSE(g_failure.noWheelWindowChecked) << c.what;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing)) << c.what;
        EXPECT_EQ(1, g_crossBitness->inWindow) << c.what;
        EXPECT_EQ(1, g_crossBitness->wheelDown) << c.what;
        EXPECT_EQ(0, g_crossBitness->noWheelWindow) << c.what;
        EXPECT_EQ(0, IsModuleExcluded()) << c.what;
        ClassRule rule;
        FindClassRule(kViewClass, &rule);
        EXPECT_EQ(3, rule.lineCount) << c.what;
        if (c.keyset) {
            LoadAppKeyBindings(kViewClass);
            EXPECT_EQ(0, g_appKeys.bindings[kEventNoUp]) << "some keys may have been written";
        }
    }
    strcpy(g_shared.configPath, g_config);
}

}  // namespace
