#include "config/ansi_upper_case.h"

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

static int IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

TEST(UpperCaseAnsi, UpperCasesAsciiLettersAndLeavesDoubleByteCharactersAlone) {
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"taro.exe", "TARO.EXE"},
        {"Notepad.Exe", "NOTEPAD.EXE"},
        {"az@[`{09_-", "AZ@[`{09_-"},
        {"", ""},
        // Double-byte characters whose trail bytes are ASCII letters:
        // "テス" (0x83 'e' 0x83 'X'), "Ｂ" (0x82 'a'), "瀲" (0xE0 'q'), "表".
        {"\x83\x65\x83\x58.exe", "\x83\x65\x83\x58.EXE"},
        {"a\x82\x61z", "A\x82\x61Z"},
        {"\xE0\x71x", "\xE0\x71X"},
        {"\x95\x5C" "abc", "\x95\x5C" "ABC"},
        // Half-width katakana and 0x80 are single bytes: the letter after
        // them is a letter of its own.
        {"\xB1z\xDFy", "\xB1Z\xDFY"},
        {"\x80q", "\x80Q"},
        // A lead byte at the end.
        {"ab\x82", "AB\x82"},
    };
    for (const auto& c : cases) {
        // Exactly as long as the text, so that reading past its NUL shows.
        std::vector<char> text(c.text, c.text + strlen(c.text) + 1);
        UpperCaseAnsi(text.data(), IsCp932LeadByte);
        EXPECT_STREQ(c.upper, text.data()) << c.text;
    }
}
