// Class and program names that the scroll target search recognises.
#include <gtest/gtest.h>

#include "wheel/class_names.h"

TEST(ScrollBarKindOfClass, NamesTheThreeScrollBarClasses) {
    const struct {
        const char* className;
        ScrollBarKind kind;
    } cases[] = {
        {"ScrollBar", kStyleOrientedBar},
        {"js-scroll", kStyleOrientedBar},
        {"JSSCROLLBAR", kShapeOrientedBar},
        {"jsscrollbar", kShapeOrientedBar},
        {"msctls_trackbar32", kNotAScrollBar},
        {"scrollbars", kNotAScrollBar},
        {"Static", kNotAScrollBar},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.kind, ScrollBarKindOfClass(c.className)) << c.className;
    }
}

TEST(IsTrackbarClassName, AcceptsBothTrackbarClassNames) {
    EXPECT_TRUE(IsTrackbarClassName("msctls_trackbar32"));
    EXPECT_TRUE(IsTrackbarClassName("MSCTLS_TRACKBAR"));
    EXPECT_FALSE(IsTrackbarClassName("msctls_trackbar3"));
    EXPECT_FALSE(IsTrackbarClassName("msctls_updown32"));
}

TEST(IsTaroFrameClassName, NeedsAfx2PrefixAndExact80) {
    const struct {
        const char* className;
        int matches;
    } cases[] = {
        {"Afx:21400000:80:10011:0:0", 1},
        {"afx:2:80", 1},                  // the prefix ignores case
        {"AFX:2b0000:8:1:0:80", 1},       // ":80" anywhere
        {"Afx:2:8", 0},
        {"Afx:3400000:80", 0},
        {"Afx:", 0},
        {"Afx:2", 0},
        {"xAfx:2:80", 0},
        {"Afx:23930000:b", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.matches, IsTaroFrameClassName(c.className)) << c.className;
    }
}

TEST(IsTaroExeFileName, IgnoresLetterCase) {
    EXPECT_TRUE(IsTaroExeFileName("TARO.EXE"));
    EXPECT_TRUE(IsTaroExeFileName("Taro.exe"));
    EXPECT_FALSE(IsTaroExeFileName("TARO8.EXE"));
    EXPECT_FALSE(IsTaroExeFileName("TARO"));
}
