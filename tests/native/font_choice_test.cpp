#include "dialogs/font_choice.h"

#include <gtest/gtest.h>

// Only a Shift-JIS font draws the dialogs' Japanese; the system font of
// every other language gets a font that does.
TEST(FontShowsJapanese, OnlyAShiftJisFontDoes) {
    const struct {
        int charset;
        int shows;
        const char* what;
    } cases[] = {
        {128, 1, "SHIFTJIS_CHARSET: the system font of a Japanese system"},
        {0, 0, "ANSI_CHARSET: the system font of a Western system"},
        {1, 0, "DEFAULT_CHARSET"},
        {129, 0, "HANGEUL_CHARSET"},
        {134, 0, "GB2312_CHARSET"},
        {136, 0, "CHINESEBIG5_CHARSET"},
        {204, 0, "RUSSIAN_CHARSET"},
        {255, 0, "OEM_CHARSET"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shows, FontShowsJapanese(c.charset)) << c.what;
}
