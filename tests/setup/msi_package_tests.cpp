// The MSI as an administrator deploys it, in a Wine prefix made fresh for
// these tests: a silent machine-wide install and the resident host it
// starts, a notch through it, a silent major upgrade that ends the host and
// starts the new one, and a silent uninstall that leaves only the user's
// configuration. Each test suite is one stage, run in this order by a test
// entry of its own; a stage starts from what the one before left.
// VELAROLL_PACKAGES names the folder of the two packages the build makes
// (VELAROLL.MSI of the version in res/version.h and VELAROLL-NEWER.MSI of
// the version after it), VELAROLL_DIST the build's dist/, as Linux paths.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "installed_program.h"
#include "message_log.h"
#include "settings_chord.h"
#include "started_program.h"

namespace {

const char kViewClass[] = "MsiTestView";
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kUninstallKeys[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const kProgramFiles[] = {"VELAROLL.DLL", "VELAHOST.EXE", "VELARO64.DLL",
                                     "VELAHO64.EXE", "VELAROLL.HLP", "VELAROLL.CHM",
                                     "VELAROLL.INI"};

// The 32-bit program files folder: Program Files in a 32-bit prefix.
std::string InstallFolder() { return ShellFolder(CSIDL_PROGRAM_FILES) + "\\VELAROLL"; }
std::string InstalledFile(const char* name) { return InstallFolder() + "\\" + name; }
// The Start menu entry: Windows puts a machine-wide package's in the Start
// menu of all users; Wine's installer keeps ProgramMenuFolder in the
// user's own even so, and that one is taken when the other is not there.
std::string Shortcut() {
    std::string common = ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\VELAROLL.lnk";
    return Exists(common) ? common : ShellFolder(CSIDL_PROGRAMS) + "\\VELAROLL.lnk";
}
std::string UserConfig() { return ShellFolder(CSIDL_APPDATA) + "\\VELAROLL\\VELAROLL.INI"; }

std::string PackageFile(const char* name) {
    std::string path = "Z:" + Variable("VELAROLL_PACKAGES") + "/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Runs msiexec with the arguments to its end; its exit code.
DWORD RunInstaller(const std::string& arguments) {
    std::string output;
    return RunProgram("C:\\windows\\system32\\msiexec.exe", arguments, OutputFile("msiexec.txt"),
                      &output);
}

// The installed-programs entries named VELAROLL, as "VERSION " each.
std::string InstalledVersions() {
    std::string versions;
    HKEY keys;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKeys, 0, KEY_READ, &keys) != ERROR_SUCCESS)
        return versions;
    char name[256];
    for (DWORD i = 0; RegEnumKeyA(keys, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        std::string key = std::string(kUninstallKeys) + "\\" + name, shown, version;
        if (ReadString(HKEY_LOCAL_MACHINE, key.c_str(), "DisplayName", &shown) && shown == "VELAROLL" &&
            ReadString(HKEY_LOCAL_MACHINE, key.c_str(), "DisplayVersion", &version))
            versions += version + " ";
    }
    RegCloseKey(keys);
    return versions;
}

// The version after the one in res/version.h, as the build made the
// newer package.
std::string NewerVersion() { return Variable("VELAROLL_NEWER_VERSION"); }

void ExpectInstalled() {
    for (const char* name : kProgramFiles) {
        EXPECT_TRUE(Exists(InstalledFile(name))) << name;
        EXPECT_EQ(FileText(DistFile(name)), FileText(InstalledFile(name))) << name;
    }
    EXPECT_EQ(InstalledFile("VELAHOST.EXE"), ShortcutTarget(Shortcut()));
    std::string run;
    EXPECT_TRUE(ReadString(HKEY_LOCAL_MACHINE, kRunKey, "VELAROLL", &run)) << "every user's sign-in";
    EXPECT_EQ("\"" + InstalledFile("VELAHOST.EXE") + "\"", run);
}

TEST(Install, SilentInstallPutsEverythingInPlaceForEveryUserAndStartsTheHost) {
    ASSERT_FALSE(Exists(InstallFolder())) << "the prefix is not fresh";
    EXPECT_EQ(0u, RunInstaller("/i " + PackageFile("VELAROLL.MSI") + " /qn"));
    ExpectInstalled();
    EXPECT_EQ("1.0.0 ", InstalledVersions());
    EXPECT_TRUE(WaitForHost());
}

// A notch over a view of the test's class, through the running host's
// library, scrolls so many lines.
void ExpectNotchThroughTheHost(int lines, const char* why) {
    ASSERT_TRUE(WaitForHost());
    HWND view = MakeViewUnderCursor(kViewClass);
    TurnWheel(view);
    EXPECT_MESSAGES(LinesDown(&view, lines).rows, why);
    DestroyWindow(view);
}

TEST(Install, AWheelNotchScrollsThroughTheInstalledHost) {
    ExpectNotchThroughTheHost(3, "the sample configuration's three lines per notch");
}

TEST(Install, TheHostMadeTheUsersConfigurationFromTheSample) {
    ASSERT_TRUE(WaitUntilMade(UserConfig()));
    EXPECT_EQ(FileText(DistFile("VELAROLL.INI")), FileText(UserConfig()));
}

TEST(Upgrade, ANewerPackageReplacesTheOlderOneAndRestartsTheHost) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    DWORD oldProcess = ProcessOf(host);
    ASSERT_TRUE(WritePrivateProfileStringA("class", kViewClass, "5", UserConfig().c_str()));
    const std::string config = FileText(UserConfig());
    EXPECT_EQ(0u, RunInstaller("/i " + PackageFile("VELAROLL-NEWER.MSI") + " /qn"));
    EXPECT_FALSE(IsWindow(host)) << "the older host ended";
    ExpectInstalled();
    EXPECT_EQ(NewerVersion() + " ", InstalledVersions()) << "one entry, the newer one";
    HWND newHost = WaitForHost();
    ASSERT_TRUE(newHost);
    EXPECT_NE(oldProcess, ProcessOf(newHost));
    EXPECT_EQ(config, FileText(UserConfig()));
}

TEST(AfterUpgrade, AWheelNotchFollowsTheKeptConfiguration) {
    ExpectNotchThroughTheHost(5, "the user's five lines for the test's class");
}

TEST(Uninstall, SilentUninstallEndsTheHostAndLeavesOnlyTheConfiguration) {
    HWND host = WaitForHost();
    ASSERT_TRUE(host);
    const std::string config = FileText(UserConfig());
    ASSERT_NE("", config);
    EXPECT_EQ(0u, RunInstaller("/x " + PackageFile("VELAROLL-NEWER.MSI") + " /qn"));
    EXPECT_FALSE(IsWindow(host));
    EXPECT_FALSE(FindWindowA("VelaHostWindow", 0));
    // The installer removes the library while a program the hook entered
    // may still map it (the installer's own process among them): Windows
    // then removes it at the next start, Wine leaves it. Everything else goes.
    const std::string left = FileNames(InstallFolder());
    EXPECT_TRUE(left == "" || left == "VELAROLL.DLL ") << left;
    EXPECT_FALSE(Exists(Shortcut()));
    std::string value;
    EXPECT_FALSE(ReadString(HKEY_LOCAL_MACHINE, kRunKey, "VELAROLL", &value)) << value;
    EXPECT_EQ("", InstalledVersions());
    EXPECT_EQ(config, FileText(UserConfig()));
    EXPECT_EQ("VELAROLL.INI ", FileNames(ShellFolder(CSIDL_APPDATA) + "\\VELAROLL"));
}

}  // namespace
