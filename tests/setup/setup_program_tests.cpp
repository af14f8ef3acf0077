// The setup program as a user runs it, in a Wine prefix made fresh for these
// tests: a silent install and the resident host it starts, an upgrade
// refused while a settings dialog is open, an upgrade over the running host,
// a program started after it, a silent and an interactive uninstall. Each
// test suite is one stage, run by a test entry of its own in this order
// (--gtest_filter=Install.* and so on); a stage starts from what the one
// before left. VELAROLL_DIST names the build's dist/ folder, as a Linux path.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "dialog_driver.h"
#include "message_log.h"
#include "host_resource_ids.h"
#include "host_state.h"
#include "installed_program.h"
#include "settings_chord.h"
#include "started_program.h"

namespace {

const char kHostClass[] = "VelaHostWindow";
const char kViewClass[] = "SetupTestView";
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunValue[] = "VELAROLL";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VELAROLL";
const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const wchar_t kSetupCaption[] = L"ヴェラロール セットアップ";
const wchar_t kUninstallCaption[] = L"ヴェラロール アンインストール";
const char* const kProgramFiles[] = {"VELAROLL.DLL", "VELAHOST.EXE", "VELARO64.DLL",
                                     "VELAHO64.EXE", "VELAROLL.HLP", "VELAROLL.CHM",
                                     "VELAROLL.INI"};
std::string InstallFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\VELAROLL"; }
std::string InstalledFile(const char* name) { return InstallFolder() + "\\" + name; }
std::wstring WideShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(0, csidl, 0, SHGFP_TYPE_CURRENT, path);
    return path;
}
// The Start menu entry, under the name the user reads; the one the setup
// programs before it made.
std::wstring Shortcut() { return WideShellFolder(CSIDL_PROGRAMS) + L"\\ヴェラロール.lnk"; }
std::wstring EarlierShortcut() { return WideShellFolder(CSIDL_PROGRAMS) + L"\\VELAROLL.lnk"; }
std::string UserConfig() { return ShellFolder(CSIDL_APPDATA) + "\\VELAROLL\\VELAROLL.INI"; }
std::string QuotedHost() { return "\"" + InstalledFile("VELAHOST.EXE") + "\""; }

void WriteText(const std::string& path, const std::string& text) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

// Runs dist/VELAROLL-SETUP.EXE /S to its end; its exit code.
DWORD RunSilentSetup() {
    std::string output;
    return RunProgram(DistFile("VELAROLL-SETUP.EXE").c_str(), "/S",
                      OutputFile("setup-output.txt"), &output);
}

// The top-level windows of a class, hidden ones too (of one process,
// unless 0), and the first visible one.
struct WindowsOfClass {
    const char* className;
    DWORD process;
    int count;
    HWND visible;
};
BOOL CALLBACK CountWindow(HWND window, LPARAM parameter) {
    WindowsOfClass* of = (WindowsOfClass*)parameter;
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, of->className) == 0 && (!of->process || ProcessOf(window) == of->process)) {
        ++of->count;
        if (!of->visible && IsWindowVisible(window)) of->visible = window;
    }
    return TRUE;
}
WindowsOfClass FindWindowsOfClass(const char* className, DWORD process) {
    WindowsOfClass of = {className, process, 0, 0};
    EnumWindows(CountWindow, (LPARAM)&of);
    return of;
}

// What the installed files, shortcut and registry values must be after
// every successful install.
void ExpectInstalled() {
    for (const char* name : kProgramFiles) {
        EXPECT_TRUE(Exists(InstalledFile(name))) << name;
        EXPECT_EQ(FileText(DistFile(name)), FileText(InstalledFile(name))) << name;
    }
    EXPECT_TRUE(Exists(InstalledFile("UNINSTALL.EXE")));
    EXPECT_EQ(InstalledFile("VELAHOST.EXE"), ShortcutTarget(Shortcut()));

    std::string value;
    const struct {
        const char* name;
        std::string expected;
    } strings[] = {
        {"DisplayVersion", "1.0.0"},
        {"InstallLocation", InstallFolder()},
        {"DisplayIcon", InstalledFile("VELAHOST.EXE")},
        {"UninstallString", "\"" + InstalledFile("UNINSTALL.EXE") + "\""},
        {"QuietUninstallString", "\"" + InstalledFile("UNINSTALL.EXE") + "\" /S"},
    };
    for (const auto& s : strings) {
        EXPECT_TRUE(ReadString(HKEY_CURRENT_USER, kUninstallKey, s.name, &value)) << s.name;
        EXPECT_EQ(s.expected, value) << s.name;
    }
    // The names the list of installed programs shows.
    const struct {
        const wchar_t* name;
        const wchar_t* expected;
    } names[] = {{L"DisplayName", L"ヴェラロール"}, {L"Publisher", L"ヴェラロール開発チーム"}};
    for (const auto& n : names) {
        std::wstring shown;
        EXPECT_TRUE(ReadWideString(HKEY_CURRENT_USER, kUninstallKey, n.name, &shown)) << n.expected;
        EXPECT_EQ(std::wstring(n.expected), shown);
    }
    EXPECT_FALSE(Exists(EarlierShortcut())) << "only the entry of today's name";
    DWORD kilobytes = 0;
    EXPECT_TRUE(ReadNumber(HKEY_CURRENT_USER, kUninstallKey, "EstimatedSize", &kilobytes));
    DWORD bytes = 0;
    for (const char* name : kProgramFiles) bytes += (DWORD)FileText(DistFile(name)).size();
    EXPECT_LE(bytes / 1024, kilobytes);
    EXPECT_GE(bytes / 1024 + 1024, kilobytes) << "the installed files and the uninstaller";
}

// Wine runs every program with the rights it has, so the setup program's
// request for no administrator rights is read from its manifest.
TEST(Install, SetupProgramAsksForNoAdministratorRights) {
    HMODULE setup = LoadLibraryExA(DistFile("VELAROLL-SETUP.EXE").c_str(), 0,
                                   LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(setup);
    HRSRC found = FindResourceA(setup, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_TRUE(found);
    const char* manifest = (const char*)LockResource(LoadResource(setup, found));
    std::string text(manifest, SizeofResource(setup, found));
    EXPECT_NE(std::string::npos, text.find("level=\"asInvoker\"")) << text;
    FreeLibrary(setup);
}

TEST(Install, SilentInstallPutsEverythingInPlaceAndStartsTheHost) {
    ASSERT_FALSE(Exists(InstallFolder())) << "the prefix is not fresh";
    EXPECT_EQ(0u, RunSilentSetup());
    ExpectInstalled();
    std::string run;
    EXPECT_TRUE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &run)) << "start when I sign in is on by default";
    EXPECT_EQ(QuotedHost(), run);
    EXPECT_TRUE(WaitForHost());
}

TEST(Install, AWheelNotchScrollsThroughTheInstalledHost) {
    ASSERT_TRUE(WaitForHost());
    HWND view = MakeViewUnderCursor(kViewClass);
    TurnWheel(view);
    const ExpectedMessage threeLines[] = {
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {0}};
    EXPECT_MESSAGES(threeLines, "the sample configuration's three lines per notch");
    DestroyWindow(view);
}

// The host's icon as the notification area holds it: changing it
// succeeds only while it is there.
int IconShown(HWND host) {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = host;
    data.uID = 1;  // the host's one icon
    return Shell_NotifyIconA(NIM_MODIFY, &data);
}

TEST(Install, TheInstalledHostIsResidentWithItsIcon) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    int shown = 0;
    for (int i = 0; i < kPatienceSteps && !(shown = IconShown(host)); ++i) Sleep(kStepMilliseconds);
    EXPECT_TRUE(shown) << "the icon in the notification area";
    EXPECT_FALSE(IsWindowVisible(host)) << "only the icon shows";
    EXPECT_EQ(host, FindWindowA(kHostClass, "VelaHostResident")) << "the setup program finds it so";
}

TEST(Install, TheHostMadeTheUsersConfigurationFromTheSample) {
    ASSERT_TRUE(WaitForHost());
    ASSERT_TRUE(WaitUntilMade(UserConfig()));
    EXPECT_EQ(FileText(DistFile("VELAROLL.INI")), FileText(UserConfig()));
}

TEST(Install, ASecondStartMakesNoSecondHost) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    std::string output;
    EXPECT_EQ(0u, RunProgram(InstalledFile("VELAHOST.EXE").c_str(), "",
                             OutputFile("second-host.txt"), &output));
    EXPECT_EQ(1, FindWindowsOfClass(kHostClass, 0).count);
    EXPECT_TRUE(IsWindow(host));
    // The running host shows its menu for the second start; it is closed
    // again, so that it takes no input from the stages after this one.
    HWND menu = 0;
    for (int i = 0; i < kPatienceSteps && !menu; ++i) {
        Sleep(kStepMilliseconds);
        menu = FindWindowsOfClass("#32768", ProcessOf(host)).visible;
    }
    EXPECT_TRUE(menu) << "the running host shows its menu";
    PostMessageA(host, WM_CANCELMODE, 0, 0);
    if (menu) EXPECT_TRUE(WaitUntilGone(menu) || !IsWindowVisible(menu));
}

TEST(Install, TheHostsMenuTurnsTheSetupProgramsRunValueOffAndOn) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    std::string value;
    SendMessageA(host, WM_COMMAND, ID_START_AT_SIGN_IN, 0);
    EXPECT_FALSE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &value)) << value;
    SendMessageA(host, WM_COMMAND, ID_START_AT_SIGN_IN, 0);
    EXPECT_TRUE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &value));
    EXPECT_EQ(QuotedHost(), value);
}

// Opens the settings dialog in this program's thread by the chord (the
// installed host's hook reaches it) and runs script in a second thread
// while it is open; the script closes it.
void WithDialogOpen(void (*script)(void*), void* seen) {
    HWND view = MakeViewUnderCursor(kViewClass);
    DialogDriver driver;
    StartDriver(&driver, script, seen);
    HoldChord();
    PumpMessages();
    TurnWheel(view);
    JoinDriver(&driver);
    ReleaseChord();
    DestroyWindow(view);
}

// A host asked to end while the dialog was open ends at its first retry
// after the dialog has gone: 1 when two retry periods after that it runs.
int HostStaysAfter(HWND dialog, DWORD hostProcess) {
    if (!WaitUntilGone(dialog)) return 0;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, hostProcess);
    if (!process) return 0;
    DWORD waited = WaitForSingleObject(process, 2 * kRetryMilliseconds);
    CloseHandle(process);
    return waited == WAIT_TIMEOUT;
}

// The settings dialog open while a second thread runs the silent setup
// program.
struct RefusedUpgrade {
    HWND dialog;
    DWORD setupExit;
    int hostStayed;
};

TEST(Upgrade, FailsAndChangesNothingWhileASettingsDialogIsOpen) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    const std::string sample = InstalledFile("VELAROLL.INI");
    WriteText(sample, "; changed by the test\r\n");
    ASSERT_TRUE(DeleteFileW(Shortcut().c_str()));

    const DWORD hostProcess = ProcessOf(host);
    RefusedUpgrade seen = {};
    WithDialogOpen([](void* p) {
        RefusedUpgrade* s = (RefusedUpgrade*)p;
        s->dialog = WaitForDialog(kSettingsCaption);
        ReleaseChord();
        if (!s->dialog) return;
        s->setupExit = RunSilentSetup();
        s->hostStayed = IsWindow(FindWindowA(kHostClass, 0));
        Click(s->dialog, IDCANCEL);
    }, &seen);

    ASSERT_TRUE(seen.dialog) << "the chord opened no settings dialog";
    EXPECT_EQ(2u, seen.setupExit) << "aborted by the script";
    EXPECT_TRUE(seen.hostStayed);
    EXPECT_EQ("; changed by the test\r\n", FileText(sample)) << "no program file replaced";
    EXPECT_FALSE(Exists(Shortcut())) << "no shortcut made";
    // Nor was the host asked to end.
    EXPECT_TRUE(HostStaysAfter(seen.dialog, hostProcess));
    EXPECT_EQ(host, FindWindowA(kHostClass, 0));
}

// The host's answer to the setup program's one request is what counts: a
// look of the setup program's own at the library cannot see a dialog that
// opens after it. Here the installed library is moved away, so that no such
// look sees the open dialog, as when it opens just after.
struct AnsweredUpgrade {
    std::string library, away;
    HWND dialog;
    int moved;
    DWORD setupExit;
    int hostStayed;
};

TEST(Upgrade, AHostThatAnswersNoStaysAfterTheDialogCloses) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    const DWORD hostProcess = ProcessOf(host);
    AnsweredUpgrade seen = {InstalledFile("VELAROLL.DLL"), InstalledFile("VELAROLL.DLL.test")};
    WithDialogOpen([](void* p) {
        AnsweredUpgrade* s = (AnsweredUpgrade*)p;
        s->dialog = WaitForDialog(kSettingsCaption);
        ReleaseChord();
        if (!s->dialog) return;
        s->moved = MoveFileA(s->library.c_str(), s->away.c_str());
        s->setupExit = RunSilentSetup();
        s->hostStayed = IsWindow(FindWindowA(kHostClass, 0));
        if (s->moved) MoveFileA(s->away.c_str(), s->library.c_str());
        Click(s->dialog, IDCANCEL);
    }, &seen);

    ASSERT_TRUE(seen.dialog) << "the chord opened no settings dialog";
    EXPECT_TRUE(seen.moved);
    EXPECT_TRUE(Exists(seen.library));
    EXPECT_EQ(2u, seen.setupExit) << "aborted by the script";
    EXPECT_TRUE(seen.hostStayed);
    EXPECT_TRUE(HostStaysAfter(seen.dialog, hostProcess))
        << "the host ended by itself once the dialog closed";
}

TEST(Upgrade, OverTheRunningHostKeepsTheChangedConfiguration) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    const DWORD hostProcess = ProcessOf(host);
    ASSERT_TRUE(WritePrivateProfileStringA("class", kViewClass, "5", UserConfig().c_str()));
    const std::string changed = FileText(UserConfig());

    EXPECT_EQ(0u, RunSilentSetup());
    ExpectInstalled();
    HWND newHost = WaitForHost();
    ASSERT_TRUE(newHost);
    EXPECT_NE(hostProcess, ProcessOf(newHost)) << "the host was ended and started again";
    EXPECT_EQ(changed, FileText(UserConfig()));
}

// A shortcut saved through the shell's link object, starting target.
int MakeShortcut(const std::wstring& path, const std::string& target) {
    int made = 0;
    CoInitialize(0);
    IShellLinkA* link = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, 0, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   (void**)&link))) {
        IPersistFile* file = 0;
        if (SUCCEEDED(link->SetPath(target.c_str())) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
            made = SUCCEEDED(file->Save(path.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return made;
}

// The setup programs before the Japanese name made a Start menu entry named
// VELAROLL: an upgrade from them leaves one entry, of today's name.
TEST(Upgrade, FromAnEarlierSetupReplacesTheStartMenuEntryOfTheEarlierName) {
    ASSERT_TRUE(WaitForHost());
    ASSERT_TRUE(DeleteFileW(Shortcut().c_str()));
    ASSERT_TRUE(MakeShortcut(EarlierShortcut(), InstalledFile("VELAHOST.EXE")));
    ASSERT_EQ(InstalledFile("VELAHOST.EXE"), ShortcutTarget(EarlierShortcut()));
    EXPECT_EQ(0u, RunSilentSetup());
    ExpectInstalled();
    EXPECT_FALSE(Exists(EarlierShortcut()));
    EXPECT_TRUE(WaitForHost());
}

TEST(Upgrade, KeepsTheChoiceNotToStartAtSignIn) {
    HKEY run;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueA(run, kRunValue));
    RegCloseKey(run);
    EXPECT_EQ(0u, RunSilentSetup());
    std::string value;
    EXPECT_FALSE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &value)) << value;
    ASSERT_TRUE(RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS);
    RegSetValueExA(run, kRunValue, 0, REG_SZ, (const BYTE*)QuotedHost().c_str(),
                   (DWORD)QuotedHost().size() + 1);
    RegCloseKey(run);
    EXPECT_EQ(0u, RunSilentSetup());
    EXPECT_TRUE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &value));
    EXPECT_EQ(QuotedHost(), value);
}

// A host that has just started holds its single-instance mutex before its
// window exists. The setup program waits for the window rather than replace
// the library under it: that host's hook would load the new file, which no
// host set up, into every program. The mutex is this test's own, held while
// no host runs; the sample in the install folder shows whether files changed.
struct StartingHostUpgrade {
    DWORD setupExit;
};

TEST(Upgrade, WaitsForAHostThatHasNotShownItsWindowYet) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, ProcessOf(host));
    ASSERT_TRUE(process);
    PostMessageA(host, WM_CLOSE, 0, 0);
    ASSERT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(process, 10000)) << "the host ends";
    CloseHandle(process);

    HANDLE starting = CreateMutexA(0, TRUE, "VelaHostResident");
    ASSERT_TRUE(starting);
    ASSERT_NE((DWORD)ERROR_ALREADY_EXISTS, GetLastError());
    const std::string sample = InstalledFile("VELAROLL.INI");
    WriteText(sample, "; changed by the test\r\n");

    StartingHostUpgrade seen = {};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) { ((StartingHostUpgrade*)p)->setupExit = RunSilentSetup(); },
                &seen);
    // Long enough for a setup program that does not wait to have replaced
    // the files several times over.
    for (int i = 0; i < 30 && FileText(sample) == "; changed by the test\r\n"; ++i)
        Sleep(kStepMilliseconds);
    EXPECT_EQ("; changed by the test\r\n", FileText(sample)) << "no file replaced yet";
    CloseHandle(starting);
    JoinDriver(&driver);

    EXPECT_EQ(0u, seen.setupExit) << "the would-be host went away without a window";
    ExpectInstalled();
    EXPECT_TRUE(WaitForHost());
}

// A program file that another program holds without sharing its deletion
// can be neither renamed nor replaced: the setup program stops before any
// file changes, starts the host again and exits with code 3. Files left
// renamed by an earlier upgrade go at the next install.
TEST(Upgrade, AFileThatCannotBeRenamedStopsItBeforeAnythingChanges) {
    ASSERT_TRUE(WaitForHost());
    const std::string help = InstalledFile("VELAROLL.HLP");
    WriteText(help, "; changed by the test\r\n");
    HANDLE held = CreateFileA(InstalledFile("VELAROLL.CHM").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(3u, RunSilentSetup());
    CloseHandle(held);
    EXPECT_EQ("; changed by the test\r\n", FileText(help)) << "a file was replaced";
    for (const char* name : kProgramFiles) EXPECT_TRUE(Exists(InstalledFile(name))) << name;
    EXPECT_TRUE(WaitForHost()) << "the host was started again";

    const std::string leftover = InstalledFile("VELAHOST.EXE.7.replaced");
    WriteText(leftover, "left by an earlier upgrade");
    EXPECT_EQ(0u, RunSilentSetup());
    ExpectInstalled();
    EXPECT_FALSE(Exists(leftover));
    EXPECT_TRUE(WaitForHost());
}

// A program that the library never entered before the upgrade: programs
// that ran through it keep the image they had, whose file was moved aside.
TEST(AfterUpgrade, AWheelNotchFollowsTheKeptConfiguration) {
    ASSERT_TRUE(WaitForHost());
    HWND view = MakeViewUnderCursor(kViewClass);
    TurnWheel(view);
    const ExpectedMessage fiveLines[] = {
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {0}};
    EXPECT_MESSAGES(fiveLines, "the new host reads the user's five lines for the class");
    DestroyWindow(view);
}

// Run in place (_?= and the folder), the uninstaller's exit code is its
// outcome: a program file held by another program keeps everything as it
// was, the host started again, and the code says so.
TEST(Uninstall, InPlaceItsExitCodeSaysThatAHeldFileKeptEverything) {
    ASSERT_TRUE(WaitForHost());
    HANDLE held = CreateFileA(InstalledFile("VELAROLL.CHM").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    std::string output;
    EXPECT_EQ(3u, RunProgram(InstalledFile("UNINSTALL.EXE").c_str(), "/S _?=" + InstallFolder(),
                             OutputFile("uninstall-output.txt"), &output));
    CloseHandle(held);
    ExpectInstalled();
    EXPECT_TRUE(WaitForHost()) << "the host was started again";
}

TEST(Uninstall, SilentUninstallEndsTheHostAndLeavesOnlyTheConfiguration) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    const std::string config = FileText(UserConfig());
    ASSERT_NE("", config);
    std::string output;
    EXPECT_EQ(0u, RunProgram(InstalledFile("UNINSTALL.EXE").c_str(), "/S",
                             OutputFile("uninstall-output.txt"), &output));
    // The uninstaller goes on from a copy of itself in the temporary folder.
    EXPECT_TRUE(WaitUntilRemoved(InstallFolder()));
    EXPECT_FALSE(IsWindow(host));
    EXPECT_FALSE(FindWindowA(kHostClass, 0));
    EXPECT_FALSE(Exists(Shortcut()));
    std::string value;
    EXPECT_FALSE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &value)) << value;
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUninstallKey));
    EXPECT_EQ(config, FileText(UserConfig()));
    EXPECT_EQ("VELAROLL.INI ", FileNames(ShellFolder(CSIDL_APPDATA) + "\\VELAROLL"));
}

// A visible dialog window other than except whose caption begins with
// captionStart: the setup program's or the uninstaller's own (their pages
// add a blank to the caption), or their message boxes.
struct SetupWindow {
    const wchar_t* captionStart;
    HWND except;
    HWND found;
};
BOOL CALLBACK FindSetupWindow(HWND window, LPARAM parameter) {
    SetupWindow* seen = (SetupWindow*)parameter;
    wchar_t caption[64] = L"";
    GetWindowTextW(window, caption, 64);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (window != seen->except && strcmp(className, "#32770") == 0 && IsWindowVisible(window) &&
        wcsncmp(caption, seen->captionStart, wcslen(seen->captionStart)) == 0)
        seen->found = window;
    return TRUE;
}
HWND WaitForSetupWindow(const wchar_t* captionStart, HWND except) {
    SetupWindow seen = {captionStart, except, 0};
    for (int i = 0; i < kPatienceSteps && !seen.found; ++i) {
        Sleep(kStepMilliseconds);
        EnumWindows(FindSetupWindow, (LPARAM)&seen);
    }
    return seen.found;
}

TEST(InteractiveUninstall, RemovesTheConfigurationWhenTheUserSaysSo) {
    ASSERT_EQ(0u, RunSilentSetup());
    ASSERT_TRUE(WaitForHost());
    CreateDirectoryA((ShellFolder(CSIDL_APPDATA) + "\\VELAROLL").c_str(), 0);
    WriteText(UserConfig(), "[class]\r\nSetupTestView=5\r\n");

    std::string output;
    // It goes on from a copy of itself in the temporary folder.
    EXPECT_EQ(0u, RunProgram(InstalledFile("UNINSTALL.EXE").c_str(), "",
                             OutputFile("uninstall-output.txt"), &output));
    HWND main = WaitForSetupWindow(kUninstallCaption, 0);
    ASSERT_TRUE(main) << "no uninstaller window";
    PostClick(main, IDOK);  // the confirmation page's "アンインストール"
    HWND question = WaitForSetupWindow(kUninstallCaption, main);
    ASSERT_TRUE(question) << "the uninstaller asked nothing";
    EXPECT_NE(std::string::npos, StaticTexts(question).find("\\VELAROLL\\VELAROLL.INI"))
        << StaticTexts(question);
    PostClick(question, IDYES);
    EXPECT_TRUE(WaitUntilRemoved(UserConfig()));
    EXPECT_TRUE(WaitUntilRemoved(ShellFolder(CSIDL_APPDATA) + "\\VELAROLL"));
    EXPECT_FALSE(Exists(InstallFolder()));
    EXPECT_FALSE(FindWindowA(kHostClass, 0));
    PostClick(main, IDOK);  // the last page's "閉じる"
    EXPECT_TRUE(WaitUntilGone(main));
}

// The components page's one check item, start when I sign in: its tree
// view, found among the setup window's descendants.
BOOL CALLBACK FindTree(HWND window, LPARAM parameter) {
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "SysTreeView32") != 0) return TRUE;
    *(HWND*)parameter = window;
    return FALSE;
}

TEST(InteractiveInstall, TheComponentsPageTurnsStartingAtSignInOff) {
    ASSERT_FALSE(Exists(InstallFolder()));
    StartedProgram setup = {};
    ASSERT_TRUE(StartProgram(DistFile("VELAROLL-SETUP.EXE").c_str(), "",
                             OutputFile("interactive-setup-output.txt"), &setup));
    HWND main = WaitForSetupWindow(kSetupCaption, 0);
    ASSERT_TRUE(main) << "no setup window";
    HWND tree = 0;
    for (int i = 0; i < kPatienceSteps && !tree; ++i) {
        Sleep(kStepMilliseconds);
        EnumChildWindows(main, FindTree, (LPARAM)&tree);
    }
    ASSERT_TRUE(tree) << "no components page";
    // Handles and flags only: the tree view lives in the setup's process.
    LPARAM item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    ASSERT_TRUE(item);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, item);
    const LRESULT checkedState = SendMessageA(tree, TVM_GETITEMSTATE, item, TVIS_STATEIMAGEMASK);
    PostMessageA(tree, WM_KEYDOWN, VK_SPACE, 0);  // as the space bar toggles it
    LRESULT state = checkedState;
    for (int i = 0; i < kPatienceSteps && state == checkedState; ++i) {
        Sleep(kStepMilliseconds);
        state = SendMessageA(tree, TVM_GETITEMSTATE, item, TVIS_STATEIMAGEMASK);
    }
    ASSERT_NE(checkedState, state) << "the check item did not change";

    // "インストール", then the last page's "完了" once the install is done.
    for (int i = 0; i < kPatienceSteps &&
                    WaitForSingleObject(setup.process.hProcess, kStepMilliseconds) == WAIT_TIMEOUT;
         ++i)
        PostClick(main, IDOK);
    std::string output;
    EXPECT_EQ(0u, FinishStartedProgram(&setup, &output)) << output;
    ExpectInstalled();
    std::string value;
    EXPECT_FALSE(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue, &value)) << value;
    EXPECT_TRUE(WaitForHost());
}

}  // namespace
