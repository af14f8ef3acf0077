// A whole section of the configuration file, read with one call
// (GetPrivateProfileSectionA) and answered from memory the way the
// key-by-key profile calls would answer: the text holds one entry a string,
// "name=value" or a bare "name" (a line without '='), in file order, each
// NUL-ended, the last followed by an empty one. The profile function has
// already trimmed names and values and left out comments and empty lines.
#pragma once
#include <stddef.h>

#include "core/path_split.h"

struct ProfileSection {
    const char* text;
    size_t count;  // bytes of entries, the final empty one not counted
};

// The buffer sizes a section is read into: the first, doubled each time the
// section does not fit, up to the largest. A section longer than the largest
// is taken up to its last entry that came whole.
enum : unsigned long {
    kSectionFirstSize = 16384,
    kSectionLargestSize = 1u << 20
};

// 1 when a reading that returned count bytes into a buffer of size bytes,
// whose first byte is first, holds the whole section. A buffer too small
// gives size - 2; a double-byte text too long for the buffer gives 0 with
// text in it, which an empty section never has.
int SectionReadingFits(unsigned long count, unsigned long size, char first);
// The next buffer size after size; 0 when size is already the largest.
unsigned long NextSectionSize(unsigned long size);
// The entries of a reading that did not fit even the largest buffer: those
// that came whole, the cut last one left out.
ProfileSection WholeEntriesOfCutSection(const char* text, unsigned long count);

// Walks the entries of a section from *offset (0 at first): the next entry
// with its length in bytes, *offset moved past it; 0 after the last.
const char* NextSectionEntry(const ProfileSection* section, size_t* offset, size_t* length);

// The key names of the entries with a value, listed into names (size bytes)
// as GetPrivateProfileStringA lists them for a null key name: the same bytes
// and the same count, a name that does not fit cut at the count (double-byte
// characters counted as the profile function counts them).
size_t ListSectionKeyNames(const ProfileSection* section, char* names, size_t size,
                           LeadByteTest isLeadByte);

// The value of key as GetPrivateProfileStringA gives it with the default
// "" into value (size bytes): the first entry whose name equals key but for
// the case of ASCII letters (a double-byte character compares exactly), a
// pair of quotes around it taken away, cut to size - 1 characters and to
// the bytes that fit. A key with no
// entry, or a bare name, gives "". Returns the bytes written before the NUL.
size_t FindSectionValue(const ProfileSection* section, const char* key, LeadByteTest isLeadByte,
                        char* value, size_t size);

// The value of key as GetPrivateProfileIntA reads it: defaultValue when the
// text is empty, else its number as the platform's integer reading makes it
// (leading blanks, a sign, a "0x", "0o" or "0b" prefix; digits up to the
// first byte that is none; wrapping on overflow), from its first 29 bytes.
int ReadSectionInt(const ProfileSection* section, const char* key, int defaultValue,
                   LeadByteTest isLeadByte);
