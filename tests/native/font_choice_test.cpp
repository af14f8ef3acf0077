#include "dialogs/font_choice.h"

#include <gtest/gtest.h>

// Only a Shift-JIS font (128, the system font of a Japanese system) draws
// the dialogs' Japanese; the system font of every other language, and the
// other East Asian character sets, get a font that does.
TEST(FontShowsJapanese, OnlyAShiftJisFontDoes) {
    EXPECT_EQ(1, FontShowsJapanese(128));
    // ANSI, DEFAULT, HANGEUL, GB2312, CHINESEBIG5, RUSSIAN, OEM.
    for (int charset : {0, 1, 129, 134, 136, 204, 255})
        EXPECT_EQ(0, FontShowsJapanese(charset)) << charset;
}
