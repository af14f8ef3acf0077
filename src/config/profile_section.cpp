#include "config/profile_section.h"

#include <stdint.h>
#include <string.h>

#include "core/ascii_case.h"

int SectionReadingFits(unsigned long count, unsigned long size, char first) {
    if (count == 0) return first == '\0';
    return count + 2 < size;
}

unsigned long NextSectionSize(unsigned long size) {
    return size >= kSectionLargestSize ? 0 : size * 2;
}

ProfileSection WholeEntriesOfCutSection(const char* text, unsigned long count) {
    // The cut entry is the last one; the NUL before it ends the whole ones.
    size_t whole = count;
    while (whole > 0 && text[whole - 1] != '\0') --whole;
    ProfileSection section = {text, whole};
    return section;
}

const char* NextSectionEntry(const ProfileSection* section, size_t* offset, size_t* length) {
    if (*offset >= section->count) return 0;
    const char* entry = section->text + *offset;
    *length = strnlen(entry, section->count - *offset);
    if (*length == 0) return 0;
    *offset += *length + 1;
    return entry;
}

// The profile functions count in characters and then convert to bytes
// into a buffer of as many bytes: a double-byte character takes one place
// of the count and two bytes. A text whose bytes do not fit the buffer
// comes back with what fitted, the last byte NUL, and the count one short
// of the buffer.
struct AnsiOutput {
    char* out;
    size_t size;     // bytes of out
    size_t written;  // bytes written
    int overflow;    // a character did not fit
};

// Bytes of the character at text (length bytes left): 2 for a lead byte
// with its trail, else 1.
static size_t CharacterBytes(const char* text, size_t length, LeadByteTest isLeadByte) {
    return length >= 2 && isLeadByte((unsigned char)text[0]) ? 2 : 1;
}

static void PutBytes(AnsiOutput* output, const char* bytes, size_t n) {
    if (output->overflow) return;
    if (output->written + n > output->size) {
        output->overflow = 1;
        return;
    }
    memcpy(output->out + output->written, bytes, n);
    output->written += n;
}

// Puts at most limit characters of text (length bytes); returns how many.
static size_t PutCharacters(AnsiOutput* output, const char* text, size_t length, size_t limit,
                            LeadByteTest isLeadByte) {
    size_t characters = 0;
    for (size_t at = 0; at < length && characters < limit; ++characters) {
        size_t n = CharacterBytes(text + at, length - at, isLeadByte);
        PutBytes(output, text + at, n);
        at += n;
    }
    return characters;
}

// The count the caller is given for a text of characters (its last NUL not
// counted). A character stops the text only where its bytes do not fit, so
// a text that did not fit fills the buffer to its last byte or the one
// before, and its last byte becomes the NUL.
static size_t FinishOutput(AnsiOutput* output) {
    if (!output->overflow) return output->written - 1;
    output->out[output->size - 1] = '\0';
    return output->size - 1;
}

size_t ListSectionKeyNames(const ProfileSection* section, char* names, size_t size,
                           LeadByteTest isLeadByte) {
    if (size < 2) {
        if (size) names[0] = '\0';
        return 0;
    }
    // The profile function's own walk: each name takes at most what is left
    // but two places, and a list that runs out of room ends with the NUL of
    // its last, cut name.
    AnsiOutput output = {names, size, 0, 0};
    size_t left = size;
    size_t offset = 0, length;
    while (const char* entry = NextSectionEntry(section, &offset, &length)) {
        const char* equals = (const char*)memchr(entry, '=', length);
        if (!equals) continue;
        if (left <= 2) break;
        size_t put = PutCharacters(&output, entry, (size_t)(equals - entry), left - 2, isLeadByte);
        PutBytes(&output, "", 1);
        left -= put + 1;
        if (left < 2) break;
    }
    // A list that fits ends with one more NUL.
    if (left > 1) PutBytes(&output, "", 1);
    return FinishOutput(&output);
}

// 1 when name (length bytes) equals key (keyLength bytes) but for the case
// of ASCII letters, a double-byte character compared whole and exactly.
// Folding keeps the length, so names of another length are passed over at
// once; and no code page leads a character with an ASCII byte, so only the
// bytes above it are asked about.
static int NameEqualsKey(const char* name, size_t length, const char* key, size_t keyLength,
                         LeadByteTest isLeadByte) {
    if (length != keyLength) return 0;
    for (size_t i = 0; i < length; ++i) {
        if ((unsigned char)name[i] >= 0x80 && isLeadByte((unsigned char)name[i]) &&
            i + 1 < length) {
            if (name[i] != key[i] || name[i + 1] != key[i + 1]) return 0;
            ++i;
            continue;
        }
        if (FoldAsciiCase(name[i]) != FoldAsciiCase(key[i])) return 0;
    }
    return 1;
}

size_t FindSectionValue(const ProfileSection* section, const char* key, LeadByteTest isLeadByte,
                        char* value, size_t size) {
    if (size == 0) return 0;
    value[0] = '\0';
    const size_t keyLength = strlen(key);
    size_t offset = 0, length;
    while (const char* entry = NextSectionEntry(section, &offset, &length)) {
        const char* equals = (const char*)memchr(entry, '=', length);
        size_t nameLength = equals ? (size_t)(equals - entry) : length;
        if (!NameEqualsKey(entry, nameLength, key, keyLength, isLeadByte)) continue;
        // The first entry of that name answers, a bare name with nothing.
        if (!equals) return 0;
        const char* text = equals + 1;
        size_t textLength = length - nameLength - 1;
        // A value in a pair of quotes, ' or ", is given without them; the
        // closing one goes only when the whole text fits.
        int quoted = textLength >= 2 && (text[0] == '"' || text[0] == '\'') &&
                     text[textLength - 1] == text[0];
        if (quoted) {
            ++text;
            --textLength;
        }
        size_t characters = 0;
        for (size_t at = 0; at < textLength; ++characters)
            at += CharacterBytes(text + at, textLength - at, isLeadByte);
        size_t limit = characters < size - 1 ? characters : size - 1;
        if (quoted && characters <= size && limit > 0) --limit;
        AnsiOutput output = {value, size, 0, 0};
        PutCharacters(&output, text, textLength, limit, isLeadByte);
        PutBytes(&output, "", 1);
        return FinishOutput(&output);
    }
    return 0;
}

// The platform's integer reading of text, with its prefixes and its wrap.
static uint32_t ReadPlatformInteger(const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    while (*p != '\0' && *p <= ' ') ++p;
    int negative = 0;
    if (*p == '+') {
        ++p;
    } else if (*p == '-') {
        negative = 1;
        ++p;
    }
    uint32_t base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'o' || p[1] == 'b')) {
        base = p[1] == 'x' ? 16 : p[1] == 'o' ? 8 : 2;
        p += 2;
    }
    uint32_t total = 0;
    for (;; ++p) {
        uint32_t digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (*p >= 'A' && *p <= 'Z')
            digit = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'z')
            digit = *p - 'a' + 10;
        else
            break;
        if (digit >= base) break;
        total = total * base + digit;
    }
    return negative ? 0u - total : total;
}

// The platform reads an integer from the first 29 characters of the text.
enum { kIntegerTextSize = 30 };

int ReadSectionInt(const ProfileSection* section, const char* key, int defaultValue,
                   LeadByteTest isLeadByte) {
    char text[kIntegerTextSize];
    if (FindSectionValue(section, key, isLeadByte, text, sizeof text) == 0) return defaultValue;
    return (int)ReadPlatformInteger(text);
}
