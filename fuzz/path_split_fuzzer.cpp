// Splitting configuration, library and executable paths, and joining them
// into the configuration and help file paths, for any bytes and any set of
// lead bytes.
//
// Input: the lead-byte set (fuzz_input.h), the size of the buffer the paths
// are joined into (9 bits) and whether the executable's path is unknown
// (the bit above), the name the host gives and the executable's path, each
// ended by a NUL.
#include <string.h>

#include <string>

#include "core/path_split.h"
#include "fuzz_input.h"

// Which bytes of path are characters of their own, walking from its first
// byte after the drive: a lead byte is none, nor the byte after it.
static void MarkSingleBytes(const char* path, size_t from, LeadByteTest isLeadByte,
                            bool* single) {
    size_t length = strlen(path);
    for (size_t i = 0; i < length; ++i) single[i] = i < from;
    for (size_t i = from; i < length; ++i) {
        if (isLeadByte((unsigned char)path[i])) ++i;
        else single[i] = true;
    }
}

static bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

static void CheckSplit(const char* path, LeadByteTest isLeadByte, const PathParts& parts) {
    const std::string drive = parts.drive, dir = parts.dir, name = parts.name, ext = parts.ext;
    FUZZ_CHECK(drive + dir + name + ext == path, "the parts joined give back the path");

    const bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    FUZZ_CHECK(drive.size() == (letter && path[1] == ':' ? 2u : 0u),
               "a drive is a letter and a colon at the start");

    bool single[kPathPartSize];
    MarkSingleBytes(path, drive.size(), isLeadByte, single);
    const size_t dirEnd = drive.size() + dir.size();
    if (!dir.empty()) {
        FUZZ_CHECK(single[dirEnd - 1] && IsSeparator(path[dirEnd - 1]),
                   "the directory ends in a separator, a character of its own");
    }
    const size_t length = strlen(path);
    const size_t extBegin = dirEnd + name.size();
    for (size_t i = dirEnd; i < length; ++i) {
        if (!single[i]) continue;
        FUZZ_CHECK(!IsSeparator(path[i]), "no separator after the directory");
        FUZZ_CHECK(path[i] != '.' || (!ext.empty() && i <= extBegin),
                   "the extension begins at the last dot");
    }
    FUZZ_CHECK(ext.empty() || (single[extBegin] && path[extBegin] == '.'),
               "an extension begins with a dot, a character of its own");
}

static void CheckParts(const PathParts& parts) {
    FUZZ_CHECK(strnlen(parts.drive, kPathPartSize) < kPathPartSize, "drive ends in its field");
    FUZZ_CHECK(strnlen(parts.dir, kPathPartSize) < kPathPartSize, "directory ends in its field");
    FUZZ_CHECK(strnlen(parts.name, kPathPartSize) < kPathPartSize, "name ends in its field");
    FUZZ_CHECK(strnlen(parts.ext, kPathPartSize) < kPathPartSize, "extension ends in its field");
}

// out holds exactly outSize bytes, so that a write past them is caught.
static void CheckJoined(int result, const char* out, size_t outSize, const std::string& expected,
                        const char* what) {
    FUZZ_CHECK(result == (expected.size() < outSize ? 1 : 0), what);
    if (result) FUZZ_CHECK(expected == out, what);
    else FUZZ_CHECK(outSize == 0 || out[0] == '\0', "a refused path leaves the buffer empty");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    LeadByteTest isLeadByte = TakeLeadByteSet(&in);
    const size_t outSizeLow = TakeByte(&in);
    const uint8_t flags = TakeByte(&in);
    const size_t outSize = outSizeLow | (size_t)(flags & 1) << 8;
    const bool exePathKnown = (flags & 2) == 0;
    // Texts up to 400 bytes: beyond what any part can hold.
    char given[400], exePath[kPathPartSize];
    const size_t givenLength = TakeText(&in, given, sizeof given);
    TakeText(&in, exePath, sizeof exePath);

    PathParts parts;
    SplitPath(given, isLeadByte, &parts);
    CheckParts(parts);
    if (givenLength < kPathPartSize) CheckSplit(given, isLeadByte, parts);

    PathParts exe;
    SplitPath(exePath, isLeadByte, &exe);
    CheckSplit(exePath, isLeadByte, exe);
    const std::string exeFolder = std::string(exe.drive) + exe.dir;

    char* out = new char[outSize];
    int result = ResolveConfigPath(given, exePathKnown ? exePath : 0, isLeadByte, out, outSize);
    if (givenLength >= kPathPartSize) {
        FUZZ_CHECK(result == 0 && (outSize == 0 || out[0] == '\0'),
                   "a name too long for any path is refused");
    } else if (parts.drive[0] != '\0' || parts.dir[0] != '\0') {
        CheckJoined(result, out, outSize, given,
                    "a path with a drive or directory stands as given");
    } else if (!exePathKnown) {
        FUZZ_CHECK(result == 0 && (outSize == 0 || out[0] == '\0'),
                   "a bare name is refused when the program's path is not known");
    } else {
        CheckJoined(result, out, outSize, exeFolder + given, "a bare name goes beside the program");
    }

    result = BuildHelpPath(exePath, isLeadByte, out, outSize);
    CheckJoined(result, out, outSize, exeFolder + "VELAROLL.HLP",
                "the help file goes beside the library");
    delete[] out;
    return 0;
}
