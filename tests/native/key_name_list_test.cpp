#include "config/key_name_list.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

// "表" and "漢" in code page 932.
#define HYO "\x95\x5C"
#define KAN "\x8A\xBF"

// A byte the profile function never wrote: the caller's stack as it was.
const char kUnwritten = '\xEE';

// Names as a list of std::string, for comparing.
static std::vector<std::string> WalkNames(const char* names, size_t count) {
    std::vector<std::string> walked;
    size_t offset = 0;
    while (const char* name = NextWholeKeyName(names, count, &offset)) walked.push_back(name);
    return walked;
}

struct WalkCase {
    std::string buffer;  // the bytes of the whole buffer
    size_t count;        // what the call returned
    std::vector<std::string> names;
    const char* why;
};

TEST(NextWholeKeyName, GivesOnlyTheNamesEndedWithinTheCount) {
    const WalkCase cases[] = {
        {std::string("a\0b\0\0", 5), 4, {"a", "b"}, "a list that fits"},
        {std::string("\0\0", 2), 0, {}, "an empty section"},
        {std::string("only\0\0", 6), 5, {"only"}, "one name"},
        {std::string("a\0\0b\0\0", 6), 5, {"a"}, "an empty name ends the list"},
        // Measured under Wine with a 20-byte buffer: the second name is cut
        // at the count and has no second NUL after it.
        {std::string("ABCDEFGHIJ0\0ABCDEF\0Z", 20), 18, {"ABCDEFGHIJ0"}, "the last name cut"},
        // With 24 bytes the cut leaves ABCDEFGHIJ of ABCDEFGHIJ1: another
        // key's name.
        {std::string("ABCDEFGHIJ0\0ABCDEFGHIJ\0Z", 24), 22, {"ABCDEFGHIJ0"},
         "a cut that would name another key"},
        // Code page 932, 20 bytes: the unwritten byte before the NUL.
        {std::string(KAN KAN KAN KAN KAN "0\0" KAN KAN KAN "\xEE\0", 20), 19, {KAN KAN KAN KAN KAN "0"},
         "a cut double-byte name with a byte never written"},
        // Code page 932, 26 bytes: the third name is only that byte.
        {std::string(KAN KAN KAN KAN KAN "0\0" KAN KAN KAN KAN KAN "1\0\xEE\0", 26), 25,
         {KAN KAN KAN KAN KAN "0", KAN KAN KAN KAN KAN "1"}, "a cut name of unwritten bytes"},
        {std::string("abc", 3), 3, {}, "no NUL within the count at all"},
    };
    for (const WalkCase& c : cases) {
        // A buffer of exactly its own size, so that a read past it is caught.
        std::vector<char> buffer(c.buffer.begin(), c.buffer.end());
        EXPECT_EQ(c.names, WalkNames(buffer.data(), c.count)) << c.why;
    }
}

// A key name list as the profile function leaves it under code page 932
// when the names run past the buffer: whole names, then as many whole
// characters of the next as fit before the last byte, bytes never written
// up to it, and a single NUL in the last byte. count is one less than size.
static std::vector<char> CutListOf(const std::vector<std::string>& names, size_t size) {
    std::vector<char> buffer(size, kUnwritten);
    size_t at = 0;
    for (const std::string& name : names) {
        for (size_t i = 0; i < name.size();) {
            size_t width = (unsigned char)name[i] >= 0x81 ? 2 : 1;
            if (at + width > size - 1) {
                buffer[size - 1] = '\0';
                return buffer;
            }
            memcpy(&buffer[at], &name[i], width);
            at += width;
            i += width;
        }
        if (at == size - 1) break;
        buffer[at++] = '\0';
    }
    buffer[size - 1] = '\0';
    return buffer;
}

// 100 names 表00 to 表99, each followed by the same run of 漢.
static std::vector<std::string> HyoNames(int kanCount, const char* suffix) {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
        char number[3];
        snprintf(number, sizeof number, "%02d", i);
        std::string name = HYO + std::string(number);
        for (int k = 0; k < kanCount; ++k) name += KAN;
        names.push_back(name + suffix);
    }
    return names;
}

TEST(NextWholeKeyName, StaysInsideAClassListCutUnderCodePage932) {
    // 125 bytes a name with its NUL: 65 whole names fill 8125 bytes, the
    // 66th is cut at byte 8191.
    const std::vector<std::string> names = HyoNames(60, "");
    const std::vector<char> buffer = CutListOf(names, 8192);
    ASSERT_EQ('\0', buffer[8191]);
    ASSERT_NE('\0', buffer[8190]) << "a single NUL ends the list";
    const std::vector<std::string> expected(names.begin(), names.begin() + 65);
    EXPECT_EQ(expected, WalkNames(buffer.data(), 8191));
}

struct CopyCase {
    std::string names;
    size_t count;
    size_t size;
    std::string list;  // the whole list, size bytes
    const char* why;
};

TEST(CopyWholeKeyNames, EndsTheListWithAnEmptyNameInsideItsSize) {
    const CopyCase cases[] = {
        {std::string("B.EXE\0a.exe\0\0", 13), 12, 16, std::string("B.EXE\0a.exe\0\0\0\0\0", 16),
         "names that fit, the rest zero"},
        {std::string("\0\0", 2), 0, 8, std::string(8, '\0'), "no names"},
        {std::string("AB\0CD\0\0", 7), 6, 7, std::string("AB\0CD\0\0", 7),
         "names and the end fill the list exactly"},
        {std::string("AB\0CD\0\0", 7), 6, 6, std::string("AB\0\0\0\0", 6),
         "a name that would take the end's byte is left out"},
        {std::string("AB\0CDE\0F\0\0", 10), 9, 7, std::string("AB\0\0\0\0\0", 7),
         "and so is every name after it"},
        {std::string("X.EXE\0Y.E\0\xEE", 11), 9, 11, std::string("X.EXE\0\0\0\0\0\0", 11),
         "a cut name is left out"},
    };
    for (const CopyCase& c : cases) {
        std::vector<char> names(c.names.begin(), c.names.end());
        std::vector<char> list(c.size, '\x55');
        CopyWholeKeyNames(names.data(), c.count, list.data(), list.size());
        EXPECT_EQ(c.list, std::string(list.begin(), list.end())) << c.why;
    }
}

TEST(CopyWholeKeyNames, KeepsAnExeListCutUnderCodePage932InsideTheExclusionList) {
    // 29 bytes a name with its NUL: 70 whole names fill 2030 bytes, the
    // 71st is cut before an unwritten byte and the NUL at byte 2047.
    const std::vector<std::string> names = HyoNames(10, ".EXE");
    const std::vector<char> buffer = CutListOf(names, 2048);
    ASSERT_EQ(kUnwritten, buffer[2046]);
    std::vector<char> list(2048, '\x55');
    CopyWholeKeyNames(buffer.data(), 2047, list.data(), list.size());

    std::string expected;
    for (int i = 0; i < 70; ++i) expected += names[i] + std::string(1, '\0');
    expected.resize(2048, '\0');
    EXPECT_EQ(expected, std::string(list.begin(), list.end()));
}
