// The resident host: VELAHOST.EXE started with no program to try, from a
// folder laid out as the setup program installs it (the library, the host,
// the help files and the sample configuration). Its menu is driven by the
// commands it sends itself (WM_COMMAND to its window), not by clicks.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "import_patch.h"
#include "host_resource_ids.h"
#include "library_image.h"
#include "message_log.h"
#include "settings_chord.h"
#include "started_program.h"
#include "winhelp_window.h"

namespace {

const char kHostClass[] = "VelaHostWindow";
// The session mutex and the resident window's text.
const char kResidentName[] = "VelaHostResident";
const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const wchar_t kHostCaption[] = L"ヴェラロール";
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunValue[] = "VELAROLL";
const char kViewClass[] = "ResidentTestView";

std::string UserFolder() {
    char appData[MAX_PATH] = "";
    SHGetFolderPathA(0, CSIDL_APPDATA, 0, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\VELAROLL";
}

// 1 when the notification area holds the host window's icon: modifying an
// icon succeeds only for one that is there.
int IconShown(HWND host) {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = host;
    data.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &data);
}

void RemoveIcon(HWND host) {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = host;
    data.uID = 1;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

// The Run value's text, or "(none)" when there is none.
std::string RunValue() {
    HKEY key;
    std::string text = "(none)";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return text;
    char value[1024];
    DWORD size = sizeof value, type = 0;
    if (RegQueryValueExA(key, kRunValue, 0, &type, (BYTE*)value, &size) == ERROR_SUCCESS)
        text = type == REG_SZ ? std::string(value) : "(not a text)";
    RegCloseKey(key);
    return text;
}

void DeleteRunValue() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, kRunValue);
    RegCloseKey(key);
}

int MutexExists() {
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kResidentName);
    if (mutex) CloseHandle(mutex);
    return mutex != 0;
}

struct WindowsOf {
    DWORD process;
    const char* className;
    int visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    WindowsOf* of = (WindowsOf*)context;
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (lstrcmpiA(name, of->className) == 0 && (!of->process || process == of->process) &&
        (!of->visibleOnly || IsWindowVisible(window)))
        of->found.push_back(window);
    return TRUE;
}

// The top-level windows of a class (of one process, unless 0).
std::vector<HWND> TopWindows(const char* className, DWORD process, int visibleOnly) {
    WindowsOf of = {process, className, visibleOnly, {}};
    EnumWindows(CollectWindow, (LPARAM)&of);
    return of.found;
}

// Waits for a visible top-level window of the class in process (a guard
// of some seconds); 0 when none comes.
HWND WaitForWindowOf(const char* className, DWORD process) {
    for (int i = 0; i < 1000; ++i) {
        std::vector<HWND> found = TopWindows(className, process, 1);
        if (!found.empty()) return found[0];
        Sleep(10);
    }
    return 0;
}

// A user's file of one rule: two lines per notch in the test's view.
const char kTwoLinesRule[] = "[class]\r\nResidentTestView=2\r\n";

// Writes that rule into file, opened for writing, and closes it; 0 when
// file is 0.
int WriteRule(FILE* file) {
    if (!file) return 0;
    fputs(kTwoLinesRule, file);
    fclose(file);
    return 1;
}

// A new view, once a notch in it has scrolled the two lines of that rule.
HWND ViewScrolledByTheRule() {
    HWND view = MakeView(kViewClass, LogVerticalScrollProc);
    ClearMessageLog();
    TurnWheel(view);
    EXPECT_MESSAGES(LinesDown(&view, 2).rows, "two lines per notch from the user's own file");
    return view;
}

class ResidentHost : public testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        ProgramFolder(folder, sizeof folder);
        folder_ = std::string(folder) + "resident\\";
        hostPath_ = folder_ + "VELAHOST.EXE";
        output_ = std::string(folder) + "resident_host_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        // Wine starts its desktop process on demand from the first program
        // that needs it; started from here it does not inherit the host's
        // output file and keep it open.
        GetDesktopWindow();
        userConfig_ = UserFolder() + "\\VELAROLL.INI";
        DeleteFileA(userConfig_.c_str());
        DeleteRunValue();
        ASSERT_FALSE(MutexExists()) << "a resident host runs already";
    }
    void TearDown() override {
        if (host_.process.hProcess) {
            if (!hostWindow_) hostWindow_ = FindWindowA(kHostClass, kResidentName);
            PostMessageA(hostWindow_, WM_CLOSE, 0, 0);
            FinishStartedProgram(&host_, &said_);
        }
        DeleteRunValue();
    }

    void StartHost() {
        ASSERT_TRUE(StartProgram(hostPath_.c_str(), "", output_, &host_));
        ASSERT_TRUE(WaitForOutput(output_, "notification icon added")) << FileText(output_);
        hostWindow_ = FindWindowA(kHostClass, kResidentName);
        ASSERT_TRUE(hostWindow_) << "the resident host's window has the mutex's name";
    }
    // The host started, and a view of this program that knows nothing of
    // the wheel.
    HWND StartHostWithView() {
        StartHost();
        return MakeView(kViewClass, LogVerticalScrollProc);
    }
    // The menu's quit; the host's exit code, and what it said into said_.
    DWORD QuitHost() {
        PostMessageA(hostWindow_, WM_COMMAND, ID_QUIT, 0);
        DWORD code = FinishStartedProgram(&host_, &said_);
        host_.process.hProcess = 0;
        return code;
    }

public:  // for the second thread's scripts
    int HostRuns() { return WaitForSingleObject(host_.process.hProcess, 0) == WAIT_TIMEOUT; }
    std::string folder_, hostPath_, output_, userConfig_;
    StartedProgram host_ = {};
    std::string said_;
    HWND hostWindow_ = 0;
};

TEST_F(ResidentHost, FirstStartMakesTheUsersFileFromTheSampleAndShowsItsIcon) {
    StartHost();
    const std::string sample = FileText(folder_ + "VELAROLL.INI");
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(sample, FileText(userConfig_));
    const std::string said = FileText(output_);
    // Text-mode output: each line ends in CR LF.
    EXPECT_TRUE(Contains(said, ("velahost: configuration " + userConfig_ + "\r\n").c_str())) << said;
    EXPECT_TRUE(IconShown(hostWindow_));
    EXPECT_FALSE(IsWindowVisible(hostWindow_)) << "only the icon shows";
    EXPECT_TRUE(MutexExists());

    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_TRUE(Contains(said_, "velahost: EndVEdora: hook removed")) << said_;
    EXPECT_FALSE(IconShown(hostWindow_)) << "the icon leaves with the host";
    EXPECT_FALSE(MutexExists());
}

TEST_F(ResidentHost, AChangedFileIsKeptAndItsRulesScroll) {
    CreateDirectoryA(UserFolder().c_str(), 0);
    ASSERT_TRUE(WriteRule(fopen(userConfig_.c_str(), "wb")));

    StartHost();
    EXPECT_EQ(kTwoLinesRule, FileText(userConfig_));
    HWND view = ViewScrolledByTheRule();

    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_EQ(kTwoLinesRule, FileText(userConfig_));
    EXPECT_FALSE(Contains(said_, "made from the sample")) << said_;
    ClearMessageLog();
    TurnWheel(view);
    const ExpectedMessage nothing[] = {{0}};
    EXPECT_MESSAGES(nothing, "no scrolling once the host has ended");
    DestroyWindow(view);
}

// An administrator's default configuration file, named by the machine's
// policy with an environment variable in its path.
TEST_F(ResidentHost, AUserWithoutAFileGetsTheDefaultThePolicyNames) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string defaultConfig = std::string(temp) + "velaroll-default.ini";
    ASSERT_TRUE(WriteRule(fopen(defaultConfig.c_str(), "wb")));
    HKEY policy;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Policies\\VELAROLL", 0, 0, 0,
                                             KEY_SET_VALUE, 0, &policy, 0));
    const char named[] = "%TEMP%\\velaroll-default.ini";
    RegSetValueExA(policy, "DefaultConfig", 0, REG_EXPAND_SZ, (const BYTE*)named, sizeof named);
    RegCloseKey(policy);

    StartHost();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Policies\\VELAROLL");
    DeleteFileA(defaultConfig.c_str());
    EXPECT_EQ(kTwoLinesRule, FileText(userConfig_));
    HWND view = ViewScrolledByTheRule();
    DestroyWindow(view);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

DWORD WINAPI HoldTurnUntil(LPVOID release) {
    HANDLE turn = CreateMutexA(0, FALSE, "VELAROLL.DLL reload turn");
    WaitForSingleObject(turn, INFINITE);
    WaitForSingleObject((HANDLE)release, INFINITE);
    ReleaseMutex(turn);
    CloseHandle(turn);
    return 0;
}

TEST_F(ResidentHost, WhileAnotherProgramHoldsTheReloadTurnItSaysSoAndStartsOnceItIsFree) {
    HANDLE release = CreateEventA(0, TRUE, FALSE, 0);
    HANDLE holder = CreateThread(0, 0, HoldTurnUntil, release, 0, 0);
    for (int i = 0; i < 500 && !OpenMutexA(SYNCHRONIZE, FALSE, "VELAROLL.DLL reload turn"); ++i)
        Sleep(10);
    ASSERT_TRUE(StartProgram(hostPath_.c_str(), "", output_, &host_));
    HWND notice = WaitForWindowOf("#32770", host_.process.dwProcessId);
    EXPECT_TRUE(notice) << "a notice the user sees; " << FileText(output_);
    EXPECT_EQ("ヴェラロール", WindowText(notice));
    EXPECT_EQ("別のプログラムが「VELAROLL.DLL reload turn」を使っているため、ヴェラロールを開始"
              "できません。開始できるまで 1 秒ごとに再試行します。「キャンセル」でヴェラロールを"
              "終了します。",
              StaticTexts(notice));
    EXPECT_TRUE(WaitForOutput(output_, "another program holds the reload turn")) << FileText(output_);
    // Tried again at least once meanwhile, and still there.
    Sleep(1500);
    EXPECT_TRUE(HostRuns()) << FileText(output_);

    SetEvent(release);
    WaitForSingleObject(holder, INFINITE);
    ASSERT_TRUE(WaitForOutput(output_, "notification icon added")) << FileText(output_);
    hostWindow_ = FindWindowA(kHostClass, kResidentName);
    ASSERT_TRUE(hostWindow_);
    EXPECT_FALSE(notice && IsWindow(notice)) << "the notice goes once the host has started";
    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_TRUE(Contains(said_, "velahost: EndVEdora: hook removed")) << said_;
    CloseHandle(holder);
    CloseHandle(release);
}

TEST_F(ResidentHost, SecondStartShowsTheFirstHostsMenuAndEnds) {
    StartHost();
    std::string second;
    EXPECT_EQ(0u, RunProgram(hostPath_.c_str(), "", output_ + ".second", &second));
    EXPECT_TRUE(Contains(second, "velahost: a resident host runs already; showing its menu"))
        << second;
    EXPECT_FALSE(Contains(second, "hook installed")) << second;
    EXPECT_TRUE(HostRuns());
    EXPECT_EQ(1u, TopWindows(kHostClass, 0, 0).size());

    HWND menu = WaitForWindowOf("#32768", host_.process.dwProcessId);
    EXPECT_TRUE(menu) << "the first host shows its menu";
    PostMessageA(hostWindow_, WM_CANCELMODE, 0, 0);
    if (menu) EXPECT_TRUE(WaitUntilGone(menu) || !IsWindowVisible(menu));
    EXPECT_EQ(0u, QuitHost()) << said_;
}

TEST_F(ResidentHost, StartAtSignInWritesAndDeletesItsRunValue) {
    StartHost();
    ASSERT_EQ("(none)", RunValue());
    SendMessageA(hostWindow_, WM_COMMAND, ID_START_AT_SIGN_IN, 0);
    EXPECT_EQ("\"" + hostPath_ + "\"", RunValue());
    SendMessageA(hostWindow_, WM_COMMAND, ID_START_AT_SIGN_IN, 0);
    EXPECT_EQ("(none)", RunValue());
    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_TRUE(Contains(said_, "start at sign-in: on\r\nvelahost: start at sign-in: off")) << said_;
}

// The editor Wine associates with .INI files is its notepad.
TEST_F(ResidentHost, OpenConfigurationShowsTheUsersFileInTheEditor) {
    StartHost();
    PostMessageA(hostWindow_, WM_COMMAND, ID_OPEN_CONFIG, 0);
    HWND editor = WaitForWindowOf("Notepad", 0);
    ASSERT_TRUE(editor) << "no editor came up";
    // The editor names the file in its title once it has read it (a guard
    // of some seconds).
    std::string title;
    for (int i = 0; i < 500 && !Contains(title, "VELAROLL.INI"); ++i) {
        Sleep(10);
        title = WindowText(editor);
    }
    EXPECT_TRUE(Contains(title, "VELAROLL.INI")) << title;
    PostMessageA(editor, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntilGone(editor));
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// A window's text and its static children's texts, joined by newlines, as
// the wide calls read them.
std::wstring WideTexts(HWND window) {
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    std::wstring texts = text;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = L"";
        GetClassNameW(child, kind, 16);
        if (lstrcmpiW(kind, L"Static") || !GetWindowTextW(child, text, 1024)) continue;
        texts += L"\n";
        texts += text;
    }
    return texts;
}

// The version information: the product and each file beside the host with
// the version its resource gives (this folder holds no 64-bit library),
// then the user's file the library reads.
TEST_F(ResidentHost, VersionInformationShowsTheFilesVersionsAndTheConfigurationInUse) {
    StartHost();
    PostMessageA(hostWindow_, WM_COMMAND, ID_VERSION_INFO, 0);
    HWND box = WaitForWindowOf("#32770", host_.process.dwProcessId);
    ASSERT_TRUE(box) << "no version information came up";
    wchar_t config[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, userConfig_.c_str(), -1, config, MAX_PATH);
    EXPECT_EQ(std::wstring(L"ヴェラロールのバージョン情報\n"
                           L"ヴェラロール  1.0.0\r\n\r\n"
                           L"VELAROLL.DLL  1.0.0\r\n"
                           L"VELARO64.DLL  (見つかりません)\r\n"
                           L"VELAHOST.EXE  1.0.0\r\n\r\n"
                           L"使用中の設定ファイル:\r\n") + config,
              WideTexts(box));
    Click(box, IDOK);
    EXPECT_TRUE(WaitUntilGone(box));
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// Help contents through ShowHelp, as the settings dialogs ask for them. A
// copy of the host made to see Windows XP sends them to WinHelp, whose
// text winhlp32 shows and this test reads back.
TEST_F(ResidentHost, HelpContentsOpenTheHelpFile) {
    const std::string copy = folder_ + "HOSTXP.EXE";
    ASSERT_TRUE(CopyFileA(hostPath_.c_str(), copy.c_str(), FALSE));
    const char versionKey[] = "Software\\Wine\\AppDefaults\\HOSTXP.EXE";
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, versionKey, 0, 0, 0, KEY_SET_VALUE,
                                             0, &key, 0));
    RegSetValueExA(key, "Version", 0, REG_SZ, (const BYTE*)"winxp", 6);
    RegCloseKey(key);
    hostPath_ = copy;

    StartHost();
    PostMessageA(hostWindow_, WM_COMMAND, ID_HELP_CONTENTS, 0);
    const wchar_t phrase[] = L"ホイールに対応していないプログラムでも";
    std::wstring text = WaitForWinHelpText(phrase);
    EXPECT_NE(std::wstring::npos, text.find(phrase)) << "winhlp32 shows " << text.size()
                                                      << " characters";
    HWND viewer = FindWindowW(L"MS_WINHELP", 0);
    if (viewer) PostMessageA(viewer, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, QuitHost()) << said_;
    RegDeleteKeyA(HKEY_CURRENT_USER, versionKey);
    DeleteFileA(copy.c_str());
}

TEST_F(ResidentHost, ANewTaskbarGetsTheIconAgain) {
    StartHost();
    RemoveIcon(hostWindow_);  // what a taskbar that restarts has lost
    ASSERT_FALSE(IconShown(hostWindow_));
    SendMessageA(hostWindow_, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconShown(hostWindow_));
    EXPECT_EQ(0u, QuitHost()) << said_;
}

TEST_F(ResidentHost, SignOutWithoutADialogEndsTheSystem) {
    StartHost();
    EXPECT_EQ(TRUE, SendMessageA(hostWindow_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    SendMessageA(hostWindow_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(WaitForOutput(output_, "velahost: EndVEdora: hook removed")) << FileText(output_);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// Opens the settings dialog with the chord over view and runs script(seen)
// on a driver thread while it is open; *dialog receives the dialog, 0 when
// none came, and then script does not run. The script closes the dialog.
struct ChordScript {
    void (*script)(void*);
    void* seen;
    HWND* dialog;
};
void WithChordDialog(HWND view, HWND* dialog, void (*script)(void*), void* seen) {
    ChordScript job = {script, seen, dialog};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        ChordScript* j = (ChordScript*)p;
        *j->dialog = WaitForDialog(kSettingsCaption);
        ReleaseChord();
        if (*j->dialog) j->script(j->seen);
    }, &job);
    HoldChord();
    PumpMessages();
    TurnWheel(view);
    JoinDriver(&driver);
    ReleaseChord();
}

// What the second thread saw while the settings dialog was open.
struct RefusalsSeen {
    ResidentHost* test;
    HWND dialog;
    HWND box;
    std::string boxText;
    int runsAfterBox;
    LRESULT sessionAnswer;
    int holdSaid;
    int runsAfterSession;
};

TEST_F(ResidentHost, WithASettingsDialogOpenQuitAndSignOutAreRefused) {
    HWND view = StartHostWithView();
    RefusalsSeen seen = {this};
    WithChordDialog(view, &seen.dialog, [](void* p) {
        RefusalsSeen* s = (RefusalsSeen*)p;
        PostMessageA(s->test->hostWindow_, WM_COMMAND, ID_QUIT, 0);
        s->box = WaitForDialog(kHostCaption);
        if (s->box) {
            s->boxText = StaticTexts(s->box);
            Click(s->box, IDOK);
            WaitUntilGone(s->box);
        }
        s->runsAfterBox = s->test->HostRuns();
        DWORD_PTR answer = 1;
        SendMessageTimeoutA(s->test->hostWindow_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                            SMTO_NORMAL, 10000, &answer);
        s->sessionAnswer = (LRESULT)answer;
        SendMessageTimeoutA(s->test->hostWindow_, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF,
                            SMTO_NORMAL, 10000, 0);
        s->holdSaid = WaitForOutput(s->test->output_, "holding the end of the session");
        s->runsAfterSession = s->test->HostRuns();
        Click(s->dialog, IDCANCEL);
    }, &seen);
    ASSERT_TRUE(seen.dialog) << "the chord opened no dialog";
    EXPECT_TRUE(seen.box) << "no message box said why the host stays";
    EXPECT_EQ("設定ダイアログが開いているため終了できません。ダイアログを閉じてから、もう一度終了してください。",
              seen.boxText);
    EXPECT_TRUE(seen.runsAfterBox);
    EXPECT_EQ(FALSE, seen.sessionAnswer);
    EXPECT_TRUE(seen.holdSaid) << FileText(output_);
    EXPECT_TRUE(seen.runsAfterSession);

    // Once the dialog is closed, quit ends the host.
    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_TRUE(Contains(said_, "velahost: QueryEnd answered 0: a settings dialog is open; staying"))
        << said_;
    EXPECT_TRUE(Contains(said_, "velahost: EndVEdora: hook removed")) << said_;
    DestroyWindow(view);
}

// The settings window of the menu's first item. The test program is the
// other process whose notches show what the window saved.
const wchar_t kWindowCaption[] = L"ヴェラロールの設定";
const wchar_t kKeySettingsCaption[] = L"ヴェラロール  キー設定";
const char kWindowViewClass[] = "SettingsWindowTestView";
// This program's name as [exe] and [key] list it.
const char kTestModule[] = "RESIDENT_HOST_TESTS.EXE";
enum {
    kInWindowBox = 1701,
    kWheelDownBox = 1702,
    kNoMarkerBox = 1703,
    kDoubleScrollBox = 1704,
    kExeList = 1710,
    kRunningPrograms = 1711,
    kAddRunning = 1712,
    kBrowseExe = 1713,
    kRemoveExe = 1714,
    kClassList = 1720,
    kClassName = 1721,
    kClassTarget = 1722,
    kClassLines = 1723,
    kSetClass = 1724,
    kRemoveClass = 1725,
    kKeyList = 1730,
    kChangeKeys = 1731,
    kRemoveKey = 1732,
    kAllKeys = 1733,
    kKeyScopeText = 1400,
    kSecondRowCtrlBox = 1511,
    kAltUpRowCtrlBox = 1561,
};

// Whether Ctrl was down when the view got its Page Down, and the keys it got.
int g_ctrlAtPageDown = 0;

// A view that logs its scroll messages and the keys it is sent.
LRESULT CALLBACK KeyAndScrollViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        if (wParam == VK_NEXT) g_ctrlAtPageDown = GetKeyState(VK_CONTROL) < 0;
        LogMessage(hwnd, message, wParam, 0);
    }
    return LogVerticalScrollProc(hwnd, message, wParam, lParam);
}

// The rows of a list box of the window, as the wide calls read them.
std::vector<std::wstring> ListRows(HWND window, int id) {
    std::vector<std::wstring> rows;
    HWND list = GetDlgItem(window, id);
    int count = (int)SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t row[1024] = L"";
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 1024) SendMessageW(list, LB_GETTEXT, i, (LPARAM)row);
        rows.push_back(row);
    }
    return rows;
}

std::string Narrowed(const std::wstring& text) {
    char out[2048] = "";
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out, 0, 0);
    return out;
}

std::wstring WideControlText(HWND window, int id) {
    wchar_t text[1024] = L"";
    GetDlgItemTextW(window, id, text, 1024);
    return text;
}

// Selects a row as a click does: the list tells the window.
void SelectRow(HWND window, int id, int row) {
    HWND list = GetDlgItem(window, id);
    SendMessageW(list, LB_SETCURSEL, row, 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)list);
}

// Waits (a guard of some seconds) until the view has been sent key vk.
int WaitForKey(WPARAM vk) {
    for (int i = 0; i < 300; ++i) {
        PumpMessages();
        for (int k = 0; k < MessageLogCount(); ++k)
            if (MessageLogEntry(k)->message == WM_KEYDOWN && MessageLogEntry(k)->wParam == vk)
                return 1;
        Sleep(10);
    }
    return 0;
}

int KeysLogged() {
    int keys = 0;
    for (int k = 0; k < MessageLogCount(); ++k) keys += MessageLogEntry(k)->message == WM_KEYDOWN;
    return keys;
}

class ResidentSettingsWindow : public ResidentHost {
protected:
    // The user's file as the host will find it at its start.
    void WriteUserFile(const char* text) {
        CreateDirectoryA(UserFolder().c_str(), 0);
        FILE* file = fopen(userConfig_.c_str(), "wb");
        ASSERT_TRUE(file);
        fputs(text, file);
        fclose(file);
    }
    std::string Value(const char* section, const char* key) {
        char value[256] = "";
        GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, userConfig_.c_str());
        return value;
    }
    HWND OpenWindow() {
        PostMessageA(hostWindow_, WM_COMMAND, ID_SETTINGS_WINDOW, 0);
        HWND window = WaitForDialog(kWindowCaption);
        EXPECT_TRUE(window) << "the menu's first item opened no settings window";
        return window;
    }
    void CloseWindow(HWND window) {
        Click(window, IDCANCEL);
        EXPECT_TRUE(WaitUntilGone(window));
    }
    // A notch in the view, in the foreground again, where a bound key goes.
    void Notch(HWND view) {
        SetForegroundWindow(view);
        WaitForForeground(view);
        ClearMessageLog();
        TurnWheel(view);
    }
};

TEST_F(ResidentSettingsWindow, SwitchesShowTheirStateAndAClickSavesItForEveryProcess) {
    WriteUserFile("[mode]\r\nInWindow=1\r\nWheelDown=0\r\nNoWheelWindow=1\r\nDoubleScroll=0\r\n");
    StartHost();
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom((folder_ + "VELAROLL.DLL").c_str(), &lib));
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    const struct {
        int id;
        const char* key;
        int shown;
        int32_t CrossBitnessState::*field;
    } boxes[] = {
        {kInWindowBox, "InWindow", 1, &CrossBitnessState::inWindow},
        {kWheelDownBox, "WheelDown", 0, &CrossBitnessState::wheelDown},
        {kNoMarkerBox, "NoWheelWindow", 1, &CrossBitnessState::noWheelWindow},
        {kDoubleScrollBox, "DoubleScroll", 0, &CrossBitnessState::doubleScroll},
    };
    for (const auto& box : boxes) {
        EXPECT_EQ(box.shown ? BST_CHECKED : BST_UNCHECKED, (int)IsDlgButtonChecked(window, box.id))
            << box.key;
        Click(window, box.id);
        EXPECT_EQ(box.shown ? BST_UNCHECKED : BST_CHECKED, (int)IsDlgButtonChecked(window, box.id))
            << box.key;
        EXPECT_EQ(box.shown ? "0" : "1", Value("mode", box.key)) << box.key;
        EXPECT_EQ(!box.shown, lib.crossBitness->*box.field) << box.key << " in the shared state";
    }
    CloseWindow(window);
    UnloadVelaroll(&lib);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// Policy values under HKCU\Software\Policies\VELAROLL for one test.
struct UserPolicy {
    explicit UserPolicy(const char* name, DWORD value) {
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Policies\\VELAROLL", 0, 0, 0,
                            KEY_SET_VALUE, 0, &key, 0) == ERROR_SUCCESS) {
            RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
            RegCloseKey(key);
        }
    }
    ~UserPolicy() { RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Policies\\VELAROLL"); }
};

TEST_F(ResidentSettingsWindow, ASwitchAPolicyForcesShowsItsForcedValueAndTakesNoClick) {
    WriteUserFile("[mode]\r\nInWindow=1\r\nWheelDown=1\r\n");
    UserPolicy forced("InWindow", 0);
    StartHost();
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(BST_UNCHECKED, (int)IsDlgButtonChecked(window, kInWindowBox)) << "the forced value";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, kInWindowBox)));
    for (int id : {kWheelDownBox, kNoMarkerBox, kDoubleScrollBox})
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, id))) << id;
    CloseWindow(window);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

TEST_F(ResidentHost, APolicyThatForbidsThePauseKeepsEveryProgramGoing) {
    UserPolicy forbidden("NoPause", 1);
    CreateDirectoryA(UserFolder().c_str(), 0);
    ASSERT_TRUE(WriteRule(fopen(userConfig_.c_str(), "wb")));
    StartHost();
    SendMessageA(hostWindow_, WM_COMMAND, ID_PAUSE, 0);
    EXPECT_TRUE(WaitForOutput(output_, "velahost: pause not allowed by policy")) << FileText(output_);
    HWND view = ViewScrolledByTheRule();
    DestroyWindow(view);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

TEST_F(ResidentSettingsWindow, ExcludedProgramsAreAddedFromTheRunningOnesOrAFileAndRemoved) {
    WriteUserFile("[exe]\r\nTARO.EXE=\r\n");
    StartHost();
    HWND view = MakeView(kWindowViewClass, KeyAndScrollViewProc);
    Notch(view);
    ASSERT_LT(0, MessageLogCount()) << "the view scrolls before it is excluded";
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(std::vector<std::wstring>{L"TARO.EXE"}, ListRows(window, kExeList));

    // Picked from the running programs, this one.
    ASSERT_NE(CB_ERR, SendDlgItemMessageW(window, kRunningPrograms, CB_SELECTSTRING, (WPARAM)-1,
                                          (LPARAM)L"resident_host_tests.exe"));
    Click(window, kAddRunning);
    EXPECT_EQ("", Value("exe", kTestModule));
    EXPECT_EQ((std::vector<std::wstring>{L"RESIDENT_HOST_TESTS.EXE", L"TARO.EXE"}),
              ListRows(window, kExeList));
    Notch(view);
    EXPECT_EQ(0, MessageLogCount()) << "an excluded program's view does not scroll";

    // Removed again.
    SelectRow(window, kExeList, 0);
    Click(window, kRemoveExe);
    EXPECT_EQ("(none)", Value("exe", kTestModule));
    EXPECT_EQ(std::vector<std::wstring>{L"TARO.EXE"}, ListRows(window, kExeList));
    Notch(view);
    EXPECT_LT(0, MessageLogCount()) << "the view scrolls again";

    // Picked as a file.
    PostClick(window, kBrowseExe);
    HWND files = WaitForDialog(L"除外するプログラム");
    ASSERT_TRUE(files) << "no file dialog";
    // The file name field of the file dialog.
    SetDlgItemTextW(files, 0x47c, L"C:\\windows\\notepad.exe");
    PostClick(files, IDOK);
    EXPECT_TRUE(WaitUntilGone(files));
    // The window writes once the file dialog has returned in the host, a
    // moment after the dialog has gone (a guard of some seconds).
    for (int i = 0; i < 500 && Value("exe", "NOTEPAD.EXE") != ""; ++i) Sleep(10);
    EXPECT_EQ("", Value("exe", "NOTEPAD.EXE"));
    EXPECT_EQ((std::vector<std::wstring>{L"NOTEPAD.EXE", L"TARO.EXE"}), ListRows(window, kExeList));
    CloseWindow(window);
    DestroyWindow(view);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

TEST_F(ResidentSettingsWindow, ClassRulesAreAddedByNameOrTargetChangedAndRemoved) {
    WriteUserFile("[class]\r\nEdit=0\r\n");
    StartHost();
    HWND view = MakeView(kWindowViewClass, KeyAndScrollViewProc);
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(std::vector<std::wstring>{L"Edit\t0"}, ListRows(window, kClassList));

    // The target tool dragged onto the view takes its class.
    SetWindowPos(view, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT tool, target;
    GetWindowRect(GetDlgItem(window, kClassTarget), &tool);
    GetWindowRect(view, &target);
    POINT press = {(tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2};
    POINT release = {(target.left + target.right) / 2, (target.top + target.bottom) / 2};
    ScreenToClient(window, &press);
    ScreenToClient(window, &release);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM((short)release.x, (short)release.y));
    EXPECT_EQ(L"SettingsWindowTestView", WideControlText(window, kClassName));

    TypeInto(window, kClassLines, "5");
    Click(window, kSetClass);
    EXPECT_EQ("5", Value("class", kWindowViewClass));
    EXPECT_EQ((std::vector<std::wstring>{L"Edit\t0", L"SettingsWindowTestView\t5"}),
              ListRows(window, kClassList));
    Notch(view);
    EXPECT_MESSAGES(LinesDown(&view, 5).rows, "the new rule's five lines in another process");

    // A selected rule fills the fields; a new count changes it.
    SetDlgItemTextW(window, kClassName, L"");
    SelectRow(window, kClassList, 1);
    EXPECT_EQ(L"SettingsWindowTestView", WideControlText(window, kClassName));
    EXPECT_EQ(L"5", WideControlText(window, kClassLines));
    TypeInto(window, kClassLines, "1");
    Click(window, kSetClass);
    EXPECT_EQ("1", Value("class", kWindowViewClass));
    Notch(view);
    EXPECT_MESSAGES(LinesDown(&view, 1).rows, "the changed count");

    // A class name typed in.
    SetDlgItemTextW(window, kClassName, L"Afx*");
    TypeInto(window, kClassLines, "7");
    Click(window, kSetClass);
    EXPECT_EQ("7", Value("class", "Afx*"));

    // A Japanese name goes into the file in the code page's form and comes
    // back whole; a name the code page cannot write is refused.
    SetDlgItemTextW(window, kClassName, L"表示枠");
    TypeInto(window, kClassLines, "2");
    Click(window, kSetClass);
    wchar_t config[MAX_PATH] = L"", stored[16] = L"";
    MultiByteToWideChar(CP_ACP, 0, userConfig_.c_str(), -1, config, MAX_PATH);
    GetPrivateProfileStringW(L"class", L"表示枠", L"(none)", stored, 16, config);
    EXPECT_STREQ(L"2", stored);
    std::vector<std::wstring> withJapanese = ListRows(window, kClassList);
    EXPECT_NE(withJapanese.end(), std::find(withJapanese.begin(), withJapanese.end(), L"表示枠\t2"));
    SetDlgItemTextW(window, kClassName, L"\u0100View");
    Click(window, kSetClass);
    EXPECT_EQ(withJapanese, ListRows(window, kClassList)) << "nothing written for it";
    SelectRow(window, kClassList, (int)(std::find(withJapanese.begin(), withJapanese.end(),
                                                  L"表示枠\t2") - withJapanese.begin()));
    Click(window, kRemoveClass);

    // Removed, the view's class is back to the standard behaviour.
    SelectRow(window, kClassList, 2);
    ASSERT_EQ(L"SettingsWindowTestView\t1", ListRows(window, kClassList)[2]);
    Click(window, kRemoveClass);
    EXPECT_EQ("(none)", Value("class", kWindowViewClass));
    EXPECT_EQ((std::vector<std::wstring>{L"Afx*\t7", L"Edit\t0"}), ListRows(window, kClassList));
    CloseWindow(window);
    DestroyWindow(view);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

TEST_F(ResidentSettingsWindow, KeyBindingsAreListedChangedInTheKeySettingsDialogAndRemoved) {
    WriteUserFile("[allkey]\r\nALTUP=126\r\n"
                  "[key]\r\nRESIDENT_HOST_TESTS.EXE_SettingsWindowTestView_NODOWN=22\r\n");
    StartHost();
    HWND view = MakeView(kWindowViewClass, KeyAndScrollViewProc);
    Notch(view);
    EXPECT_TRUE(WaitForKey(VK_NEXT)) << "the binding sends Page Down before any change";
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    std::vector<std::wstring> rows = ListRows(window, kKeyList);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(L"すべてのウィンドウ\tAlt + 上回転\tShift + ↑", rows[0]);
    const std::wstring programRow = L"RESIDENT_HOST_TESTS.EXE / SettingsWindowTestView\t下回転\t";
    EXPECT_EQ(programRow, rows[1].substr(0, programRow.size())) << Narrowed(rows[1]);
    EXPECT_GT(rows[1].size(), programRow.size()) << "the key has a name";

    // Changed through the key settings dialog of that program and class.
    SelectRow(window, kKeyList, 1);
    PostClick(window, kChangeKeys);
    HWND keys = WaitForDialog(kKeySettingsCaption);
    ASSERT_TRUE(keys) << "no key settings dialog";
    const std::string scope = ControlText(keys, kKeyScopeText);
    EXPECT_TRUE(Contains(scope, "RESIDENT_HOST_TESTS.EXE")) << scope;
    EXPECT_TRUE(Contains(scope, "SettingsWindowTestView")) << scope;
    Click(keys, kSecondRowCtrlBox);
    Click(keys, IDOK);
    EXPECT_TRUE(WaitUntilGone(keys));
    EXPECT_EQ("222", Value("key", "RESIDENT_HOST_TESTS.EXE_SettingsWindowTestView_NODOWN"));
    rows = ListRows(window, kKeyList);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(programRow + L"Ctrl + ", rows[1].substr(0, programRow.size() + 7)) << Narrowed(rows[1]);
    g_ctrlAtPageDown = 0;
    Notch(view);
    EXPECT_TRUE(WaitForKey(VK_NEXT));
    EXPECT_TRUE(g_ctrlAtPageDown) << "Page Down comes with Ctrl held";

    // The row of all windows, through the dialog of that scope; the
    // window's own button opens the same.
    SelectRow(window, kKeyList, 0);
    PostClick(window, kChangeKeys);
    keys = WaitForDialog(kKeySettingsCaption);
    ASSERT_TRUE(keys) << "no key settings dialog for all windows";
    EXPECT_EQ("この設定は全ウィンドウに対して適用されます", ControlText(keys, kKeyScopeText));
    Click(keys, kAltUpRowCtrlBox);
    Click(keys, IDOK);
    EXPECT_TRUE(WaitUntilGone(keys));
    EXPECT_EQ("326", Value("allkey", "ALTUP"));
    EXPECT_EQ(L"すべてのウィンドウ\tAlt + 上回転\tShift + Ctrl + ↑", ListRows(window, kKeyList)[0]);
    PostClick(window, kAllKeys);
    keys = WaitForDialog(kKeySettingsCaption);
    ASSERT_TRUE(keys);
    EXPECT_EQ("この設定は全ウィンドウに対して適用されます", ControlText(keys, kKeyScopeText));
    Click(keys, IDCANCEL);
    EXPECT_TRUE(WaitUntilGone(keys));
    EXPECT_EQ("326", Value("allkey", "ALTUP"));

    // Removed, the notch scrolls.
    SelectRow(window, kKeyList, 1);
    Click(window, kRemoveKey);
    EXPECT_EQ("(none)", Value("key", "RESIDENT_HOST_TESTS.EXE_SettingsWindowTestView_NODOWN"));
    EXPECT_EQ("326", Value("allkey", "ALTUP"));
    Notch(view);
    EXPECT_EQ(0, KeysLogged());
    EXPECT_LT(0, MessageLogCount()) << "the view scrolls";
    SelectRow(window, kKeyList, 0);
    Click(window, kRemoveKey);
    EXPECT_EQ("(none)", Value("allkey", "ALTUP"));
    EXPECT_TRUE(ListRows(window, kKeyList).empty());
    CloseWindow(window);
    DestroyWindow(view);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// A file that takes no writes (its folder gone for a while): each change is
// reported as the chord dialogs report it, and the window goes on showing
// what the file held.
TEST_F(ResidentSettingsWindow, FailedWritesAreReportedAndTheWindowShowsTheFileAsItIs) {
    WriteUserFile("[exe]\r\nTARO.EXE=\r\n[class]\r\nEdit=0\r\n[mode]\r\nWheelDown=1\r\n");
    StartHost();
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    const std::string away = UserFolder() + ".away";
    ASSERT_TRUE(MoveFileA(UserFolder().c_str(), away.c_str()));
    const struct {
        const char* what;
        void (*change)(HWND window);
    } cases[] = {
        {"switch", [](HWND w) { PostClick(w, kWheelDownBox); }},
        {"exclusion", [](HWND w) {
             SelectRow(w, kExeList, 0);
             PostClick(w, kRemoveExe);
         }},
        {"class rule", [](HWND w) {
             SetDlgItemTextW(w, kClassName, L"Edit");
             SetDlgItemTextW(w, kClassLines, L"4");
             PostClick(w, kSetClass);
         }},
    };
    for (const auto& c : cases) {
        c.change(window);
        HWND box = WaitForDialog(kHostCaption);
        if (!box) {
            ADD_FAILURE() << c.what << ": nothing said";
            continue;
        }
        EXPECT_EQ("設定ファイル " + userConfig_ + " に書き込めませんでした。\n設定は保存されていません。",
                  StaticTexts(box))
            << c.what;
        Click(box, IDOK);
        EXPECT_TRUE(WaitUntilGone(box));
    }
    EXPECT_EQ(BST_CHECKED, (int)IsDlgButtonChecked(window, kWheelDownBox));
    EXPECT_EQ(std::vector<std::wstring>{L"TARO.EXE"}, ListRows(window, kExeList));
    EXPECT_EQ(std::vector<std::wstring>{L"Edit\t0"}, ListRows(window, kClassList));
    ASSERT_TRUE(MoveFileA(away.c_str(), UserFolder().c_str()));
    EXPECT_EQ("1", Value("mode", "WheelDown"));
    EXPECT_EQ("", Value("exe", "TARO.EXE"));
    EXPECT_EQ("0", Value("class", "Edit"));
    CloseWindow(window);
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// The icon's messages, as the shell sends them to the host window.
const UINT kIconCallback = WM_APP + 2;

void ClickIcon(HWND host, UINT down, UINT up) {
    PostMessageA(host, kIconCallback, 1, down);
    PostMessageA(host, kIconCallback, 1, up);
}

// A visible menu of the host's.
HWND HostMenu(DWORD host) {
    std::vector<HWND> menus = TopWindows("#32768", host, 1);
    return menus.empty() ? 0 : menus[0];
}

// A double-click on the icon opens the window and no menu; a single left
// click shows the menu once it is no double-click.
TEST_F(ResidentSettingsWindow, TheIconsDoubleClickOpensTheWindowAndASingleClickTheMenu) {
    StartHost();
    ClickIcon(hostWindow_, WM_LBUTTONDOWN, WM_LBUTTONUP);
    ClickIcon(hostWindow_, WM_LBUTTONDBLCLK, WM_LBUTTONUP);
    HWND window = WaitForDialog(kWindowCaption);
    ASSERT_TRUE(window) << "the double-click opened no settings window";
    // Past the double-click time, the first click has shown no menu either.
    Sleep(GetDoubleClickTime() + 200);
    EXPECT_FALSE(HostMenu(host_.process.dwProcessId)) << "a menu over the settings window";
    CloseWindow(window);

    ClickIcon(hostWindow_, WM_LBUTTONDOWN, WM_LBUTTONUP);
    HWND menu = WaitForWindowOf("#32768", host_.process.dwProcessId);
    EXPECT_TRUE(menu) << "a single click shows the menu";
    PostMessageA(hostWindow_, WM_CANCELMODE, 0, 0);
    if (menu) EXPECT_TRUE(WaitUntilGone(menu) || !IsWindowVisible(menu));
    EXPECT_EQ(0u, QuitHost()) << said_;
}

std::vector<UINT> g_windowBeeps;
BOOL WINAPI RecordWindowBeep(UINT type) {
    g_windowBeeps.push_back(type);
    return TRUE;
}

// With the window open, the chord in another program beeps and brings the
// window forward; no chord dialog opens. The host may not end meanwhile.
TEST_F(ResidentSettingsWindow, WhileTheWindowIsOpenTheChordBringsItForward) {
    HWND view = StartHostWithView();
    HWND window = OpenWindow();
    ASSERT_TRUE(window);
    // The library the hook brought into this program is the host's.
    PumpMessages();
    HMODULE hooked = GetModuleHandleA((folder_ + "VELAROLL.DLL").c_str());
    ASSERT_TRUE(hooked);
    ASSERT_TRUE(PatchImport(hooked, "user32.dll", "MessageBeep", (void*)RecordWindowBeep));
    SetForegroundWindow(view);
    HoldChord();
    PumpMessages();
    TurnWheel(view);
    ReleaseChord();
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{0xFFFFFFFF}, g_windowBeeps);
    EXPECT_EQ(window, WaitForForeground(window)) << "the open window comes forward";
    EXPECT_FALSE(FindWindowW(L"#32770", kSettingsCaption)) << "no chord dialog";

    PostMessageA(hostWindow_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForOutput(output_, "QueryEnd answered 0")) << FileText(output_);
    EXPECT_TRUE(HostRuns());
    CloseWindow(window);
    DWORD code = FinishStartedProgram(&host_, &said_);
    host_.process.hProcess = 0;
    EXPECT_EQ(0u, code) << said_;
    DestroyWindow(view);
}

// What the driver saw while the chord dialog was open.
struct WindowRefusal {
    ResidentSettingsWindow* test;
    HWND dialog;
    int answered;
    HWND windowWhileOpen;
    HWND foreground;
};

// With a chord dialog open, the menu's item opens no second window and
// brings the dialog forward.
TEST_F(ResidentSettingsWindow, WhileAChordDialogIsOpenTheMenuItemBringsItForward) {
    HWND view = StartHostWithView();
    WindowRefusal seen = {this};
    WithChordDialog(view, &seen.dialog, [](void* p) {
        WindowRefusal* s = (WindowRefusal*)p;
        // Refused, the command returns at once; a window opened would keep
        // it from returning.
        DWORD_PTR result = 0;
        s->answered = SendMessageTimeoutA(s->test->hostWindow_, WM_COMMAND, ID_SETTINGS_WINDOW, 0,
                                          SMTO_NORMAL, 10000, &result) != 0;
        s->windowWhileOpen = FindWindowW(L"#32770", kWindowCaption);
        s->foreground = WaitForForeground(s->dialog);
        Click(s->dialog, IDCANCEL);
    }, &seen);
    ASSERT_TRUE(seen.dialog) << "the chord opened no dialog";
    EXPECT_TRUE(seen.answered);
    EXPECT_FALSE(seen.windowWhileOpen) << "no settings window beside the dialog";
    EXPECT_EQ(seen.dialog, seen.foreground);
    if (seen.windowWhileOpen) PostMessageW(seen.windowWhileOpen, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0u, QuitHost()) << said_;
    DestroyWindow(view);
}

// What the user saw of a message box of the host's: its text, and whether
// the host ran on once the box was closed.
struct HostNotice {
    std::string text;
    int runsAfterOk;
};

// Waits for a message box of the resident host started into host, reads it
// and presses OK on it.
HostNotice AnswerNotice(StartedProgram* host) {
    HostNotice notice = {};
    HWND box = WaitForWindowOf("#32770", host->process.dwProcessId);
    if (!box) return notice;
    notice.text = StaticTexts(box);
    Click(box, IDOK);
    WaitUntilGone(box);
    // A host that ends after its box does so at once.
    notice.runsAfterOk = WaitForSingleObject(host->process.hProcess, 500) == WAIT_TIMEOUT;
    return notice;
}

// Where the first copy of the sample cannot be made, the user is told and
// the host runs on its defaults.
TEST_F(ResidentHost, AFirstCopyThatFailsIsToldAndTheHostRunsOnItsDefaults) {
    const std::string noSample = folder_.substr(0, folder_.size() - 1) + "-nosample\\";
    const std::string userFolder = UserFolder();
    struct Case {
        const char* what;
        std::string hostPath;
        int fileForFolder;  // a file where the user's folder should be
    } cases[] = {
        {"no sample beside the host", noSample + "VELAHOST.EXE", 0},
        {"a file where the user's folder should be", hostPath_, 1},
    };
    CreateDirectoryA(noSample.c_str(), 0);
    ASSERT_TRUE(CopyFileA(hostPath_.c_str(), cases[0].hostPath.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((folder_ + "VELAROLL.DLL").c_str(), (noSample + "VELAROLL.DLL").c_str(), FALSE));
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fileForFolder) {
            RemoveDirectoryA(userFolder.c_str());
            FILE* file = fopen(userFolder.c_str(), "wb");
            ASSERT_TRUE(file);
            fclose(file);
        }
        ASSERT_TRUE(StartProgram(c.hostPath.c_str(), "", output_, &host_));
        HostNotice notice = AnswerNotice(&host_);
        EXPECT_EQ(0u, notice.text.find("設定ファイルを作れませんでした。既定の設定で動きますが、設定は保存されません。"))
            << "the box says " << notice.text << "; " << FileText(output_);
        EXPECT_TRUE(Contains(notice.text, userConfig_.c_str())) << notice.text;
        EXPECT_TRUE(notice.runsAfterOk);
        EXPECT_TRUE(WaitForOutput(output_, "notification icon added")) << FileText(output_);
        hostWindow_ = FindWindowA(kHostClass, kResidentName);
        EXPECT_TRUE(hostWindow_ && IconShown(hostWindow_));
        EXPECT_EQ(0u, QuitHost()) << said_;
        EXPECT_TRUE(Contains(said_, ("velahost: cannot make the user's configuration file " + userConfig_).c_str()))
            << said_;
        EXPECT_FALSE(Contains(said_, "made from the sample")) << said_;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(userConfig_.c_str()));
        if (c.fileForFolder) DeleteFileA(userFolder.c_str());
    }
    DeleteFileA(cases[0].hostPath.c_str());
    DeleteFileA((noSample + "VELAROLL.DLL").c_str());
    RemoveDirectoryA(noSample.c_str());
}

const wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// A user whose name is in Cyrillic with an emoji: no character of it has a
// place in code page 932.
const wchar_t kWideProfile[] = L"C:\\users\\Тест😀";
const wchar_t kWideAppData[] = L"C:\\users\\Тест😀\\AppData\\Roaming";

std::string Utf8(const std::wstring& text) {
    char bytes[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes, 0, 0);
    return bytes;
}

// The path after "velahost: configuration " in what the host said.
std::string ConfigurationSaid(const std::string& said) {
    const std::string mark = "velahost: configuration ";
    size_t at = said.find(mark);
    if (at == std::string::npos) return "";
    at += mark.size();
    return said.substr(at, said.find("\r\n", at) - at);
}

// The resident host of a user whose application data folder has a name
// outside the ANSI code page. The shell's folder value points at such a
// folder while the test runs and is put back after it. Wine stores such
// names, and gives them short forms, only where the Linux side has a real
// ja_JP.UTF-8 locale: the build makes one, and the test of the folder that
// can be named runs with it (LOCPATH), the other with none.
class ResidentHostOfAWideUserFolder : public ResidentHost {
protected:
    void SetUp() override {
        ResidentHost::SetUp();
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0,
                                               KEY_QUERY_VALUE | KEY_SET_VALUE, &key));
        savedSize_ = sizeof savedValue_;
        saved_ = RegQueryValueExW(key, L"AppData", 0, &savedType_, (BYTE*)savedValue_, &savedSize_) ==
                 ERROR_SUCCESS;
        RegSetValueExW(key, L"AppData", 0, REG_SZ, (const BYTE*)kWideAppData, sizeof kWideAppData);
        RegCloseKey(key);
        folder_w_ = std::wstring(kWideAppData) + L"\\VELAROLL";
        file_w_ = folder_w_ + L"\\VELAROLL.INI";
    }
    void TearDown() override {
        ResidentHost::TearDown();
        DeleteFileW(file_w_.c_str());
        RemoveDirectoryW(folder_w_.c_str());
        RemoveDirectoryW(kWideAppData);
        RemoveDirectoryW((std::wstring(kWideProfile) + L"\\AppData").c_str());
        RemoveDirectoryW(kWideProfile);
        HKEY key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return;
        if (saved_)
            RegSetValueExW(key, L"AppData", 0, savedType_, (const BYTE*)savedValue_, savedSize_);
        else
            RegDeleteValueW(key, L"AppData");
        RegCloseKey(key);
    }
    std::wstring folder_w_, file_w_;
    int saved_ = 0;
    DWORD savedType_ = 0, savedSize_ = 0;
    wchar_t savedValue_[MAX_PATH] = L"";
};

TEST_F(ResidentHostOfAWideUserFolder, GetsItsFileThereAndTheLibraryReadsItThroughTheShortForm) {
    StartHost();
    const std::string sample = FileText(folder_ + "VELAROLL.INI");
    ASSERT_FALSE(sample.empty());
    EXPECT_TRUE(sample == FileText(file_w_)) << "the sample is copied to " << Utf8(file_w_);
    EXPECT_EQ(0u, QuitHost()) << said_;
    const std::string handed = ConfigurationSaid(said_);
    EXPECT_FALSE(handed.empty()) << said_;
    EXPECT_EQ(std::string::npos, handed.find('?')) << handed;
    EXPECT_TRUE(Contains(said_, "made from the sample")) << said_;

    // The library reads the file at the path the host hands it.
    ASSERT_TRUE(WriteRule(_wfopen(file_w_.c_str(), L"wb")));
    StartHost();
    HWND view = ViewScrolledByTheRule();
    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_EQ(kTwoLinesRule, FileText(file_w_));
    DestroyWindow(view);
}

TEST_F(ResidentHostOfAWideUserFolder, WhereTheFolderCannotBeNamedTheUserIsTold) {
    ASSERT_FALSE(CreateDirectoryW(kWideProfile, 0))
        << "this world stores the name; the test needs one that cannot (LOCPATH without ja_JP.UTF-8)";
    ASSERT_TRUE(StartProgram(hostPath_.c_str(), "", output_, &host_));
    HostNotice notice = AnswerNotice(&host_);
    EXPECT_EQ(0u, notice.text.find("ヴェラロールのファイルの場所をこのシステムの文字コードで表せないため、ヴェラロールを起動できません。"))
        << "the box says " << notice.text << "; " << FileText(output_);
    ASSERT_FALSE(notice.runsAfterOk) << FileText(output_);
    FinishStartedProgram(&host_, &said_);
    host_.process.hProcess = 0;
    EXPECT_FALSE(Contains(said_, "hook installed")) << said_;
}

const char kPauseView[] = "ResidentPauseView";
const char kBoundView[] = "ResidentBoundView";
// Two lines per notch in the one view, 'A' for a notch down in the other
// (this program's module name, the class, the gesture).
const char kPauseRules[] =
    "[class]\r\nResidentPauseView=2\r\n"
    "[key]\r\nRESIDENT_HOST_TESTS.EXE_ResidentBoundView_NODOWN=41\r\n";

// A notch down in view, then a Z typed through the input stream and pumped
// until it has come: a keystroke the notch sent comes before it.
void TurnWheelThenTypeZ(HWND view) {
    TurnWheel(view);
    keybd_event('Z', 0, 0, 0);
    keybd_event('Z', 0, KEYEVENTF_KEYUP, 0);
    PumpUntilLogged(WM_KEYUP);
}

// UTF-8 text in the ANSI code page, as the host writes its lines.
std::string Ansi(const char* utf8) {
    wchar_t wide[512] = L"";
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 512);
    char ansi[1024] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof ansi, 0, 0);
    return ansi;
}

// What the second thread saw while the chord's notch was handled.
struct ChordWatch {
    volatile LONG stop;
    HWND dialog;
};

// Whether the settings chord with a notch over view opens a settings
// dialog; one that opens is cancelled at once.
int ChordOpensADialog(HWND view) {
    ChordWatch watch = {0, 0};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        ChordWatch* w = (ChordWatch*)p;
        while (!w->stop && !w->dialog) {
            HWND found = FindWindowW(L"#32770", kSettingsCaption);
            if (found && IsWindowVisible(found)) w->dialog = found;
            Sleep(10);
        }
        if (w->dialog) Click(w->dialog, IDCANCEL);
    }, &watch);
    // A window that gets the X focus takes the X server's key state, where
    // no key is down: the chord is pressed once that has happened.
    SetForegroundWindow(view);
    SetFocus(view);
    WaitForForeground(view);
    PumpMessagesFor(300);
    HoldChord();
    PumpMessages();
    TurnWheel(view);
    ReleaseChord();
    PumpMessages();
    // The dialog runs inside the notch's hook call: once the notch has been
    // handled, a dialog that opened has been seen.
    InterlockedExchange(&watch.stop, 1);
    JoinDriver(&driver);
    ClearMessageLog();
    return watch.dialog != 0;
}

// How many times part stands in text.
int CountOf(const std::string& text, const char* part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Waits until the host's output holds part count times (a guard of some
// seconds); 0 when it never does.
int WaitForOutputTimes(const std::string& path, const char* part, int count) {
    for (int i = 0; i < 1000; ++i) {
        if (CountOf(FileText(path), part) >= count) return 1;
        Sleep(10);
    }
    return 0;
}

// Writes text as an editor that saves through a temporary file does: the
// new file is written beside the old one and renamed over it.
void SaveByRename(const std::string& path, const char* text) {
    const std::string temporary = path + ".tmp";
    FILE* file = fopen(temporary.c_str(), "wb");
    ASSERT_TRUE(file);
    fputs(text, file);
    fclose(file);
    ASSERT_TRUE(MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
}

// Writes text into the file itself, as most editors save.
void SaveInPlace(const std::string& path, const char* text) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    fputs(text, file);
    fclose(file);
}

TEST_F(ResidentHost, PauseStopsNotchesSessionsAndKeysInOtherProgramsUntilResumed) {
    CreateDirectoryA(UserFolder().c_str(), 0);
    SaveInPlace(userConfig_, kPauseRules);
    StartHost();
    HWND bound = MakeView(kBoundView, LogInputProc);
    HWND view = MakeView(kPauseView, LogInputProc);
    const ExpectedMessage keyZ[] = {{WM_KEYDOWN, kMatchWParam | kMatchWindow, 'Z', 0, &bound},
                                    {WM_KEYUP, kMatchWParam | kMatchWindow, 'Z', 0, &bound},
                                    {0}};
    const ExpectedMessage boundKeyThenZ[] = {
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, 'A', 0, &bound},
        {WM_KEYUP, kMatchWParam | kMatchWindow, 'A', 0, &bound},
        {WM_KEYDOWN, kMatchWParam | kMatchWindow, 'Z', 0, &bound},
        {WM_KEYUP, kMatchWParam | kMatchWindow, 'Z', 0, &bound},
        {0}};
    // Without the library: each button as the user pressed it.
    const ExpectedMessage plainClicks[] = {{WM_MBUTTONDOWN, kMatchWindow, 0, 0, &view},
                                           {WM_MBUTTONUP, kMatchWindow, 0, 0, &view},
                                           {WM_LBUTTONDOWN, kMatchWindow, 0, 0, &view},
                                           {WM_LBUTTONUP, kMatchWindow, 0, 0, &view},
                                           {0}};
    // A session: the release comes during it, the press once it has ended,
    // and the left press that ended it is swallowed.
    const ExpectedMessage session[] = {{WM_MBUTTONUP, kMatchWindow, 0, 0, &view},
                                       {WM_MBUTTONDOWN, kMatchWindow, 0, 0, &view},
                                       {WM_LBUTTONUP, kMatchWindow, 0, 0, &view},
                                       {0}};
    const ExpectedMessage nothing[] = {{0}};

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "paused a second time" : "paused");
        SendMessageA(hostWindow_, WM_COMMAND, ID_PAUSE, 0);
        EXPECT_TRUE(WaitForOutputTimes(
            output_, Ansi("velahost: tooltip: ヴェラロール  一時停止中\r\n").c_str(), round + 1))
            << FileText(output_);
        SetForegroundWindow(view);
        SetFocus(view);
        ClearMessageLog();
        TurnWheel(view);
        EXPECT_MESSAGES(nothing, "paused: the notch scrolls nothing");
        ClickMiddleThenLeft(view);
        EXPECT_MESSAGES(plainClicks, "paused: no session");
        EXPECT_FALSE(ChordOpensADialog(view)) << "paused: no settings dialog";
        SetForegroundWindow(bound);
        SetFocus(bound);
        ClearMessageLog();
        TurnWheelThenTypeZ(bound);
        EXPECT_MESSAGES(keyZ, "paused: no bound keystroke");

        SendMessageA(hostWindow_, WM_COMMAND, ID_PAUSE, 0);
        EXPECT_TRUE(WaitForOutputTimes(
            output_, Ansi("velahost: tooltip: ヴェラロール  ホイールマウス拡張\r\n").c_str(),
            round + 1))
            << FileText(output_);
        ClearMessageLog();
        TurnWheelThenTypeZ(bound);
        EXPECT_MESSAGES(boundKeyThenZ, "resumed: the bound keystroke");
        SetForegroundWindow(view);
        SetFocus(view);
        PumpMessages();
        ClearMessageLog();
        TurnWheel(view);
        EXPECT_MESSAGES(LinesDown(&view, 2).rows, "resumed: two lines per notch");
        ClickMiddleThenLeft(view);
        EXPECT_MESSAGES(session, "resumed: a session");
        EXPECT_TRUE(ChordOpensADialog(view)) << "resumed: the settings dialog";
    }

    EXPECT_EQ(0u, QuitHost()) << said_;
    EXPECT_EQ(2, CountOf(said_, "velahost: paused\r\n")) << said_;
    EXPECT_EQ(2, CountOf(said_, "velahost: resumed\r\n")) << said_;
    DestroyWindow(view);
    DestroyWindow(bound);
}

// What the second thread did while this thread ran a session.
struct PausedSession {
    HWND host;
    int markerShown;  // the session's origin marker came up
    int markerGone;   // and went once the host was paused
};

// A session that runs when the user pauses ends at once: its press goes on
// to the program, and the next notch scrolls nothing, until the host that
// paused has ended.
TEST_F(ResidentHost, ARunningSessionEndsWhenPausedAndTheNextHostStartsUnpaused) {
    CreateDirectoryA(UserFolder().c_str(), 0);
    SaveInPlace(userConfig_, kPauseRules);
    StartHost();
    HWND view = MakeView(kPauseView, LogInputProc);
    PausedSession seen = {hostWindow_};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        PausedSession* s = (PausedSession*)p;
        HWND marker = 0;
        for (int i = 0; i < 1000 && !marker; ++i) {
            marker = FindWindowA("ZNWHEELMOUSE", 0);
            if (!marker || !IsWindowVisible(marker)) marker = 0, Sleep(10);
        }
        s->markerShown = marker != 0;
        if (!marker) return;
        PostMessageA(s->host, WM_COMMAND, ID_PAUSE, 0);
        s->markerGone = WaitUntilGone(marker) || !IsWindowVisible(marker);
        // A session that went on despite the pause is ended as the user
        // would, so that the test goes on.
        if (!s->markerGone) {
            mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
            mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        }
    }, &seen);
    RECT r;
    GetWindowRect(view, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ClearMessageLog();
    mouse_event(MOUSEEVENTF_MIDDLEDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_MIDDLEUP, 0, 0, 0, 0);
    PumpUntilLogged(WM_MBUTTONDOWN);
    JoinDriver(&driver);
    EXPECT_TRUE(seen.markerShown) << "no session began";
    EXPECT_TRUE(seen.markerGone) << "the session went on while paused";
    const ExpectedMessage endedByPause[] = {{WM_MBUTTONUP, kMatchWindow, 0, 0, &view},
                                            {WM_MBUTTONDOWN, kMatchWindow, 0, 0, &view},
                                            {0}};
    EXPECT_MESSAGES(endedByPause, "the session's release, then its press once it ended");
    EXPECT_TRUE(WaitForOutput(output_, "velahost: paused")) << FileText(output_);
    TurnWheel(view);
    const ExpectedMessage nothing[] = {{0}};
    EXPECT_MESSAGES(nothing, "paused: the notch scrolls nothing");

    // The pause is not kept: the next host starts unpaused.
    EXPECT_EQ(0u, QuitHost()) << said_;
    StartHost();
    SetForegroundWindow(view);
    SetFocus(view);
    PumpMessages();
    ClearMessageLog();
    TurnWheel(view);
    EXPECT_MESSAGES(LinesDown(&view, 2).rows, "a new host: two lines per notch");
    EXPECT_EQ(0u, QuitHost()) << said_;
    DestroyWindow(view);
}

TEST_F(ResidentHost, HandEditsReachOtherProgramsAndABrokenFileKeepsTheLastGoodSettings) {
    CreateDirectoryA(UserFolder().c_str(), 0);
    SaveInPlace(userConfig_, "[class]\r\nResidentPauseView=2\r\n");
    StartHost();
    EXPECT_TRUE(Contains(FileText(output_), "velahost: watching the configuration file"))
        << FileText(output_);
    HWND view = MakeView(kPauseView, LogInputProc);
    ClearMessageLog();
    TurnWheel(view);
    EXPECT_MESSAGES(LinesDown(&view, 2).rows, "two lines per notch from the file at the start");

    const char reloaded[] = "velahost: the configuration file changed; reloaded\r\n";
    const struct {
        const char* what;
        void (*save)(const std::string&, const char*);
        const char* text;
        int lines;        // per notch afterwards
        int reloads;      // reloads said so far
        const char* said; // what the host says of the file, or 0 for a reload
        int noticeTips;   // tooltips of the notice said so far
        int plainTips;    // tooltips without it said so far
    } steps[] = {
        {"saved through a temporary file", SaveByRename, "[class]\r\nResidentPauseView=4\r\n", 4,
         1, 0, 0, 0},
        {"saved in place", SaveInPlace, "[class]\r\nResidentPauseView=3\r\n", 3, 2, 0, 0, 0},
        {"a line that is no setting", SaveInPlace,
         "[class]\r\nResidentPauseView=5\r\nResidentPauseView 6\r\n", 3, 2,
         "velahost: the configuration file fails to load at line 3; the last good settings stay\r\n",
         1, 0},
        {"good again", SaveByRename, "[class]\r\nResidentPauseView=5\r\n", 5, 3, 0, 1, 1},
        {"removed", nullptr, nullptr, 5, 3,
         "velahost: the configuration file cannot be read (error 2); the last good settings stay\r\n",
         2, 1},
        {"back with the same text", SaveByRename, "[class]\r\nResidentPauseView=5\r\n", 5, 4, 0,
         2, 2},
    };
    const std::string noticeTipText =
        Ansi("velahost: tooltip: ヴェラロール  設定ファイルに誤り（前の設定で動作中）\r\n");
    const std::string plainTipText = Ansi("velahost: tooltip: ヴェラロール  ホイールマウス拡張\r\n");
    const char* noticeTip = noticeTipText.c_str();
    const char* plainTip = plainTipText.c_str();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.save)
            step.save(userConfig_, step.text);
        else
            ASSERT_TRUE(DeleteFileA(userConfig_.c_str()));
        if (step.said)
            EXPECT_TRUE(WaitForOutput(output_, step.said)) << FileText(output_);
        else
            EXPECT_TRUE(WaitForOutputTimes(output_, reloaded, step.reloads)) << FileText(output_);
        EXPECT_TRUE(WaitForOutputTimes(output_, noticeTip, step.noticeTips)) << FileText(output_);
        EXPECT_TRUE(WaitForOutputTimes(output_, plainTip, step.plainTips)) << FileText(output_);
        const std::string said = FileText(output_);
        EXPECT_EQ(step.reloads, CountOf(said, reloaded)) << said;
        EXPECT_EQ(step.noticeTips, CountOf(said, noticeTip)) << said;
        EXPECT_EQ(step.plainTips, CountOf(said, plainTip)) << said;
        ClearMessageLog();
        TurnWheel(view);
        EXPECT_MESSAGES(LinesDown(&view, step.lines).rows, "lines per notch afterwards");
    }
    EXPECT_TRUE(IconShown(hostWindow_));
    EXPECT_EQ(0u, QuitHost()) << said_;
    DestroyWindow(view);
}

// A save in a program of the other bitness moves the settings generation on
// and sets the host's event: the host reads the file for its bitness at
// once, so that no program of it reads the file at its next notch.
TEST_F(ResidentHost, ASaveElsewhereWakesTheHostToReadTheFileForEveryProgram) {
    StartHost();
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom((folder_ + "VELAROLL.DLL").c_str(), &lib));
    ASSERT_EQ(lib.crossBitness->settingsGeneration, lib.shared->loadedSettingsGeneration)
        << "read at the start";
    HANDLE saved = OpenEventA(EVENT_MODIFY_STATE, FALSE, "Local\\VELAROLL settings saved, 32-bit");
    ASSERT_TRUE(saved) << "the host waits on its event";
    const uint32_t generation =
        __atomic_add_fetch(&lib.crossBitness->settingsGeneration, 1u, __ATOMIC_SEQ_CST);
    SetEvent(saved);
    CloseHandle(saved);
    const DWORD start = GetTickCount();
    while (lib.shared->loadedSettingsGeneration != generation && GetTickCount() - start < 5000)
        Sleep(10);
    EXPECT_EQ(generation, lib.shared->loadedSettingsGeneration) << "read by the host";
    EXPECT_EQ(generation, lib.shared->globalKeysGeneration) << "[allkey] with it";
    EXPECT_EQ(0u, QuitHost()) << said_;
}

// The menu, the texts and the icon as the host's resources hold them.
TEST(ResidentHostResources, JapaneseMenuTooltipsAndIconsOfTwoSizes) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    const std::string host = std::string(folder) + "resident\\VELAHOST.EXE";
    HMODULE module = LoadLibraryExA(host.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(module);
    const WORD japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    EXPECT_EQ(1041, japanese);
    EXPECT_TRUE(FindResourceExA(module, (LPCSTR)RT_MENU, MAKEINTRESOURCEA(ID_HOST_MENU), japanese));
    EXPECT_TRUE(FindResourceExA(module, (LPCSTR)RT_GROUP_ICON, MAKEINTRESOURCEA(ID_HOST_ICON),
                                japanese));

    HMENU bar = LoadMenuW(module, MAKEINTRESOURCEW(ID_HOST_MENU));
    ASSERT_TRUE(bar);
    HMENU menu = GetSubMenu(bar, 0);
    const struct {
        UINT id;  // 0: a separator
        const wchar_t* text;
    } items[] = {
        {ID_SETTINGS_WINDOW, L"設定...(&S)"},
        {ID_OPEN_CONFIG, L"設定ファイルを開く(&O)"},
        {ID_HELP_CONTENTS, L"ヘルプ(&H)"},
        {ID_VERSION_INFO, L"バージョン情報(&A)"},
        {0, L""},
        {ID_PAUSE, L"一時停止(&P)"},
        {ID_START_AT_SIGN_IN, L"サインイン時に起動する(&I)"},
        {0, L""},
        {ID_QUIT, L"終了(&X)"},
    };
    ASSERT_EQ((int)(sizeof items / sizeof items[0]), GetMenuItemCount(menu));
    // A key a second item shares would only select the first, not run it.
    std::wstring keys;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        EXPECT_EQ(items[i].id, GetMenuItemID(menu, i)) << "item " << i;
        EXPECT_STREQ(items[i].text, text) << "item " << i;
        if (const wchar_t* key = wcschr(text, L'&')) {
            EXPECT_EQ(std::wstring::npos, keys.find(key[1])) << "item " << i;
            keys += key[1];
        }
    }
    DestroyMenu(bar);

    EXPECT_EQ(208, ID_PAUSE);
    const struct {
        UINT id;
        const wchar_t* text;
    } texts[] = {
        {IDS_TOOLTIP, L"ヴェラロール  ホイールマウス拡張"},
        {IDS_TOOLTIP_PAUSED, L"ヴェラロール  一時停止中"},
        {IDS_TOOLTIP_CONFIG_BROKEN, L"ヴェラロール  設定ファイルに誤り（前の設定で動作中）"},
        {IDS_TOOLTIP_PAUSED_CONFIG_BROKEN, L"ヴェラロール  一時停止中・設定ファイルに誤り"},
        {IDS_CONFIG_LINE_BROKEN,
         L"設定ファイルの %d 行目を読めません。直して保存するまで、前の設定のまま動きます。"},
        {IDS_CONFIG_UNREADABLE,
         L"設定ファイルを開けません。読めるようになるまで、前の設定のまま動きます。"},
    };
    for (const auto& t : texts) {
        wchar_t text[256] = L"";
        LoadStringW(module, t.id, text, 256);
        EXPECT_STREQ(t.text, text) << t.id;
    }
    // A tooltip of the first notification record holds 63 bytes of the
    // ANSI code page.
    for (UINT id : {IDS_TOOLTIP, IDS_TOOLTIP_PAUSED, IDS_TOOLTIP_CONFIG_BROKEN,
                    IDS_TOOLTIP_PAUSED_CONFIG_BROKEN}) {
        char tip[256] = "";
        LoadStringA(module, id, tip, 256);
        EXPECT_LT(strlen(tip), 64u) << id;
    }

    // Each icon group's directory: a count, then 14 bytes per image, its
    // width and height first. The running icon and the paused one.
    for (WORD icon : {ID_HOST_ICON, ID_PAUSED_ICON}) {
        EXPECT_TRUE(FindResourceExA(module, (LPCSTR)RT_GROUP_ICON, MAKEINTRESOURCEA(icon), japanese))
            << icon;
        HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(icon), (LPCSTR)RT_GROUP_ICON);
        ASSERT_TRUE(group) << icon;
        const BYTE* directory = (const BYTE*)LockResource(LoadResource(module, group));
        ASSERT_TRUE(directory);
        const WORD count = *(const WORD*)(directory + 4);
        std::vector<std::pair<int, int>> sizes;
        for (int i = 0; i < count; ++i)
            sizes.push_back({directory[6 + 14 * i], directory[7 + 14 * i]});
        EXPECT_EQ((std::vector<std::pair<int, int>>{{16, 16}, {32, 32}}), sizes) << icon;
    }
    FreeLibrary(module);
}

#ifndef EXPECTED_CODE_PAGE
#define EXPECTED_CODE_PAGE 932
#endif

// The code page this build of the program is tested under, which the
// resident host it starts inherits.
TEST(ResidentHostCodePage, IsTheOneThisProgramIsTestedUnder) {
    EXPECT_EQ((UINT)EXPECTED_CODE_PAGE, GetACP());
}

}  // namespace
