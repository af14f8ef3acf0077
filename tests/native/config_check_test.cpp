#include "config_check.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "host_resource_ids.h"

namespace {

int MalformedLineOf(const std::string& text) {
    return FindMalformedLine((const unsigned char*)text.data(), text.size());
}

// The text in UTF-16 of the given order, with its byte order mark.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

TEST(FindMalformedLine, EveryLineBlankCommentHeaderOrNameValue) {
    const struct {
        const char* what;
        std::string text;
        int line;
    } cases[] = {
        {"empty file", "", 0},
        {"the usual file", "[mode]\r\nInWindow=1\r\n\r\n; a comment\r\n[class]\r\nEdit=3\r\n", 0},
        {"no line break at the end", "[mode]\nWheelDown=0", 0},
        {"white space around everything", "  [mode]  \r\n\tInWindow = 1 \r\n   \r\n  ; note\r\n", 0},
        {"an empty value", "[exe]\r\nNOTEPAD.EXE=\r\n", 0},
        {"Shift-JIS name and comment",
         "[class]\r\n\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45=2\r\n; \x90\xdd\x92\xe8\r\n", 0},
        {"a header with text after it", "[mode] ; switches\r\n", 0},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF[mode]\r\nInWindow=0\r\n", 0},
        {"a lone CR ends a line", "[mode]\rInWindow=0\r", 0},
        {"a name without a value", "[mode]\r\nInWindow\r\n", 2},
        {"a typo for the equals sign", "[mode]\r\nInWindow:0\r\nWheelDown=1\r\n", 2},
        {"a value without a name", "[class]\r\nEdit=2\r\n=3\r\n", 3},
        {"a header without its bracket", "[mode\r\nInWindow=0\r\n", 1},
        {"the first of two faults", "[mode]\r\nbroken\r\nalso broken\r\n", 2},
        {"a fault after blank lines", "\r\n\r\n\r\nbroken", 4},
        {"CR LF counts as one break", "a=1\r\nb=2\r\nc\r\n", 3},
        {"a byte order mark does not hide a fault", "\xEF\xBB\xBFoops\r\n", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, MalformedLineOf(c.text)) << c.what;
}

// The sample a new user's file is made from never starts with the notice.
TEST(FindMalformedLine, TheSampleConfigurationLoads) {
    FILE* file = fopen(SAMPLE_CONFIG, "rb");
    ASSERT_TRUE(file) << SAMPLE_CONFIG;
    std::string text;
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    fclose(file);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(0, MalformedLineOf(text));
}

TEST(FindMalformedLine, ReadsUtf16OfEitherOrder) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        EXPECT_EQ(0, MalformedLineOf(Utf16("[mode]\r\nInWindow=0\r\n; c\r\n", bigEndian)));
        EXPECT_EQ(2, MalformedLineOf(Utf16("[mode]\r\nInWindow 0\r\n", bigEndian)));
        // A unit whose other byte is '=' is no equals sign.
        std::string unit = bigEndian ? std::string("\x3D\x41", 2) : std::string("\x41\x3D", 2);
        EXPECT_EQ(1, MalformedLineOf(Utf16("", bigEndian) + "\x61" + '\0' + unit));
    }
}

TEST(FingerprintConfigText, DiffersForAnyChangedByte) {
    const std::string text = "[class]\r\nEdit=2\r\n";
    const uint64_t base = FingerprintConfigText((const unsigned char*)text.data(), text.size());
    EXPECT_EQ(base, FingerprintConfigText((const unsigned char*)text.data(), text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        std::string changed = text;
        changed[i] ^= 1;
        EXPECT_NE(base, FingerprintConfigText((const unsigned char*)changed.data(), changed.size()))
            << "byte " << i;
    }
    EXPECT_NE(base, FingerprintConfigText((const unsigned char*)text.data(), text.size() - 1));
}

TEST(ChooseConfigReaction, ReloadsOnlyAGoodFileAndTellsOnceOfASaveThatFails) {
    const struct {
        const char* what;
        int loadable, changed, unseen, noticeShown;
        int reload, notice, tell;
    } cases[] = {
        {"another file of the folder changed", 1, 0, 0, 0, 0, 0, 0},
        {"a good save", 1, 1, 1, 0, 1, 0, 0},
        {"good again after a fault", 1, 1, 1, 1, 1, 0, 0},
        {"the fault undone: the bytes last loaded, read once more", 1, 0, 1, 1, 1, 0, 0},
        {"a save that fails: the last good settings stay", 0, 1, 1, 0, 0, 1, 1},
        {"another save that still fails", 0, 1, 1, 1, 0, 1, 1},
        {"still failing, another file of the folder changed", 0, 1, 0, 1, 0, 1, 0},
        {"as the start found it: what is in force, nothing to tell", 0, 0, 0, 0, 0, 0, 0},
        {"failing again with the bytes last loaded", 0, 0, 1, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        ConfigReaction r = ChooseConfigReaction(c.loadable, c.changed, c.unseen, c.noticeShown);
        EXPECT_EQ(c.reload, r.reload) << c.what;
        EXPECT_EQ(c.notice, r.notice) << c.what;
        EXPECT_EQ(c.tell, r.tell) << c.what;
    }
}

TEST(ChooseTooltipText, SaysThePauseAndTheNotice) {
    EXPECT_EQ((unsigned)IDS_TOOLTIP, ChooseTooltipText(0, 0));
    EXPECT_EQ((unsigned)IDS_TOOLTIP_PAUSED, ChooseTooltipText(1, 0));
    EXPECT_EQ((unsigned)IDS_TOOLTIP_CONFIG_BROKEN, ChooseTooltipText(0, 1));
    EXPECT_EQ((unsigned)IDS_TOOLTIP_PAUSED_CONFIG_BROKEN, ChooseTooltipText(1, 1));
}

}  // namespace
