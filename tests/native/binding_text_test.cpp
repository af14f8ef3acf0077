#include "keys/binding_text.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

struct HexCase {
    const char* text;
    uint32_t value;  // ReadUnsignedHex
    uint32_t magnitude;
    int negative, overflow;
};

TEST(ReadHexText, ReadsBindingTextTheWayTheFileWritesIt) {
    const HexCase cases[] = {
        {"222", 0x222, 0x222, 0, 0},
        {"126", 0x126, 0x126, 0, 0},
        {"4a", 0x4A, 0x4A, 0, 0},
        {"4A", 0x4A, 0x4A, 0, 0},
        {"", 0, 0, 0, 0},
        {"0", 0, 0, 0, 0},
        {"300", 0x300, 0x300, 0, 0},
        {"xyz", 0, 0, 0, 0},
        {"   \t\n\v\f\r26", 0x26, 0x26, 0, 0},
        {"0x222", 0x222, 0x222, 0, 0},
        {"0X1b", 0x1B, 0x1B, 0, 0},
        {"0x", 0, 0, 0, 0},
        {"0xg1", 0, 0, 0, 0},
        {"+41", 0x41, 0x41, 0, 0},
        {"-1", 0xFFFFFFFF, 1, 1, 0},
        {"-0x26", 0xFFFFFFDA, 0x26, 1, 0},
        {" -222", 0xFFFFFDDE, 0x222, 1, 0},
        {"+-1", 0, 0, 0, 0},
        {"- 1", 0, 0, 1, 0},
        {"22g2", 0x22, 0x22, 0, 0},
        {"26 ; comment", 0x26, 0x26, 0, 0},
        {"ffffffff", 0xFFFFFFFF, 0xFFFFFFFF, 0, 0},
        {"00000000000000000041", 0x41, 0x41, 0, 0},
        {"100000000", 0xFFFFFFFF, 0xFFFFFFFF, 0, 1},
        {"123456789abcdef", 0xFFFFFFFF, 0xFFFFFFFF, 0, 1},
        {"-100000000", 0xFFFFFFFF, 0xFFFFFFFF, 1, 1},
        {"-ffffffff", 1, 0xFFFFFFFF, 1, 0},
        {"\x82\xa0" "26", 0, 0, 0, 0},
    };
    for (const HexCase& c : cases) {
        HexReading reading;
        ReadHexText(c.text, &reading);
        EXPECT_EQ(c.magnitude, reading.magnitude) << '"' << c.text << '"';
        EXPECT_EQ(c.negative, reading.negative) << '"' << c.text << '"';
        EXPECT_EQ(c.overflow, reading.overflow) << '"' << c.text << '"';
        EXPECT_EQ(c.value, ReadUnsignedHex(c.text)) << '"' << c.text << '"';
    }
}

TEST(FormatAppBindingKeyName, JoinsModuleClassAndEvent) {
    char keyName[512];
    ASSERT_EQ(1, FormatAppBindingKeyName(keyName, sizeof keyName, "TARO.EXE", "JXWMainWndClass",
                                         "SHIFTUP"));
    EXPECT_STREQ("TARO.EXE_JXWMainWndClass_SHIFTUP", keyName);
}

TEST(FormatAppBindingKeyName, RefusesAKeyWithoutAModuleName) {
    char keyName[512];
    memset(keyName, 'x', sizeof keyName);
    EXPECT_EQ(0, FormatAppBindingKeyName(keyName, sizeof keyName, "", "Edit", "NOUP"));
    EXPECT_STREQ("", keyName);
}

TEST(FormatAppBindingKeyName, RefusesANameThatDoesNotFitRatherThanCuttingIt) {
    // "M_" + class + "_NOUP" is 7 bytes more than the class name.
    char className[600];
    struct {
        size_t classLength;
        int fits;
    } cases[] = {{504, 1}, {505, 0}, {592, 0}};
    for (const auto& c : cases) {
        memset(className, 'C', c.classLength);
        className[c.classLength] = '\0';
        char keyName[512];
        memset(keyName, 'x', sizeof keyName);
        int fits = FormatAppBindingKeyName(keyName, sizeof keyName, "M", className, "NOUP");
        EXPECT_EQ(c.fits, fits) << c.classLength;
        EXPECT_EQ(c.fits ? 7 + c.classLength : 0, strlen(keyName)) << c.classLength;
    }
}

TEST(ReadSignedHex, ClampsToTheSigned32BitRange) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"222", 0x222},
        {"-1", -1},
        {" -0x26", -0x26},
        {"xyz", 0},
        {"", 0},
        {"7fffffff", INT32_MAX},
        {"80000000", INT32_MAX},
        {"ffffffff", INT32_MAX},
        {"100000000", INT32_MAX},
        {"-7fffffff", -INT32_MAX},
        {"-80000000", INT32_MIN},
        {"-80000001", INT32_MIN},
        {"-123456789abcdef", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, ReadSignedHex(c.text)) << '"' << c.text << '"';
}

struct MiddleKeyCase {
    std::string section;  // entries, each NUL-ended, then one more NUL
    int any;
    const char* why;
};

TEST(HasMiddleClickKey, FindsAMiddleClickKeyOfThisProgramForAnyClass) {
    const MiddleKeyCase cases[] = {
        {std::string("\0", 1), 0, "an empty [key] section"},
        {std::string("TARO.EXE_Edit_NOUP=26\0TARO.EXE_Edit_SHIFTDOWN=126\0\0", 51), 0,
         "wheel bindings only"},
        {std::string("TARO.EXE_Edit_MCLICK=26\0\0", 25), 1, "MCLICK"},
        {std::string("TARO.EXE_Edit_SHIFTMCLICK=26\0\0", 30), 1, "SHIFTMCLICK"},
        {std::string("TARO.EXE_Edit_CTRLMCLICK=26\0\0", 29), 1, "CTRLMCLICK"},
        {std::string("TARO.EXE_Edit_ALTMCLICK=26\0\0", 28), 1, "ALTMCLICK"},
        {std::string("taro.exe_Edit_mclick=26\0\0", 25), 1, "module and event in any case"},
        {std::string("JIRO.EXE_Edit_MCLICK=26\0\0", 25), 0, "another program's"},
        {std::string("TARO.EXEX_Edit_MCLICK=26\0\0", 26), 0, "a program whose name goes on"},
        {std::string("TARO.EXE_MCLICK=26\0\0", 20), 1, "no class between: counted, to be safe"},
        {std::string("TARO.EXE_Edit_MCLICK\0\0", 22), 0, "a bare name binds nothing"},
        {std::string("TARO.EXE_Edit_XMCLICK=26\0\0", 26), 0, "an event that only ends so"},
        {std::string("TARO.EXE_Edit_MCLICK=0\0\0", 24), 1, "any value, 0 too"},
    };
    for (const MiddleKeyCase& c : cases) {
        ProfileSection section = {c.section.c_str(), c.section.size() - 1};
        EXPECT_EQ(c.any, HasMiddleClickKey(&section, "TARO.EXE")) << c.why;
    }
}
