#include "config/profile_section.h"

#include <gtest/gtest.h>

#include <string>

#include "cp932.h"

// The bytes of a literal, its NULs included, its own last NUL not.
template <size_t N>
static std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

static ProfileSection Section(const std::string& text) {
    // The text as the profile function gives it: entries, then one more NUL.
    ProfileSection section = {text.c_str(), text.empty() ? 0 : text.size() - 1};
    return section;
}

struct GrowthCase {
    unsigned long count, size;
    char first;
    int fits;
    const char* why;
};

TEST(SectionReadingFits, TellsAWholeSectionFromACutOne) {
    const GrowthCase cases[] = {
        {0, 16384, '\0', 1, "an empty or missing section"},
        {100, 16384, 'a', 1, "a short section"},
        {16381, 16384, 'a', 1, "one byte to spare"},
        {16382, 16384, 'a', 0, "a cut section gives the size less two"},
        {0, 16384, 'a', 0, "double-byte text too long for the buffer gives 0 with text"},
    };
    for (const GrowthCase& c : cases)
        EXPECT_EQ(c.fits, SectionReadingFits(c.count, c.size, c.first)) << c.why;
}

TEST(NextSectionSize, DoublesUpToTheLargestAndStops) {
    unsigned long size = kSectionFirstSize;
    int steps = 0;
    while (NextSectionSize(size) != 0) {
        EXPECT_EQ(size * 2, NextSectionSize(size));
        size = NextSectionSize(size);
        ++steps;
    }
    EXPECT_EQ(1ul << 20, size);
    EXPECT_EQ(6, steps);
}

TEST(WholeEntriesOfCutSection, LeavesOutTheCutLastEntry) {
    const std::string text("A=1\0B=2\0C=33", 12);
    ProfileSection whole = WholeEntriesOfCutSection(text.c_str(), 11);
    EXPECT_EQ(8u, whole.count);
    EXPECT_EQ(0u, WholeEntriesOfCutSection("ABC", 3).count);
}

struct ListCase {
    std::string section;
    size_t size;
    std::string names;  // the bytes within the count
    const char* why;
};

TEST(ListSectionKeyNames, ListsAsTheProfileFunctionDoes) {
    const ListCase cases[] = {
        {Bytes("A=1\0B=2\0\0"), 64, Bytes("A\0B\0"), "names with values"},
        {Bytes("A=1\0BARE\0C=\0\0"), 64, Bytes("A\0C\0"),
         "a bare name is not listed"},
        {Bytes("\0"), 64, "", "an empty section"},
        // The loader's buffers: a name of size - 3 bytes is whole, one of
        // size - 2 reaches the count and is taken for cut.
        {std::string(8189, 'K') + "=4" + Bytes("\0\0"), 8192,
         std::string(8189, 'K') + std::string(1, '\0'), "a name that just fits"},
        {std::string(8190, 'K') + "=4" + Bytes("\0\0"), 8192, std::string(8190, 'K'),
         "a name one byte longer"},
        // Measured under Wine, code page 932, in a 20-byte buffer: the
        // double-byte character takes one place of the count.
        {Bytes("TARO.EXE_" HYO "_NOUP=26\0TARO.EXE_" HYO "_NODOWN=27\0\0"), 20,
         Bytes("TARO.EXE_" HYO "_NOUP\0TA"), "a Shift-JIS name cut in characters"},
        // Five characters fit the count of 8, their ten bytes do not: what
        // fits, its last byte made the NUL, the name cut at the count.
        {Bytes(HYO HYO HYO HYO HYO "=1\0\0"), 8, Bytes(HYO HYO HYO "\x95"),
         "double-byte names longer than the buffer in bytes"},
    };
    for (const ListCase& c : cases) {
        ProfileSection section = Section(c.section);
        std::string names(c.size, '\xFF');
        size_t count = ListSectionKeyNames(&section, &names[0], c.size, IsCp932LeadByte);
        EXPECT_EQ(c.names, names.substr(0, count)) << c.why;
    }
}

struct ValueCase {
    std::string section;
    const char* key;
    size_t size;
    const char* value;
    int integer;  // ReadSectionInt with the default -1
    const char* why;
};

TEST(FindSectionValue, AnswersAsTheProfileCallsDo) {
    const ValueCase cases[] = {
        {Bytes("WheelDown=5\0\0"), "wheeldown", 128, "5", 5, "names compare without case"},
        {Bytes("A=\"5\"\0\0"), "A", 128, "5", 5, "quotes are taken away"},
        {Bytes("A='5\0\0"), "A", 128, "'5", 0, "a quote alone stays"},
        {Bytes("A=\"123\"\0\0"), "A", 4, "12", 123, "a quoted text one longer"},
        {Bytes("A\0A=5\0\0"), "A", 128, "", -1, "a bare name answers first"},
        {Bytes("A=\0\0"), "A", 128, "", -1, "an empty value gives the default"},
        {Bytes("A=1\0A=2\0\0"), "A", 128, "1", 1, "the first of two"},
        {Bytes("A=0x10\0\0"), "A", 128, "0x10", 16, "the platform's hexadecimal"},
        {Bytes("A=-2147483649\0\0"), "A", 128, "-2147483649", 2147483647,
         "an overflow wraps"},
        {Bytes("A=7abc\0\0"), "A", 128, "7abc", 7, "digits up to a letter"},
        {"A=" + std::string(40, '0') + Bytes("7\0\0"), "A", 128,
         "00000000000000000000000000000000000000007", 0,
         "the number is read from the first 29 bytes"},
        {Bytes("\x95\x41=1\0\x95\x61=2\0\0"), "\x95\x61", 128, "2", 2,
         "a double-byte character compares exactly"},
        {Bytes("B=1\0\0"), "A", 128, "", -1, "no such key"},
    };
    for (const ValueCase& c : cases) {
        ProfileSection section = Section(c.section);
        char value[128];
        FindSectionValue(&section, c.key, IsCp932LeadByte, value, c.size);
        EXPECT_STREQ(c.value, value) << c.why;
        EXPECT_EQ(c.integer, ReadSectionInt(&section, c.key, -1, IsCp932LeadByte)) << c.why;
    }
}
