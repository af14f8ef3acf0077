#include "config/settings_tables.h"

#include <stddef.h>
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

enum { kHashBasis = 2166136261u, kHashPrime = 16777619u };

static uint32_t HashStep(uint32_t hash, char c) {
    return (hash ^ (uint8_t)c) * kHashPrime;
}

static void MakeClassRuleKey(const ClassRule* rule, ClassRuleKey* key) {
    memset(key, 0, sizeof *key);
    size_t length = strnlen(rule->name, kClassRuleNameSize - 1);
    if (length == 0) {
        key->form = kRuleEndsTable;
        return;
    }
    if (strcmp(rule->name, kMatchAllName) == 0) {
        key->form = kRuleMatchesAll;
        return;
    }
    key->form = kRuleExact;
    if (rule->wildcardPrefixLength) {
        // A prefix longer than the name would have to match its NUL.
        key->form = rule->wildcardPrefixLength <= length ? kRulePrefix : kRuleNeverMatches;
        length = rule->wildcardPrefixLength <= length ? rule->wildcardPrefixLength : 0;
    }
    key->length = (uint8_t)length;
    key->hash = kHashBasis;
    for (size_t i = 0; i < length; ++i) {
        key->folded[i] = FoldAsciiCase(rule->name[i]);
        key->hash = HashStep(key->hash, key->folded[i]);
    }
}

// The class name as the keys compare it: no rule compares more than its
// first 32 bytes, and an exact rule matches only a name of its own length.
struct LookedUpClass {
    char folded[kClassRuleNameSize];
    size_t length;  // strlen, counted up to kClassRuleNameSize
    // Of the first i folded bytes, for i up to length (at most 32); folded
    // holds as many bytes.
    uint32_t prefixHash[kClassRuleNameSize];
};

static void FoldLookedUpClass(const char* className, LookedUpClass* looked) {
    looked->length = strnlen(className, kClassRuleNameSize);
    // No key compares more bytes than the name has, nor more than 32.
    size_t n = looked->length < kClassRuleNameSize - 1 ? looked->length : kClassRuleNameSize - 1;
    uint32_t hash = kHashBasis;
    for (size_t i = 0; i < n; ++i) {
        looked->prefixHash[i] = hash;
        looked->folded[i] = FoldAsciiCase(className[i]);
        hash = HashStep(hash, looked->folded[i]);
    }
    looked->prefixHash[n] = hash;
}

// 1 when the rule of key matches, 0 when not, -1 when key ends the table.
// The key may be a copy torn by a reload: its length is checked before it
// is used, and a torn answer is thrown away by the caller.
static int KeyMatches(const ClassRuleKey* shared, const LookedUpClass* looked) {
    ClassRuleKey key;
    memcpy(&key, shared, offsetof(ClassRuleKey, folded));
    // Keeps the compiler from reading the shared key again in place of key.
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
    switch (key.form) {
    case kRuleEndsTable:
        return -1;
    case kRuleMatchesAll:
        return 1;
    case kRuleExact:
        if (looked->length != key.length) return 0;
        break;
    case kRulePrefix:
        if (looked->length < key.length) return 0;
        break;
    default:
        return 0;
    }
    if (key.length >= kClassRuleNameSize || looked->prefixHash[key.length] != key.hash) return 0;
    memcpy(key.folded, shared->folded, key.length);
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
    return memcmp(key.folded, looked->folded, key.length) == 0;
}

static void FillDefaultRule(ClassRule* rule) {
    memset(rule, 0, sizeof *rule);
    rule->lineCount = kDefaultLineCount;
}

int FindRuleInTable(const ClassRule* table, const char* className, ClassRule* rule) {
    LookedUpClass looked;
    FoldLookedUpClass(className, &looked);
    for (int i = 0; i < kClassRuleCapacity; ++i) {
        ClassRuleKey key;
        MakeClassRuleKey(&table[i], &key);
        int match = KeyMatches(&key, &looked);
        if (match < 0) break;
        if (match) {
            *rule = table[i];
            return rule->lineCount != 0;
        }
    }
    FillDefaultRule(rule);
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
                           const char* exclusionList, const ProfileSection* keySection) {
    // Unsigned, so that the generation may wrap around.
    int next = (int)(((uint32_t)LoadGeneration(tables) + 1u) & 1u);
    memcpy(tables->classRules[next], rules, sizeof tables->classRules[next]);
    for (int i = 0; i < kClassRuleCapacity; ++i)
        MakeClassRuleKey(&rules[i], &tables->classRuleKeys[next][i]);
    memcpy(tables->exclusionList[next], exclusionList, sizeof tables->exclusionList[next]);
    // The entries and their final empty one.
    if (keySection && keySection->count < kKeySectionSize) {
        memcpy(tables->keySection[next], keySection->text, keySection->count + 1);
        tables->keySectionCount[next] = (uint32_t)keySection->count;
    } else {
        tables->keySectionCount[next] = kKeySectionNotHeld;
    }
    __atomic_fetch_add(&tables->generation, 1, __ATOMIC_RELEASE);
}

// A reader is torn only when a reload writes the copy it reads, which takes
// two publications within one lookup; it then reads again until none came
// meanwhile. Every publication follows a reading of the configuration file,
// far slower than a lookup, and a writer that dies leaves the generation as
// it was, so the reading always ends.
int FindPublishedClassRule(const SettingsTables* tables, const char* className,
                           ClassRule* rule) {
    LookedUpClass looked;
    FoldLookedUpClass(className, &looked);
    for (;;) {
        int32_t generation = LoadGeneration(tables);
        const ClassRuleKey* keys = tables->classRuleKeys[generation & 1];
        int found = -1;
        for (int i = 0; i < kClassRuleCapacity; ++i) {
            int match = KeyMatches(&keys[i], &looked);
            if (match < 0) break;
            if (match) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            *rule = tables->classRules[generation & 1][found];
        } else {
            FillDefaultRule(rule);
        }
        __atomic_thread_fence(__ATOMIC_ACQUIRE);
        if (LoadGeneration(tables) == generation) return rule->lineCount != 0;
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

uint32_t CopyPublishedKeySection(const SettingsTables* tables, char* text) {
    for (;;) {
        int32_t generation = LoadGeneration(tables);
        uint32_t count = tables->keySectionCount[generation & 1];
        // A count torn by a reload may be anything: it is checked before
        // it is used, and the copy is thrown away below.
        if (count < kKeySectionSize) memcpy(text, tables->keySection[generation & 1], count + 1);
        __atomic_thread_fence(__ATOMIC_ACQUIRE);
        if (LoadGeneration(tables) != generation) continue;
        return count < kKeySectionSize ? count : kKeySectionNotHeld;
    }
}
