#include "core/path_split.h"

#include <string.h>

#include "core/whole_text.h"

static void CopyRange(char* out, const char* begin, const char* end) {
    size_t n = (size_t)(end - begin);
    if (n >= kPathPartSize) n = kPathPartSize - 1;
    memcpy(out, begin, n);
    out[n] = '\0';
}

void SplitPath(const char* path, LeadByteTest isLeadByte, PathParts* parts) {
    const char* p = path;
    const char* end = path + strlen(path);
    parts->drive[0] = '\0';
    if (((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':') {
        CopyRange(parts->drive, p, p + 2);
        p += 2;
    }
    const char* dirEnd = p;   // one past the last separator
    const char* lastDot = 0;  // last '.' after dirEnd
    for (const char* q = p; q < end; ++q) {
        if (isLeadByte((unsigned char)*q)) {
            if (q + 1 == end) break;  // a lone lead byte at the end owns no trail
            ++q;
            continue;
        }
        if (*q == '\\' || *q == '/') {
            dirEnd = q + 1;
            lastDot = 0;
        } else if (*q == '.') {
            lastDot = q;
        }
    }
    CopyRange(parts->dir, p, dirEnd);
    const char* nameEnd = lastDot ? lastDot : end;
    CopyRange(parts->name, dirEnd, nameEnd);
    CopyRange(parts->ext, nameEnd, end);
}

int PathFolder(const char* path, LeadByteTest isLeadByte, char* out, size_t outSize) {
    PathParts parts;
    SplitPath(path, isLeadByte, &parts);
    return JoinWholeText(out, outSize, {parts.drive, parts.dir});
}

static int RefusePath(char* out, size_t outSize) {
    if (outSize > 0) out[0] = '\0';
    return 0;
}

int ResolveConfigPath(const char* given, const char* exePath, LeadByteTest isLeadByte,
                      char* out, size_t outSize) {
    if (strlen(given) >= kPathPartSize) return RefusePath(out, outSize);
    PathParts parts;
    SplitPath(given, isLeadByte, &parts);
    if (parts.drive[0] != '\0' || parts.dir[0] != '\0')
        return JoinWholeText(out, outSize, {given});

    if (!exePath) return RefusePath(out, outSize);
    // Split parts keep their separators: the directory ends in one and the
    // extension begins with its '.', so joining is plain concatenation.
    PathParts exe;
    SplitPath(exePath, isLeadByte, &exe);
    return JoinWholeText(out, outSize, {exe.drive, exe.dir, parts.name, parts.ext});
}

int BuildHelpPath(const char* dllPath, LeadByteTest isLeadByte, char* out, size_t outSize) {
    PathParts parts;
    SplitPath(dllPath, isLeadByte, &parts);
    return JoinWholeText(out, outSize, {parts.drive, parts.dir, "VELAROLL.HLP"});
}
