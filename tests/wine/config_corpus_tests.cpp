// Malformed configuration files, each read by LoadSettings and the key
// binding loaders through the real private-profile functions: every one
// loads, and gives the defaults or whatever part of it is readable.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/section_reading.h"
#include "config/settings_loader.h"
#include "core/ansi_code_page.h"
#include "core/cross_bitness_mapping.h"
#include "core/shared_settings.h"
#include "keys/key_bindings.h"

namespace {

enum FileKind {
    kFile,     // content is written as it stands
    kFolder,   // a folder stands where the file should be
    kLocked,   // the file is open with no sharing while it is read
    kMissing,  // there is no file
};

struct RuleEffect {
    std::string name;
    int lineCount;
};

struct CorpusCase {
    const char* what;
    FileKind kind;
    std::string content;
    // What the segment and this process hold after the load.
    int inWindow, wheelDown, noWheelWindow, nt;
    std::vector<RuleEffect> rules;  // the class rule table up to its end
    std::vector<std::string> exe;   // the exclusion list
    uint32_t noUp;                  // the [allkey] binding of "NOUP"
};

#define DEFAULT_MODE 1, 1, 0, 0
// For WheelDown: whatever GetPrivateProfileIntA makes of the text, which
// the loader stores as it comes (numbers out of range are the platform's).
const int kAsRead = 0x7EADBEEF;

std::string Bytes(const char* data, size_t size) {
    return std::string(data, size);
}

// count sections [S00000] and on, each with one key.
std::string NumberedSections(int count) {
    std::string out;
    char lines[32];
    for (int i = 0; i < count; ++i) {
        snprintf(lines, sizeof lines, "[S%05d]\r\nk=1\r\n", i);
        out += lines;
    }
    return out;
}

// Bytes of no text at all, the same on every run.
std::string Junk(size_t size) {
    std::string out(size, '\0');
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        char c = (char)(x >> 24);
        out[i] = (c == '[' || c == '=' || c == '\n' || c == '\r') ? '\x80' : c;
    }
    return out;
}

// The text in UTF-16, little-endian or big-endian, with its byte-order mark.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    }
    return out;
}

// count keys named prefix00000 and on, each =value, one a line.
std::string NumberedKeys(const char* prefix, int count, const char* value) {
    std::string out;
    char line[64];
    for (int i = 0; i < count; ++i) {
        snprintf(line, sizeof line, "%s%05d=%s\r\n", prefix, i, value);
        out += line;
    }
    return out;
}

std::vector<RuleEffect> NumberedRules(const char* prefix, int count, int lineCount) {
    std::vector<RuleEffect> rules;
    char name[32];
    for (int i = 0; i < count; ++i) {
        snprintf(name, sizeof name, "%s%05d", prefix, i);
        rules.push_back({name, lineCount});
    }
    return rules;
}

std::vector<std::string> NumberedNames(const char* prefix, int count, const char* suffix) {
    std::vector<std::string> names;
    char name[32];
    for (int i = 0; i < count; ++i) {
        snprintf(name, sizeof name, "%s%05d%s", prefix, i, suffix);
        names.push_back(name);
    }
    return names;
}

const std::string kModeFive = "[mode]\r\nWheelDown=5\r\n";

std::vector<CorpusCase> Corpus() {
    const std::string k32(32, 'K'), k255(255, 'K');
    return {
        // Nothing, or nothing readable.
        {"an empty file", kFile, "", DEFAULT_MODE, {}, {}, 0},
        {"binary junk", kFile, Junk(4096), DEFAULT_MODE, {}, {}, 0},
        {"binary junk, then a section", kFile, Junk(4096) + "\r\n" + kModeFive, 1, 5, 0, 0, {}, {},
         0},
        {"NUL bytes only", kFile, std::string(1000, '\0'), DEFAULT_MODE, {}, {}, 0},
        {"a NUL inside a key", kFile, Bytes("[mode]\r\nWheel\0Down=5\r\nInWindow=0\r\n", 33),
         0, 1, 0, 0, {}, {}, 0},
        {"a NUL after the section name", kFile, Bytes("[mode]\0\r\nWheelDown=5\r\n", 23), 1, 5,
         0, 0, {}, {}, 0},
        // Other encodings.
        {"UTF-16 little-endian with its mark", kFile, Utf16(kModeFive, false), 1, 5, 0, 0, {},
         {}, 0},
        {"UTF-16 big-endian with its mark", kFile, Utf16(kModeFive, true), 1, 5, 0, 0, {}, {}, 0},
        {"UTF-16 without a mark", kFile, Utf16(kModeFive, false).substr(2), DEFAULT_MODE, {}, {},
         0},
        {"a UTF-16 mark alone", kFile, "\xFF\xFE", DEFAULT_MODE, {}, {}, 0},
        {"UTF-8 with its mark", kFile, "\xEF\xBB\xBF" + kModeFive, 1, 5, 0, 0, {}, {}, 0},
        // Huge sections.
        {"10^5 [class] keys", kFile, "[class]\r\n" + NumberedKeys("C", 100000, "2"),
         DEFAULT_MODE, NumberedRules("C", kClassRuleLimit, 2), {}, 0},
        {"10^5 [exe] keys", kFile, "[exe]\r\n" + NumberedKeys("X", 100000, ""), DEFAULT_MODE, {},
         NumberedNames("X", 292, ""), 0},
        {"10^5 keys before a switch", kFile,
         "[mode]\r\n" + NumberedKeys("J", 100000, "1") + "WheelDown=5\r\n", 1, 5, 0, 0, {}, {},
         0},
        {"10^5 sections before [mode]", kFile, NumberedSections(100000) + kModeFive, 1, 5, 0, 0,
         {}, {}, 0},
        // Key and value lengths around the buffers.
        {"a [class] key of 32 bytes", kFile, "[class]\r\n" + k32 + "=4\r\n", DEFAULT_MODE,
         {{k32, 4}}, {}, 0},
        {"a [class] key of 33 bytes", kFile, "[class]\r\n" + k32 + "L=4\r\n", DEFAULT_MODE,
         {{k32, 4}}, {}, 0},
        {"a [class] key of 255 bytes", kFile, "[class]\r\n" + k255 + "=4\r\n", DEFAULT_MODE,
         {{k32, 4}}, {}, 0},
        {"a [class] key of 1024 bytes", kFile, "[class]\r\n" + std::string(1024, 'K') + "=4\r\n",
         DEFAULT_MODE, {{k32, 4}}, {}, 0},
        {"a [class] key of 8189 bytes", kFile, "[class]\r\n" + std::string(8189, 'K') + "=4\r\n",
         DEFAULT_MODE, {{k32, 4}}, {}, 0},
        // The list fills the buffer to its last byte, as a cut list does:
        // the name is taken for cut.
        {"a [class] key of 8190 bytes", kFile, "[class]\r\n" + std::string(8190, 'K') + "=4\r\n",
         DEFAULT_MODE, {}, {}, 0},
        {"a [class] key of 8191 bytes", kFile, "[class]\r\n" + std::string(8191, 'K') + "=4\r\n",
         DEFAULT_MODE, {}, {}, 0},
        {"a [class] key of 8192 bytes", kFile, "[class]\r\n" + std::string(8192, 'K') + "=4\r\n",
         DEFAULT_MODE, {}, {}, 0},
        {"a [class] key of 8193 bytes, then one short", kFile,
         "[class]\r\n" + std::string(8193, 'K') + "=4\r\nEDIT=0\r\n", DEFAULT_MODE, {}, {}, 0},
        {"an [exe] key of 2045 bytes", kFile, "[exe]\r\n" + std::string(2045, 'E') + "=\r\n",
         DEFAULT_MODE, {}, {std::string(2045, 'E')}, 0},
        {"an [exe] key of 2046 bytes", kFile, "[exe]\r\n" + std::string(2046, 'E') + "=\r\n",
         DEFAULT_MODE, {}, {}, 0},
        {"an [exe] key of 2048 bytes", kFile, "[exe]\r\n" + std::string(2048, 'E') + "=\r\n",
         DEFAULT_MODE, {}, {}, 0},
        {"a switch value with 300 blanks after it", kFile,
         "[mode]\r\nWheelDown=5" + std::string(300, ' ') + "\r\n", 1, 5, 0, 0, {}, {}, 0},
        {"a switch value of 10^5 digits", kFile,
         "[mode]\r\nWheelDown=" + std::string(100000, '5') + "\r\n", 1, kAsRead, 0, 0, {}, {}, 0},
        {"a binding of 127 bytes", kFile, "[allkey]\r\nNOUP=" + std::string(125, '0') + "26\r\n",
         DEFAULT_MODE, {}, {}, 0x26},
        {"a binding of 129 bytes, cut to its zeros", kFile,
         "[allkey]\r\nNOUP=" + std::string(127, '0') + "26\r\n", DEFAULT_MODE, {}, {}, 0},
        {"a binding of 10^5 bytes", kFile, "[allkey]\r\nNOUP=" + std::string(100000, '2') + "\r\n",
         DEFAULT_MODE, {}, {}, 0xFFFFFFFF},
        // Duplicates.
        {"a key twice", kFile, "[mode]\r\nWheelDown=5\r\nWheelDown=7\r\n", 1, 5, 0, 0, {}, {}, 0},
        {"a section twice: the first counts", kFile,
         "[mode]\r\nWheelDown=5\r\n[mode]\r\nInWindow=0\r\n", 1, 5, 0, 0, {}, {}, 0},
        // Listed twice, read twice as the first: the first rule wins anyway.
        {"a [class] key twice", kFile, "[class]\r\nEDIT=1\r\nEDIT=2\r\n", DEFAULT_MODE,
         {{"EDIT", 1}, {"EDIT", 1}}, {}, 0},
        {"a [class] key twice in two cases", kFile, "[class]\r\nEdit=1\r\nEDIT=2\r\n",
         DEFAULT_MODE, {{"Edit", 1}, {"EDIT", 1}}, {}, 0},
        // Sections and lines out of shape.
        {"keys before any section", kFile, "WheelDown=5\r\n[class]\r\nEDIT=1\r\n", DEFAULT_MODE,
         {{"EDIT", 1}}, {}, 0},
        {"no [mode] section", kFile, "[class]\r\nEDIT=1\r\n", DEFAULT_MODE, {{"EDIT", 1}}, {}, 0},
        {"a section name without its bracket", kFile, "[mode\r\nWheelDown=5\r\n", DEFAULT_MODE,
         {}, {}, 0},
        {"a section name in blanks", kFile, "[ mode ]\r\nWheelDown=5\r\n", 1, 5, 0, 0, {}, {}, 0},
        {"a key without '='", kFile, "[mode]\r\nWheelDown\r\nInWindow=0\r\n", 0, 1, 0, 0, {}, {},
         0},
        {"blanks around key and value", kFile, "[mode]\r\n  WheelDown  =  5  \r\n", 1, 5, 0, 0,
         {}, {}, 0},
        // Shift-JIS and broken double-byte text.
        {"a Shift-JIS class name", kFile, "[class]\r\n\x95\x5C\x8E\xA6=4\r\n", DEFAULT_MODE,
         {{"\x95\x5C\x8E\xA6", 4}}, {}, 0},
        // The lead byte takes the '=' for its trail: no key on that line.
        {"a lead byte ending a key", kFile, "[class]\r\nAB\x95=4\r\n", DEFAULT_MODE, {}, {},
         0},
        {"a lead byte before '='", kFile, "[class]\r\nAB\x81=4\r\nEDIT=1\r\n", DEFAULT_MODE,
         {{"EDIT", 1}}, {}, 0},
        {"a lead byte ending the file", kFile, "[class]\r\nEDIT=1\r\n\x95", DEFAULT_MODE,
         {{"EDIT", 1}}, {}, 0},
        {"half-width katakana", kFile, "[class]\r\n\xB6\xB5=2\r\n", DEFAULT_MODE,
         {{"\xB6\xB5", 2}}, {}, 0},
        // Line ends.
        {"lone CR line ends", kFile, "[mode]\rWheelDown=5\rInWindow=0\r", 0, 5, 0, 0, {}, {}, 0},
        {"LF line ends", kFile, "[mode]\nWheelDown=5\nInWindow=0\n", 0, 5, 0, 0, {}, {}, 0},
        {"no final line end", kFile, "[mode]\r\nWheelDown=5", 1, 5, 0, 0, {}, {}, 0},
        {"mixed line ends", kFile, "[mode]\r\nWheelDown=5\nInWindow=0\r\nNT=1", 0, 5, 0, 1, {},
         {}, 0},
        // The file system.
        {"a folder where the file should be", kFolder, "", DEFAULT_MODE, {}, {}, 0},
        {"a file no one may read now", kLocked, kModeFive, DEFAULT_MODE, {}, {}, 0},
        {"no file", kMissing, "", DEFAULT_MODE, {}, {}, 0},
        // Numbers.
        {"-2147483649", kFile, "[mode]\r\nWheelDown=-2147483649\r\n", 1, kAsRead, 0, 0, {}, {},
         0},
        {"99999999999", kFile, "[mode]\r\nWheelDown=99999999999\r\n", 1, kAsRead, 0, 0, {}, {},
         0},
        {"\"0x\"", kFile, "[mode]\r\nWheelDown=0x\r\n", 1, 0, 0, 0, {}, {}, 0},
        {"\"  7  \"", kFile, "[mode]\r\nWheelDown=  7  \r\n", 1, 7, 0, 0, {}, {}, 0},
        {"\"7abc\"", kFile, "[mode]\r\nWheelDown=7abc\r\n", 1, 7, 0, 0, {}, {}, 0},
        {"\"abc\"", kFile, "[mode]\r\nWheelDown=abc\r\n", 1, 0, 0, 0, {}, {}, 0},
        {"an empty value", kFile, "[mode]\r\nWheelDown=\r\n", 1, 1, 0, 0, {}, {}, 0},
        {"\"+5\"", kFile, "[mode]\r\nWheelDown=+5\r\n", 1, 5, 0, 0, {}, {}, 0},
        {"\"0x10\"", kFile, "[mode]\r\nWheelDown=0x10\r\n", 1, kAsRead, 0, 0, {}, {}, 0},
        {"\"-0\" for InWindow", kFile, "[mode]\r\nInWindow=-0\r\n", 0, 1, 0, 0, {}, {}, 0},
        {"odd line counts", kFile,
         "[class]\r\nA=-2147483649\r\nB=99999999999\r\nC=0x\r\nD=  7  \r\n", DEFAULT_MODE,
         {{"A", 3}, {"B", 3}, {"C", 0}, {"D", 7}}, {}, 0},
        {"odd bindings", kFile, "[allkey]\r\nNOUP= 0x26\r\nNODOWN=-26\r\n", DEFAULT_MODE, {}, {},
         0x26},
    };
}

class ConfigCorpus : public testing::Test {
protected:
    std::string folder_;

    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        char folder[MAX_PATH];
        snprintf(folder, sizeof folder, "%svelaroll-corpus-%lu\\", temp, GetCurrentProcessId());
        folder_ = folder;
        CreateDirectoryA(folder_.c_str(), 0);
    }
    void TearDown() override { RemoveDirectoryA(folder_.c_str()); }
};

// Rules as "[name=lines]" one after another, for a readable mismatch.
std::string Describe(const std::vector<RuleEffect>& rules) {
    std::string out;
    for (const RuleEffect& r : rules) out += "[" + r.name + "=" + std::to_string(r.lineCount) + "]";
    return out;
}

// Puts the file of c at path as its kind says; *lock receives the handle
// that keeps a locked file open.
void PlaceCorpusFile(const CorpusCase& c, const char* path, HANDLE* lock) {
    *lock = INVALID_HANDLE_VALUE;
    if (c.kind == kFolder) {
        ASSERT_TRUE(CreateDirectoryA(path, 0)) << c.what;
    } else if (c.kind == kFile || c.kind == kLocked) {
        FILE* file = fopen(path, "wb");
        ASSERT_TRUE(file != 0) << c.what;
        fwrite(c.content.data(), 1, c.content.size(), file);
        fclose(file);
        if (c.kind == kLocked) {
            *lock = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, 0, OPEN_EXISTING, 0, 0);
            ASSERT_NE(INVALID_HANDLE_VALUE, *lock) << c.what;
        }
    }
}

// Places the file of c as the configuration in folder, under a name of its
// own for each (kind, index), since the profile functions cache files;
// path (MAX_PATH) receives it.
void UseCorpusFile(const CorpusCase& c, const std::string& folder, const char* kind, size_t index,
                   char* path, HANDLE* lock) {
    snprintf(path, MAX_PATH, "%s%s-%03u.ini", folder.c_str(), kind, (unsigned)index);
    PlaceCorpusFile(c, path, lock);
    strcpy(g_shared.configPath, path);
}

void RemoveCorpusFile(const CorpusCase& c, const char* path, HANDLE lock) {
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    if (c.kind == kFolder)
        RemoveDirectoryA(path);
    else
        DeleteFileA(path);
}

TEST_F(ConfigCorpus, EveryFileLoadsToItsDefaultsOrItsReadablePart) {
    const std::vector<CorpusCase> corpus = Corpus();
    for (size_t i = 0; i < corpus.size(); ++i) {
        const CorpusCase& c = corpus[i];
        char path[MAX_PATH];
        HANDLE lock;
        UseCorpusFile(c, folder_, "corpus", i, path, &lock);
        g_crossBitness->inWindow = g_crossBitness->wheelDown = g_crossBitness->noWheelWindow = g_modeNT = 99;
        EXPECT_EQ(1, LoadSettings()) << c.what;
        g_shared.globalKeysGeneration = kNeverRead;
        LoadGlobalKeyBindings();

        EXPECT_EQ(c.inWindow, g_crossBitness->inWindow) << c.what;
        int wheelDown = c.wheelDown == kAsRead
                            ? (int)GetPrivateProfileIntA("mode", "WheelDown", 1, path)
                            : c.wheelDown;
        EXPECT_EQ(wheelDown, g_crossBitness->wheelDown) << c.what;
        EXPECT_EQ(c.noWheelWindow, g_crossBitness->noWheelWindow) << c.what;
        EXPECT_EQ(c.nt, g_modeNT) << c.what;
        const ClassRule* table = g_shared.tables.classRules[g_shared.tables.generation & 1];
        std::vector<RuleEffect> rules;
        for (int r = 0; r < kClassRuleCapacity && table[r].name[0]; ++r)
            rules.push_back({table[r].name, table[r].lineCount});
        EXPECT_EQ(Describe(c.rules), Describe(rules)) << c.what;
        const char* list = g_shared.tables.exclusionList[g_shared.tables.generation & 1];
        std::vector<std::string> exe;
        for (const char* p = list; *p; p += strlen(p) + 1) exe.push_back(p);
        EXPECT_EQ(c.exe, exe) << c.what;
        EXPECT_EQ(c.noUp, (uint32_t)g_shared.globalKeys[kEventNoUp]) << c.what;

        RemoveCorpusFile(c, path, lock);
    }
}

// Files that only the two readings of a section are compared on: the
// shapes of values and names that a reading in memory has to answer as the
// profile functions do.
std::vector<CorpusCase> SectionShapes() {
    std::vector<CorpusCase> shapes;
    const std::string contents[] = {
        "[mode]\r\nWheelDown=\"5\"\r\nInWindow='0'\r\nNT=\"7\r\nNoWheelWindow=\"\"\r\n",
        "[mode]\r\n;WheelDown=5\r\nWheelDown=6\r\n; a comment\r\n=4\r\n",
        "[mode]\r\nWheelDown\r\nWheelDown=5\r\n",
        "[mode]\r\nwheeldown=0b101\r\nINWINDOW=0o17\r\nNT=0X10\r\n",
        "[mode]\r\nWheelDown=" + std::string(40, '0') + "7\r\n",
        "[allkey]\r\nnoup=126\r\nNOUP=127\r\nNODOWN=\"222\"\r\nSHIFTUP=x\r\n",
        "[key]\r\nTARO.EXE_\x95\x41_NOUP=26\r\nTARO.EXE_\x95\x61_NOUP=27\r\n",
        "[class]\r\nedit=4\r\nEDIT=5\r\n",
        "[class]\r\nA=1\r\n[CLASS]\r\nB=2\r\n[class]\r\nC=3\r\n",
        "[exe]\r\n\x95\x5C.EXE=\r\nTARO.EXE\r\nJIRO.EXE=x\r\n",
    };
    for (const std::string& text : contents)
        shapes.push_back({"a shape of value or name", kFile, text, DEFAULT_MODE, {}, {}, 0});
    return shapes;
}

// The key names of section in a buffer of size bytes, as the profile
// function gives them (count bytes), and as the reading in memory gives them.
std::string KeyByKeyNames(const char* section, size_t size, const char* path) {
    std::vector<char> names(size, '\xFF');
    DWORD count = GetPrivateProfileStringA(section, 0, "", names.data(), size, path);
    return std::string(names.data(), count);
}

std::string InMemoryNames(const ProfileSection* read, size_t size) {
    std::vector<char> names(size, '\xFF');
    size_t count = ListSectionKeyNames(read, names.data(), size, IsAnsiLeadByte);
    return std::string(names.data(), count);
}

// The keys a section is asked for: its listed names, each also in lower
// case, and the names the library asks for whether they stand there or not.
std::vector<std::string> ProbeKeys(const std::string& listed) {
    std::vector<std::string> keys = {"InWindow", "WheelDown", "NoWheelWindow", "DoubleScroll",
                                     "NT", "TARO.EXE_\x95\x41_NOUP", "TARO.EXE_\x95\x61_NOUP"};
    for (int event = 0; event < kBindingEventCount; ++event)
        keys.push_back(kBindingEventNames[event]);
    // Enough of a huge section to cover what the loader reads of it.
    size_t taken = 0;
    for (size_t at = 0; at < listed.size() && taken < 300; ++taken) {
        std::string name = listed.c_str() + at;
        at += name.size() + 1;
        if (name.empty()) break;
        keys.push_back(name);
        std::string lower = name;
        for (char& ch : lower)
            if (ch >= 'A' && ch <= 'Z') ch = (char)(ch - 'A' + 'a');
        keys.push_back(lower);
    }
    return keys;
}

TEST_F(ConfigCorpus, TheSectionReadInMemoryAnswersAsTheProfileCallsDo) {
    std::vector<CorpusCase> files = Corpus();
    std::vector<CorpusCase> shapes = SectionShapes();
    files.insert(files.end(), shapes.begin(), shapes.end());
    const char* sections[] = {"exe", "class", "mode", "key", "allkey"};
    // The buffers the loader lists names into, and one that cuts sooner.
    const size_t listSizes[] = {2048, 8192, 20};
    for (size_t i = 0; i < files.size(); ++i) {
        const CorpusCase& c = files[i];
        char path[MAX_PATH];
        HANDLE lock;
        UseCorpusFile(c, folder_, "sections", i, path, &lock);
        for (const char* name : sections) {
            ProfileSection read;
            ReadSection(name, &read);
            for (size_t size : listSizes)
                EXPECT_EQ(KeyByKeyNames(name, size, path), InMemoryNames(&read, size))
                    << c.what << " [" << name << "] names in " << size << " bytes";
            for (const std::string& key : ProbeKeys(KeyByKeyNames(name, 8192, path))) {
                EXPECT_EQ((int)GetPrivateProfileIntA(name, key.c_str(), -77, path),
                          ReadSectionInt(&read, key.c_str(), -77, IsAnsiLeadByte))
                    << c.what << " [" << name << "] " << key;
                for (size_t size : {size_t(128), size_t(4)}) {
                    std::vector<char> byKey(size, '\xEE'), inMemory(size, '\xEE');
                    GetPrivateProfileStringA(name, key.c_str(), "", byKey.data(), size, path);
                    FindSectionValue(&read, key.c_str(), IsAnsiLeadByte, inMemory.data(), size);
                    EXPECT_STREQ(byKey.data(), inMemory.data())
                        << c.what << " [" << name << "] " << key << " in " << size << " bytes";
                }
            }
            FreeSection(&read);
        }
        RemoveCorpusFile(c, path, lock);
    }
}

}  // namespace
