// Answering from a section read whole: any bytes as its entries, any code
// page, any buffer sizes and any key. The names listing and the value stay
// within their buffers and end with a NUL at the count they give, and no
// reading goes past the section's count.
//
// Input: the lead-byte set (fuzz_input.h), the names buffer size less one
// (12 bits), the value buffer size less one (8 bits), the key up to a NUL,
// then the section: every byte that follows, its length being the count.
#include <string.h>

#include "config/profile_section.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    LeadByteTest isLeadByte = TakeLeadByteSet(&in);
    const size_t namesSize = 1 + ((TakeByte(&in) | (size_t)TakeByte(&in) << 8) & 0xFFF);
    const size_t valueSize = 1 + (size_t)TakeByte(&in);
    char key[256];
    TakeText(&in, key, sizeof key);
    // Exactly count bytes, so that reading at the count is caught.
    const size_t count = in.size;
    char* text = new char[count ? count : 1];
    memcpy(text, in.data, count);
    const ProfileSection section = {text, count};

    size_t offset = 0, length;
    while (const char* entry = NextSectionEntry(&section, &offset, &length)) {
        FUZZ_CHECK(entry >= text && entry + length <= text + count, "an entry within the count");
        // An entry that runs to the count, with no NUL of its own, is the last.
        FUZZ_CHECK(offset <= count + 1, "the walk moves past the entry and its NUL");
    }

    char* names = new char[namesSize];
    memset(names, 0x55, namesSize);
    size_t listed = ListSectionKeyNames(&section, names, namesSize, isLeadByte);
    FUZZ_CHECK(listed < namesSize, "the count lies within the buffer");
    if (namesSize >= 2) FUZZ_CHECK(names[listed] == '\0', "a NUL at the count");

    char* value = new char[valueSize];
    size_t found = FindSectionValue(&section, key, isLeadByte, value, valueSize);
    FUZZ_CHECK(found < valueSize && value[found] == '\0', "the value ends within its buffer");
    ReadSectionInt(&section, key, 3, isLeadByte);

    const ProfileSection whole = WholeEntriesOfCutSection(text, (unsigned long)count);
    FUZZ_CHECK(whole.count <= count, "the whole entries lie within the cut section");
    if (whole.count) FUZZ_CHECK(text[whole.count - 1] == '\0', "the whole entries end at a NUL");

    delete[] value;
    delete[] names;
    delete[] text;
    return 0;
}
