// The resident host: VELAHOST.EXE started with no program to try, from a
// folder laid out as the setup program installs it (the library, the host,
// the help files and the sample configuration). Its menu is driven by the
// commands it sends itself (WM_COMMAND to its window), not by clicks.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "dialog_driver.h"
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
    StartHost();
    HWND view = MakeView(kViewClass, LogVerticalScrollProc);
    RefusalsSeen seen = {this};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        RefusalsSeen* s = (RefusalsSeen*)p;
        s->dialog = WaitForDialog(kSettingsCaption);
        ReleaseChord();
        if (!s->dialog) return;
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
    HoldChord();
    PumpMessages();
    TurnWheel(view);
    JoinDriver(&driver);
    ReleaseChord();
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

// The menu, the texts and the icon as the host's resources hold them.
TEST(ResidentHostResources, JapaneseMenuTooltipAndIconOfTwoSizes) {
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
        {ID_OPEN_CONFIG, L"設定ファイルを開く(&O)"},
        {ID_HELP_CONTENTS, L"ヘルプ(&H)"},
        {ID_VERSION_INFO, L"バージョン情報(&A)"},
        {0, L""},
        {ID_START_AT_SIGN_IN, L"サインイン時に起動する(&S)"},
        {0, L""},
        {ID_QUIT, L"終了(&X)"},
    };
    ASSERT_EQ((int)(sizeof items / sizeof items[0]), GetMenuItemCount(menu));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        EXPECT_EQ(items[i].id, GetMenuItemID(menu, i)) << "item " << i;
        EXPECT_STREQ(items[i].text, text) << "item " << i;
    }
    DestroyMenu(bar);

    wchar_t tip[64] = L"";
    LoadStringW(module, IDS_TOOLTIP, tip, 64);
    EXPECT_STREQ(L"ヴェラロール  ホイールマウス拡張", tip);

    // The icon group's directory: a count, then 14 bytes per image, its
    // width and height first.
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(ID_HOST_ICON), (LPCSTR)RT_GROUP_ICON);
    ASSERT_TRUE(group);
    const BYTE* directory = (const BYTE*)LockResource(LoadResource(module, group));
    ASSERT_TRUE(directory);
    const WORD count = *(const WORD*)(directory + 4);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < count; ++i)
        sizes.push_back({directory[6 + 14 * i], directory[7 + 14 * i]});
    EXPECT_EQ((std::vector<std::pair<int, int>>{{16, 16}, {32, 32}}), sizes);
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
