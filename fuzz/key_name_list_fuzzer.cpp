// Walking the key names of a section as the profile function returns them,
// and copying the [exe] names into the exclusion list: any bytes, any count
// and any list size. The walk never reads at or past the count, and the
// list always ends within its size.
//
// Input: the exclusion list size less one (12 bits), then the names: every
// byte that follows, its length being the count the profile function
// returned.
#include <string.h>

#include <string>
#include <vector>

#include "config/key_name_list.h"
#include "fuzz_input.h"

// The whole names of names[0, count): NUL-ended, one after another, up to
// the first empty one or the first that runs to the count.
static std::vector<std::string> WholeNames(const char* names, size_t count) {
    std::vector<std::string> whole;
    size_t at = 0;
    while (at < count) {
        const char* nul = (const char*)memchr(names + at, '\0', count - at);
        if (!nul || nul == names + at) break;
        whole.push_back(std::string(names + at, nul));
        at = (size_t)(nul - names) + 1;
    }
    return whole;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    const size_t listSize = 1 + ((TakeByte(&in) | (size_t)TakeByte(&in) << 8) & 0xFFF);
    // Exactly count bytes, so that reading at the count is caught.
    const size_t count = in.size;
    char* names = new char[count];
    memcpy(names, in.data, count);

    const std::vector<std::string> expected = WholeNames(names, count);
    size_t offset = 0, walked = 0;
    while (const char* name = NextWholeKeyName(names, count, &offset)) {
        FUZZ_CHECK(walked < expected.size() && expected[walked] == name,
                   "the walk gives the whole names in order");
        FUZZ_CHECK(offset <= count && names[offset - 1] == '\0', "the walk moves past a NUL");
        ++walked;
    }
    FUZZ_CHECK(walked == expected.size(), "the walk gives every whole name");

    char* list = new char[listSize];
    memset(list, 0x55, listSize);
    CopyWholeKeyNames(names, count, list, listSize);
    size_t at = 0, copied = 0;
    while (at < listSize && list[at] != '\0') {
        const size_t n = strnlen(list + at, listSize - at);
        FUZZ_CHECK(at + n < listSize, "every name in the list ends within it");
        FUZZ_CHECK(copied < expected.size() && expected[copied] == std::string(list + at, n),
                   "the list holds the whole names in order");
        at += n + 1;
        ++copied;
    }
    FUZZ_CHECK(at < listSize, "the list ends with an empty name within its size");
    for (size_t i = at; i < listSize; ++i)
        FUZZ_CHECK(list[i] == '\0', "the rest of the list is zero");
    if (copied < expected.size())
        FUZZ_CHECK(at + expected[copied].size() + 2 > listSize,
                   "a name is left out only when it does not fit before the list's end");
    delete[] list;
    delete[] names;
    return 0;
}
