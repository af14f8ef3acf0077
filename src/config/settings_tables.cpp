#include "config/settings_tables.h"

#include <string.h>

#include "core/ascii_case.h"

// A match-all rule keeps a non-empty name, so that it does not end the table;
// '*' never stands in the name of any other rule, which ends before it.
static const char kMatchAllName[] = "*";

void MakeClassRule(const char* keyName, int value, ClassRule* rule) {
    memset(rule, 0, sizeof *rule);
    int8_t lines = (int8_t)(value & 0xFF);
    rule->lineCount = (lines < 0 || lines > 9) ? (int8_t)kDefaultLineCount : lines;
    strncpy(rule->name, keyName, kClassRuleNameSize - 1);
    char* star = strchr(rule->name, '*');
    if (star == rule->name) {
        strcpy(rule->name, kMatchAllName);
    } else if (star) {
        *star = '\0';
        rule->wildcardPrefixLength = (uint8_t)(star - rule->name);
    }
}

static int RuleMatches(const ClassRule* rule, const char* className) {
    if (strcmp(rule->name, kMatchAllName) == 0) return 1;
    if (rule->wildcardPrefixLength) {
        size_t n = rule->wildcardPrefixLength;
        return strnlen(className, n) == n && EqualsPrefixIgnoringAsciiCase(rule->name, className, n);
    }
    return EqualsIgnoringAsciiCase(rule->name, className);
}

int FindRuleInTable(const ClassRule* table, const char* className, ClassRule* rule) {
    for (int i = 0; i < kClassRuleCapacity; ++i) {
        // A published table may be rewritten while it is read, and the read
        // then repeated: each record is compared as a copy, so that no byte
        // changes between two reads of one comparison, which could carry it
        // past the end of className.
        ClassRule record = table[i];
        // Keeps the compiler from reading table[i] again in place of record.
        __atomic_signal_fence(__ATOMIC_SEQ_CST);
        if (record.name[0] == '\0') break;
        if (RuleMatches(&record, className)) {
            *rule = record;
            return rule->lineCount != 0;
        }
    }
    memset(rule, 0, sizeof *rule);
    rule->lineCount = kDefaultLineCount;
    return 1;
}

int IsNameInList(const char* list, const char* name) {
    const char* end = list + kExclusionListSize;
    size_t nameLength = strlen(name);
    for (const char* p = list; p < end && *p != '\0';) {
        size_t n = strnlen(p, (size_t)(end - p));
        if (nameLength == n && memcmp(p, name, n) == 0) return 1;
        p += n + 1;
    }
    return 0;
}

static int32_t LoadGeneration(const SettingsTables* tables) {
    return __atomic_load_n(&tables->generation, __ATOMIC_ACQUIRE);
}

void PublishSettingsTables(SettingsTables* tables, const ClassRule* rules,
                           const char* exclusionList) {
    // Unsigned, so that the generation may wrap around.
    int next = (int)(((uint32_t)LoadGeneration(tables) + 1u) & 1u);
    memcpy(tables->classRules[next], rules, sizeof tables->classRules[next]);
    memcpy(tables->exclusionList[next], exclusionList, sizeof tables->exclusionList[next]);
    __atomic_fetch_add(&tables->generation, 1, __ATOMIC_RELEASE);
}

// A reader is torn only when a reload writes the copy it reads, which takes
// two publications within one lookup; it then reads again until none came
// meanwhile. Every publication follows a reading of the configuration file,
// far slower than a lookup, and a writer that dies leaves the generation as
// it was, so the reading always ends.
int FindPublishedClassRule(const SettingsTables* tables, const char* className,
                           ClassRule* rule) {
    for (;;) {
        int32_t generation = LoadGeneration(tables);
        int result = FindRuleInTable(tables->classRules[generation & 1], className, rule);
        __atomic_thread_fence(__ATOMIC_ACQUIRE);
        if (LoadGeneration(tables) == generation) return result;
    }
}

int IsNameInPublishedList(const SettingsTables* tables, const char* name) {
    for (;;) {
        int32_t generation = LoadGeneration(tables);
        int result = IsNameInList(tables->exclusionList[generation & 1], name);
        __atomic_thread_fence(__ATOMIC_ACQUIRE);
        if (LoadGeneration(tables) == generation) return result;
    }
}
