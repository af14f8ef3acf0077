#include "dialogs/key_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The keys every combo offers: named ranges, in this order.
TEST(OfferedKeys, AreTheListedRangesInOrder) {
    const struct {
        int first, last;
    } ranges[] = {
        {0x03, 0x03}, {0x08, 0x09}, {0x0D, 0x0D}, {0x13, 0x13}, {0x15, 0x15},
        {0x19, 0x19}, {0x1B, 0x1C}, {0x20, 0x29}, {0x2B, 0x39}, {0x41, 0x5A},
        {0x70, 0x87}, {0xBA, 0xC0}, {0xDB, 0xE4},
    };
    int expected[kOfferedKeyCount + 1];
    int n = 0;
    for (const auto& r : ranges)
        for (int vk = r.first; vk <= r.last && n <= kOfferedKeyCount; ++vk) expected[n++] = vk;
    ASSERT_EQ(kOfferedKeyCount, n);
    for (int i = 0; i < kOfferedKeyCount; ++i) EXPECT_EQ(expected[i], kOfferedKeys[i]) << i;
}

TEST(OfferedKeys, LeaveOutModifiersLocksKeypadAndWindowsKeys) {
    std::set<int> offered(kOfferedKeys, kOfferedKeys + kOfferedKeyCount);
    const int missing[] = {0x0C, 0x10, 0x11, 0x12, 0x14, 0x1D, 0x1E, 0x1F, 0x2A,
                           0x5B, 0x5C, 0x5D, 0x60, 0x69, 0x6F, 0x90, 0x91};
    for (int vk : missing) EXPECT_EQ(0u, offered.count(vk)) << std::hex << vk;
}

// The arrows have names of their own on every layout; the keys of the
// separate block are named by their extended scan codes, the keypad's
// twins by their plain ones.
TEST(KeyNames, ArrowsAreFixedAndTheSeparateBlockIsExtended) {
    const struct {
        int vk;
        const wchar_t* fixed;  // 0: the layout names it
        int extended;
    } cases[] = {
        {0x25, L"←", 0}, {0x26, L"↑", 0}, {0x27, L"→", 0}, {0x28, L"↓", 0},
        {0x21, 0, 1},    {0x22, 0, 1},    {0x23, 0, 1},    {0x24, 0, 1},
        {0x2D, 0, 1},    {0x2E, 0, 1},    {0x20, 0, 0},    {0x29, 0, 0},
        {0x2C, 0, 0},    {0x41, 0, 0},    {0x0D, 0, 0},    {0x70, 0, 0},
    };
    for (const auto& c : cases) {
        const wchar_t* fixed = FixedKeyName(c.vk);
        if (c.fixed)
            EXPECT_EQ(std::wstring(c.fixed), fixed ? fixed : L"(none)") << std::hex << c.vk;
        else
            EXPECT_EQ(nullptr, fixed) << std::hex << c.vk;
        EXPECT_EQ(c.extended, NamedByExtendedScanCode(c.vk)) << std::hex << c.vk;
    }
}

// A map as a combo filled on a layout without a name for 0x1C: index 0 is
// "none", then the keys, then the end.
const unsigned char kMap[kComboKeyMapSize] = {0, 0x22, 0x26, 0x41, 0x70};

TEST(ComboIndexOfKey, FindsTheKeyOrFallsBackToNone) {
    const struct {
        int key, index;
        const char* why;
    } cases[] = {
        {0x22, 1, "first key"},
        {0x70, 4, "last key"},
        {0x1C, 0, "a key the layout could not name"},
        {0x10, 0, "Shift is never offered"},
        {0, 0, "no key: the end of the map is never matched"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.index, ComboIndexOfKey(kMap, c.key)) << c.why;
}

TEST(ComposeRowBinding, IsTheKeyWithItsModifiersOrNone) {
    const struct {
        int modifiers, selection, binding;
        const char* why;
    } cases[] = {
        {0x200, 1, 0x222, "Ctrl + Page Down"},
        {0x100, 2, 0x126, "Shift + Up"},
        {0x700, 3, 0x741, "all three modifiers"},
        {0, 4, 0x70, "no modifier"},
        {0x300, 0, kNoRowBinding, "none selected, boxes checked"},
        {0, -1, kNoRowBinding, "no selection at all"},
        {0, 5, kNoRowBinding, "past the last key"},
        {0, kComboKeyMapSize, kNoRowBinding, "past the map"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.binding, ComposeRowBinding(c.modifiers, c.selection, kMap)) << c.why;
}

TEST(ReadRowBinding, EmptyTextIsNoneAndOtherTextASignedNumber) {
    const struct {
        const char* text;
        int binding;
    } cases[] = {
        {"", kNoRowBinding}, {"222", 0x222}, {"-1", -1}, {"-5", -5}, {"zz", 0}, {"0", 0},
        {"210", 0x210},
    };
    for (const auto& c : cases) EXPECT_EQ(c.binding, ReadRowBinding(c.text)) << '"' << c.text << '"';
}
