#include "core/path_split.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

#include "cp932.h"

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

TEST(SplitPath, SeparatesDriveDirectoryNameAndExtension) {
    const SplitCase cases[] = {
        {"C:\\dir\\VELAROLL.INI", "C:", "\\dir\\", "VELAROLL", ".INI"},
        {"c:/dir/sub/name.ini", "c:", "/dir/sub/", "name", ".ini"},
        {"C:\\a/b\\name", "C:", "\\a/b\\", "name", ""},
        {"VELAROLL.INI", "", "", "VELAROLL", ".INI"},
        {"C:name.ini", "C:", "", "name", ".ini"},
        {"sub\\name.ini", "", "sub\\", "name", ".ini"},
        {"", "", "", "", ""},
        {"C:", "C:", "", "", ""},
        {"1:name.ini", "", "", "1:name", ".ini"},
        {"C:\\my.dir\\name", "C:", "\\my.dir\\", "name", ""},
        {"my.dir\\name.tar.gz", "", "my.dir\\", "name.tar", ".gz"},
        {"C:\\dir\\.ini", "C:", "\\dir\\", "", ".ini"},
        {"C:\\dir\\name.", "C:", "\\dir\\", "name", "."},
        {"C:\\dir\\", "C:", "\\dir\\", "", ""},
        // Double-byte characters whose trail byte is '\\'.
        {"C:\\" HYO "\\" HYO ".ini", "C:", "\\" HYO "\\", HYO, ".ini"},
        {"C:\\dir\\" HYO, "C:", "\\dir\\", HYO, ""},
        {HYO ".ini", "", "", HYO, ".ini"},
        {HYO "\\name.ini", "", HYO "\\", "name", ".ini"},
        {"C:\\" HYO ".d\\a" HYO "b.x", "C:", "\\" HYO ".d\\", "a" HYO "b", ".x"},
        // A lead byte at the end has no trail byte to swallow.
        {"C:\\dir\\ab\x81", "C:", "\\dir\\", "ab\x81", ""},
        {"C:\\dir.x\\\x81", "C:", "\\dir.x\\", "\x81", ""},
        // Half-width katakana (0xA1-0xDF) are single bytes.
        {"C:\\\xB1\\\xB2.ini", "C:", "\\\xB1\\", "\xB2", ".ini"},
    };
    for (const SplitCase& c : cases) {
        PathParts parts;
        SplitPath(c.path, IsCp932LeadByte, &parts);
        EXPECT_STREQ(c.drive, parts.drive) << "path " << c.path;
        EXPECT_STREQ(c.dir, parts.dir) << "path " << c.path;
        EXPECT_STREQ(c.name, parts.name) << "path " << c.path;
        EXPECT_STREQ(c.ext, parts.ext) << "path " << c.path;
    }
}

struct ResolveCase {
    const char* given;
    const char* exePath;
    const char* resolved;
};

TEST(ResolveConfigPath, PutsABareNameBesideTheExecutableAndKeepsAnyOtherPath) {
    const ResolveCase cases[] = {
        {"VELAROLL.INI", "C:\\Program Files\\host.exe", "C:\\Program Files\\VELAROLL.INI"},
        {"name", "C:\\dir\\host.exe", "C:\\dir\\name"},
        {"name.", "C:\\dir\\host.exe", "C:\\dir\\name."},
        {"", "C:\\dir\\host.exe", "C:\\dir\\"},
        {"v.ini", "C:/dir/host.exe", "C:/dir/v.ini"},
        {"v.ini", "C:\\host.exe", "C:\\v.ini"},
        {"v.ini", "C:\\" HYO "\\host.exe", "C:\\" HYO "\\v.ini"},
        {"v.ini", "C:\\dir\\" HYO ".exe", "C:\\dir\\v.ini"},
        {HYO ".ini", "C:\\dir\\host.exe", "C:\\dir\\" HYO ".ini"},
        {"D:\\conf\\v.ini", "C:\\dir\\host.exe", "D:\\conf\\v.ini"},
        {"D:v.ini", "C:\\dir\\host.exe", "D:v.ini"},
        {"sub\\v.ini", "C:\\dir\\host.exe", "sub\\v.ini"},
        {"sub/v.ini", "C:\\dir\\host.exe", "sub/v.ini"},
        {"\\v.ini", "C:\\dir\\host.exe", "\\v.ini"},
        {HYO "\\v.ini", "C:\\dir\\host.exe", HYO "\\v.ini"},
    };
    for (const ResolveCase& c : cases) {
        char out[260];
        EXPECT_EQ(1, ResolveConfigPath(c.given, c.exePath, IsCp932LeadByte, out, sizeof out))
            << "given " << c.given;
        EXPECT_STREQ(c.resolved, out) << "given " << c.given << ", exe " << c.exePath;
    }
}

struct LengthCase {
    std::string given;
    std::string resolved;  // empty: rejected
    const char* why;
};

TEST(ResolveConfigPath, RejectsAResultThatDoesNotFitWithItsNul) {
    const char* exePath = "C:\\dir\\host.exe";  // directory "C:\\dir\\": 7 bytes
    const std::string name248 = std::string(248, 'n') + ".ini";
    const std::string path259 = "D:\\" + std::string(256, 'n');
    const LengthCase cases[] = {
        {name248, "C:\\dir\\" + name248, "bare name joined to 259 bytes"},
        {std::string(249, 'n') + ".ini", "", "bare name joined to 260 bytes"},
        {path259, path259, "given path of 259 bytes"},
        {"D:\\" + std::string(257, 'n'), "", "given path of 260 bytes"},
        {std::string(300, 'n'), "", "bare name longer than any path"},
    };
    for (const LengthCase& c : cases) {
        char out[260] = "left over";
        EXPECT_EQ(c.resolved.empty() ? 0 : 1,
                  ResolveConfigPath(c.given.c_str(), exePath, IsCp932LeadByte, out, sizeof out))
            << c.why;
        EXPECT_EQ(c.resolved, out) << c.why;
    }
}

TEST(ResolveConfigPath, RefusesABareNameWhenTheExecutablesPathIsUnknown) {
    const ResolveCase cases[] = {
        {"VELAROLL.INI", 0, ""},
        {"", 0, ""},
        {"D:\\conf\\v.ini", 0, "D:\\conf\\v.ini"},
        {"D:v.ini", 0, "D:v.ini"},
        {"sub\\v.ini", 0, "sub\\v.ini"},
    };
    for (const ResolveCase& c : cases) {
        char out[260] = "left over";
        EXPECT_EQ(c.resolved[0] ? 1 : 0,
                  ResolveConfigPath(c.given, c.exePath, IsCp932LeadByte, out, sizeof out))
            << "given " << c.given;
        EXPECT_STREQ(c.resolved, out) << "given " << c.given;
    }
}

TEST(BuildHelpPath, NamesTheHelpFileInTheLibrarysDirectory) {
    const struct {
        const char* dllPath;
        const char* helpPath;
    } cases[] = {
        {"C:\\lib\\VELAROLL.DLL", "C:\\lib\\VELAROLL.HLP"},
        {"C:\\VELAROLL.DLL", "C:\\VELAROLL.HLP"},
        {"C:\\" HYO "\\VELAROLL.DLL", "C:\\" HYO "\\VELAROLL.HLP"},
        {"C:\\lib\\" HYO ".dll", "C:\\lib\\VELAROLL.HLP"},
        {"\\\\server\\share\\v.dll", "\\\\server\\share\\VELAROLL.HLP"},
    };
    for (const auto& c : cases) {
        char out[260];
        EXPECT_EQ(1, BuildHelpPath(c.dllPath, IsCp932LeadByte, out, sizeof out)) << c.dllPath;
        EXPECT_STREQ(c.helpPath, out) << c.dllPath;
    }

    // "VELAROLL.HLP" is 12 bytes: a directory of 247 bytes just fits.
    std::string fits = "C:\\" + std::string(243, 'd') + "\\x.dll";
    std::string tooLong = "C:\\" + std::string(244, 'd') + "\\x.dll";
    char out[260] = "left over";
    EXPECT_EQ(1, BuildHelpPath(fits.c_str(), IsCp932LeadByte, out, sizeof out));
    EXPECT_EQ(259u, strlen(out));
    EXPECT_EQ(0, BuildHelpPath(tooLong.c_str(), IsCp932LeadByte, out, sizeof out));
    EXPECT_STREQ("", out);
}

TEST(PathFolder, KeepsTheDriveAndDirectoryWithTheirLastSeparator) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Users\\taro\\AppData\\Roaming\\VELAROLL\\VELAROLL.INI",
         "C:\\Users\\taro\\AppData\\Roaming\\VELAROLL\\"},
        {"C:\\VELAHOST.EXE", "C:\\"},
        {"C:/tools/v.ini", "C:/tools/"},
        // The trail byte of HYO is '\\': it ends no directory.
        {"C:\\" HYO "\\v.ini", "C:\\" HYO "\\"},
        {"C:\\dir\\" HYO, "C:\\dir\\"},
        {"\\\\server\\share\\v.ini", "\\\\server\\share\\"},
        {"VELAROLL.INI", ""},
    };
    for (const auto& c : cases) {
        char out[260];
        EXPECT_EQ(1, PathFolder(c.path, IsCp932LeadByte, out, sizeof out)) << c.path;
        EXPECT_STREQ(c.folder, out) << c.path;
    }
    char small[4];
    EXPECT_EQ(0, PathFolder("C:\\dir\\v.ini", IsCp932LeadByte, small, sizeof small));
    EXPECT_STREQ("", small);
}
