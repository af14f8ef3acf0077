// The version resource of the library and of the host of this build's
// bitness (VELAROLL.DLL and VELAHOST.EXE, or VELARO64.DLL and VELAHO64.EXE),
// read from the copies beside this program as a user's Explorer reads them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "library_image.h"

namespace {

std::wstring Value(const std::vector<char>& block, const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    wchar_t* value = 0;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), (void**)&value, &length) || !length) return L"";
    return value;
}

TEST(VersionResource, LibraryAndHostCarryTheProductNameAndVersionInJapanese) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    const struct {
        const char* file;
        DWORD type;
    } binaries[] = {{LIBRARY_FILE, VFT_DLL}, {HOST_FILE, VFT_APP}};
    for (const auto& binary : binaries) {
        SCOPED_TRACE(binary.file);
        const std::string path = std::string(folder) + binary.file;
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        ASSERT_NE(0u, size);
        std::vector<char> block(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));

        // One translation: Japanese, UTF-16.
        WORD* translation = 0;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", (void**)&translation,
                                   &length));
        ASSERT_EQ(4u, length);
        EXPECT_EQ(1041, translation[0]);
        EXPECT_EQ(1200, translation[1]);

        EXPECT_EQ(L"ヴェラロール", Value(block, L"ProductName"));
        // The publisher the setup program writes too, which Task Manager's
        // list of programs started at sign-in shows.
        EXPECT_EQ(L"ヴェラロール開発チーム", Value(block, L"CompanyName"));
        EXPECT_EQ(L"1.0.0", Value(block, L"FileVersion"));
        EXPECT_EQ(L"1.0.0", Value(block, L"ProductVersion"));
        std::wstring original(binary.file, binary.file + strlen(binary.file));
        EXPECT_EQ(original, Value(block, L"OriginalFilename"));

        VS_FIXEDFILEINFO* fixed = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", (void**)&fixed, &length));
        EXPECT_EQ(MAKELONG(0, 1), fixed->dwFileVersionMS);
        EXPECT_EQ(0u, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
        EXPECT_EQ(binary.type, fixed->dwFileType);
    }
}

}  // namespace
