// Publishing class rule tables and exclusion lists of any content from any
// generation, and looking names up in what was published: the published
// lookups answer as the plain ones do on the content last published, and
// the exclusion lookup never reads past its list, ended or not.
//
// Input: the starting generation (32 bits), a byte that picks one to three
// publications, then for each: key names for the rules, each ended by a
// NUL and followed by its 32-bit value, the list ended by an empty name; a
// byte that fills the records after the table's end; the exclusion list as
// a count of leading bytes (16 bits), those bytes and a byte that fills the
// rest. Last, the names to look up, each ended by a NUL.
#include <string.h>

#include <string>
#include <vector>

#include "config/settings_tables.h"
#include "fuzz_input.h"

struct Content {
    ClassRule rules[kClassRuleCapacity];
    char list[kExclusionListSize];
};

static void TakeContent(FuzzInput* in, Content* content) {
    char key[400];
    int count = 0;
    while (TakeText(in, key, sizeof key) > 0) {
        if (count < kClassRuleCapacity)
            MakeClassRule(key, (int)TakeUint32(in), &content->rules[count++]);
    }
    // Whatever follows the empty name that ends the table is never read.
    if (count < kClassRuleCapacity) memset(&content->rules[count], 0, sizeof(ClassRule));
    const uint8_t beyond = TakeByte(in);
    for (int i = count + 1; i < kClassRuleCapacity; ++i) {
        memset(&content->rules[i], beyond, sizeof(ClassRule));
    }

    size_t leading = (TakeByte(in) | (size_t)TakeByte(in) << 8) % (kExclusionListSize + 1);
    size_t i = 0;
    for (; i < leading && in->size > 0; ++i) content->list[i] = (char)TakeByte(in);
    memset(content->list + i, TakeByte(in), kExclusionListSize - i);
}

// The names of list in order, up to the first empty one or the list's end;
// a last name that runs to the end is a name too.
static bool ListHolds(const char* list, const std::string& name) {
    size_t at = 0;
    while (at < kExclusionListSize && list[at] != '\0') {
        const size_t n = strnlen(list + at, kExclusionListSize - at);
        if (name == std::string(list + at, n)) return true;
        at += n + 1;
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    SettingsTables* tables = new SettingsTables();
    tables->generation = (int32_t)TakeUint32(&in);
    const int publications = 1 + TakeByte(&in) % 3;
    Content* content = new Content;
    for (int p = 0; p < publications; ++p) {
        TakeContent(&in, content);
        PublishSettingsTables(tables, content->rules, content->list, 0);
    }

    std::vector<std::string> names;
    char name[400];
    while (in.size > 0) {
        TakeText(&in, name, sizeof name);
        names.push_back(name);
    }
    for (const std::string& n : names) {
        ClassRule published, plain;
        memset(&published, 0x55, sizeof published);
        memset(&plain, 0xAA, sizeof plain);
        const int publishedResult = FindPublishedClassRule(tables, n.c_str(), &published);
        const int plainResult = FindRuleInTable(content->rules, n.c_str(), &plain);
        FUZZ_CHECK(publishedResult == plainResult && memcmp(&published, &plain, sizeof plain) == 0,
                   "the published table answers as the last content does");

        // A list of exactly its size, so that reading past it is caught.
        char* list = new char[kExclusionListSize];
        memcpy(list, content->list, kExclusionListSize);
        const int listed = IsNameInList(list, n.c_str());
        FUZZ_CHECK(listed == (ListHolds(list, n) ? 1 : 0),
                   "a name is listed when it is one of the names");
        FUZZ_CHECK(IsNameInPublishedList(tables, n.c_str()) == listed,
                   "the published list answers as the last content does");
        delete[] list;
    }
    delete content;
    delete tables;
    return 0;
}
