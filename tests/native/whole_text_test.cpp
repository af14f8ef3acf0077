#include "core/whole_text.h"

#include <gtest/gtest.h>

#include <string>

// Parts joined whole into a buffer of characters, or refused whole: a
// message naming a file never names a cut path.
TEST(JoinWholeText, JoinsThePartsOrNothing) {
    const wchar_t* parts[] = {L"設定ファイル ", L"C:\\ユーザー\\V.INI", L" です"};
    const std::wstring whole = L"設定ファイル C:\\ユーザー\\V.INI です";
    const struct {
        size_t size, count;
        int fits;
        const wchar_t* text;
    } cases[] = {
        {64, 3, 1, L"設定ファイル C:\\ユーザー\\V.INI です"},
        {whole.size() + 1, 3, 1, L"設定ファイル C:\\ユーザー\\V.INI です"},
        {whole.size(), 3, 0, L""},
        {64, 1, 1, L"設定ファイル "},
        {64, 0, 1, L""},
        {1, 0, 1, L""},
    };
    for (const auto& c : cases) {
        wchar_t text[65];
        for (wchar_t& t : text) t = L'#';
        EXPECT_EQ(c.fits, JoinWholeText(text, c.size, parts, c.count)) << c.size << " " << c.count;
        EXPECT_EQ(std::wstring(c.text), text) << c.size << " " << c.count;
        EXPECT_EQ(L'#', text[c.size]) << "nothing past the buffer";
    }
}
