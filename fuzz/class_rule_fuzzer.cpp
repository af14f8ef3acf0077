// Building the class rule table from any [class] key-name list and values,
// as the settings loader does, and looking class names up in it.
//
// Input: the key names, each ended by a NUL, the list ended by an empty
// one; the class names to look up, the same way; then one 32-bit
// value per key (missing values read as the profile default, 3).
#include <string.h>

#include <string>
#include <vector>

#include "config/settings_tables.h"
#include "fuzz_input.h"

static char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

static std::string Folded(std::string text) {
    for (char& c : text) c = FoldCase(c);
    return text;
}

static std::string FlippedCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    }
    return text;
}

static void CheckRecord(const ClassRule& rule, const std::string& key, uint32_t value) {
    FUZZ_CHECK(strnlen(rule.name, kClassRuleNameSize) < kClassRuleNameSize,
               "the name ends within its field");
    const std::string name = rule.name;
    const int8_t low = (int8_t)(value & 0xFF);
    FUZZ_CHECK(rule.lineCount == ((low < 0 || low > 9) ? kDefaultLineCount : low),
               "the line count is the value's low byte when 0 to 9, else 3");
    if (key[0] == '*') {
        FUZZ_CHECK(name == "*" && rule.wildcardPrefixLength == 0,
                   "a key beginning with a star is the rule for every class");
        return;
    }
    FUZZ_CHECK(!name.empty(), "a key makes a rule that does not end the table");
    FUZZ_CHECK(key.compare(0, name.size(), name) == 0, "the name is the key's beginning");
    FUZZ_CHECK(name.find('*') == std::string::npos, "no star stays in a name");
    const size_t kept = key.size() < 32 ? key.size() : 32;
    const size_t star = key.substr(0, kept).find('*');
    if (star == std::string::npos) {
        FUZZ_CHECK(rule.wildcardPrefixLength == 0 && name.size() == kept,
                   "a key without a star within 32 bytes is an exact rule of its first 32");
    } else {
        FUZZ_CHECK(rule.wildcardPrefixLength == star && name.size() == star,
                   "a star makes the bytes before it the prefix");
    }
}

// The table's names with their letters folded, worked out once per input.
static std::vector<std::string> FoldedNames(const ClassRule* table) {
    std::vector<std::string> names;
    for (int i = 0; i < kClassRuleCapacity && table[i].name[0] != '\0'; ++i)
        names.push_back(Folded(table[i].name));
    return names;
}

static bool Matches(const ClassRule& rule, const std::string& foldedName,
                    const std::string& foldedClass) {
    if (foldedName == "*") return true;
    if (rule.wildcardPrefixLength)
        return foldedClass.compare(0, foldedName.size(), foldedName) == 0;
    return foldedClass == foldedName;
}

static void CheckLookup(const ClassRule* table, const std::vector<std::string>& foldedNames,
                        const std::string& className) {
    ClassRule rule;
    memset(&rule, 0x55, sizeof rule);
    const int result = FindRuleInTable(table, className.c_str(), &rule);
    const std::string foldedClass = Folded(className);
    for (size_t i = 0; i < foldedNames.size(); ++i) {
        if (!Matches(table[i], foldedNames[i], foldedClass)) continue;
        FUZZ_CHECK(memcmp(&rule, &table[i], sizeof rule) == 0, "the first matching rule, whole");
        FUZZ_CHECK(result == (table[i].lineCount != 0), "0 only for a rule of 0 lines");
        return;
    }
    FUZZ_CHECK(rule.name[0] == '\0' && rule.lineCount == kDefaultLineCount &&
                   rule.wildcardPrefixLength == 0 && result == 1,
               "no match gives the default rule");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    // Keys past the loader's limit are never read, and a few lookups of
    // the fuzzer's own besides the keys' are enough: both would only slow
    // each input down.
    char text[400];
    std::vector<std::string> keys, lookups;
    while (TakeText(&in, text, sizeof text) > 0)
        if (keys.size() < kClassRuleLimit) keys.push_back(text);
    while (TakeText(&in, text, sizeof text) > 0)
        if (lookups.size() < 16) lookups.push_back(text);

    std::vector<ClassRule> table(kClassRuleCapacity);
    memset(table.data(), 0, table.size() * sizeof(ClassRule));
    size_t count = 0;
    for (const std::string& key : keys) {
        const uint32_t value = in.size >= 4 ? TakeUint32(&in) : kDefaultLineCount;
        MakeClassRule(key.c_str(), (int)value, &table[count]);
        CheckRecord(table[count], key, value);
        ++count;
    }
    for (size_t i = count; i < table.size(); ++i)
        FUZZ_CHECK(table[i].name[0] == '\0', "the table ends after its last rule");

    // Each lookup walks up to 208 records twice: the keys looked up are the
    // first few, every 16th and the last.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i >= 16 && i % 16 != 0 && i + 1 != keys.size()) continue;
        lookups.push_back(keys[i]);
        if (i < 8) lookups.push_back(FlippedCase(keys[i]));
    }
    const std::vector<std::string> foldedNames = FoldedNames(table.data());
    for (const std::string& className : lookups) CheckLookup(table.data(), foldedNames, className);
    return 0;
}
