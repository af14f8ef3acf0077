// The class rule table and the exclusion list as the shared settings segment
// holds them. A reload runs in one process while hooks in every other process
// read, so each table is kept twice: a reload fills the copy not in use and
// then publishes it by advancing the generation; a reader that sees the
// generation move while it reads looks again. A writer never waits for a
// reader and a reader never waits for a writer that may have died.
#pragma once
#include <stdint.h>
#include "config/class_rule.h"
#include "config/profile_section.h"

enum {
    kClassRuleCapacity = 210,  // 208 rules, their terminator and one spare
    kClassRuleLimit = 208,
    kExclusionListSize = 2048,
    // The [key] entries of a file of a few hundred bindings; a longer section
    // is read from the file by each process that needs it.
    kKeySectionSize = 16384
};

// A [key] section too long for the published copy.
const uint32_t kKeySectionNotHeld = 0xFFFFFFFFu;

// A rule as a lookup compares it, made once when a table is published: the
// name with its letters folded to upper case, the number of bytes a class
// name must match, and a hash of those bytes, so that most rules are passed
// over on a comparison of two numbers.
enum ClassRuleForm { kRuleEndsTable, kRuleExact, kRulePrefix, kRuleMatchesAll, kRuleNeverMatches };
struct ClassRuleKey {
    uint32_t hash;    // of the first length bytes of folded
    uint8_t length;   // bytes compared: the whole name, or the wildcard prefix
    uint8_t form;     // ClassRuleForm
    uint8_t spare[2];
    char folded[kClassRuleNameSize];
};

struct SettingsTables {
    ClassRule classRules[2][kClassRuleCapacity];
    ClassRuleKey classRuleKeys[2][kClassRuleCapacity];  // one for each rule of classRules
    char exclusionList[2][kExclusionListSize];  // NUL-separated names, ended by an empty one
    // The [key] entries as the profile function gives them, so that a process
    // reads its bindings without reading the file; their bytes, the final
    // empty entry not counted, or kKeySectionNotHeld.
    char keySection[2][kKeySectionSize];
    uint32_t keySectionCount[2];
    int32_t generation;                         // its lowest bit picks the published copy
};

// Turns one [class] key and its integer value into a rule: the low byte of
// the value is the line count unless it lies outside 0 to 9 (then 3); the
// name is cut to 32 bytes; a '*' makes the bytes before it a prefix, and a
// key that begins with '*' a rule for every class.
void MakeClassRule(const char* keyName, int value, ClassRule* rule);

// The rule that FindClassRule gives className from a table ended by an
// empty name: the first match in table order, else the default (3 lines).
// Returns 0 when the rule's line count is 0, else 1.
int FindRuleInTable(const ClassRule* table, const char* className, ClassRule* rule);

// 1 when name equals one of the NUL-separated names of list, exactly.
int IsNameInList(const char* list, const char* name);

// Publishes new contents: rules (kClassRuleCapacity records), an
// exclusion list (kExclusionListSize bytes) and the [key] entries (none
// held when keySection is 0 or too long) become what readers see.
void PublishSettingsTables(SettingsTables* tables, const ClassRule* rules,
                           const char* exclusionList, const ProfileSection* keySection);

// Lookups on the published copy, retried when a reload publishes meanwhile.
int FindPublishedClassRule(const SettingsTables* tables, const char* className,
                           ClassRule* rule);
int IsNameInPublishedList(const SettingsTables* tables, const char* name);
// Copies the published [key] entries and their final empty one into text
// (kKeySectionSize bytes); returns their count as a ProfileSection counts
// them, or kKeySectionNotHeld.
uint32_t CopyPublishedKeySection(const SettingsTables* tables, char* text);
