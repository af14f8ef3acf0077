#include "config_check.h"

#include "host_resource_ids.h"

namespace {

// The text as a run of code units: bytes, or UTF-16 units of either order.
struct Units {
    const unsigned char* bytes;
    size_t size;
    int width;      // 1 or 2 bytes a unit
    int bigEndian;  // for width 2
};

unsigned UnitAt(const Units* units, size_t index) {
    if (units->width == 1) return units->bytes[index];
    const unsigned char* p = units->bytes + 2 * index;
    return units->bigEndian ? (unsigned)(p[0] << 8 | p[1]) : (unsigned)(p[1] << 8 | p[0]);
}

size_t UnitCount(const Units* units) {
    return units->size / units->width;
}

int IsBlank(unsigned unit) {
    return unit == ' ' || unit == '\t';
}

// Whether the line from begin to end (its line break excluded) loads.
int IsWellFormedLine(const Units* units, size_t begin, size_t end) {
    while (begin < end && IsBlank(UnitAt(units, begin))) ++begin;
    if (begin == end) return 1;
    unsigned first = UnitAt(units, begin);
    if (first == ';') return 1;
    if (first == '[') {
        for (size_t i = begin + 1; i < end; ++i)
            if (UnitAt(units, i) == ']') return 1;
        return 0;
    }
    if (first == '=') return 0;
    for (size_t i = begin + 1; i < end; ++i)
        if (UnitAt(units, i) == '=') return 1;
    return 0;
}

}  // namespace

int FindMalformedLine(const unsigned char* text, size_t size) {
    Units units = {text, size, 1, 0};
    if (size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
        units.bytes += 3;
        units.size -= 3;
    } else if (size >= 2 && ((text[0] == 0xFF && text[1] == 0xFE) ||
                             (text[0] == 0xFE && text[1] == 0xFF))) {
        units = {text + 2, size - 2, 2, text[0] == 0xFE};
    }
    size_t count = UnitCount(&units);
    int line = 1;
    size_t begin = 0;
    for (size_t i = 0; i <= count; ++i) {
        unsigned unit = i < count ? UnitAt(&units, i) : '\n';
        if (unit != '\n' && unit != '\r') continue;
        if (!IsWellFormedLine(&units, begin, i)) return line;
        // CR LF is one line break.
        if (unit == '\r' && i + 1 < count && UnitAt(&units, i + 1) == '\n') ++i;
        begin = i + 1;
        ++line;
    }
    return 0;
}

uint64_t FingerprintConfigText(const unsigned char* text, size_t size) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= text[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}

ConfigReaction ChooseConfigReaction(int loadable, int changed, int unseen, int noticeShown) {
    // A file that fails to load is never read: the last good settings stay.
    // The file as the start found it is what is in force, whatever it
    // holds; only a save that fails is told, and only once: other files of
    // the folder change too, the host's own lines among them.
    if (!loadable) {
        int notice = changed || noticeShown;
        return {0, notice, notice && unseen};
    }
    // Good again after a notice, even with the bytes last loaded: the
    // notice goes and the file is read once more.
    if (changed || noticeShown) return {1, 0, 0};
    return {0, 0, 0};
}

unsigned ChooseTooltipText(int paused, int noticeShown) {
    if (paused) return noticeShown ? IDS_TOOLTIP_PAUSED_CONFIG_BROKEN : IDS_TOOLTIP_PAUSED;
    return noticeShown ? IDS_TOOLTIP_CONFIG_BROKEN : IDS_TOOLTIP;
}
