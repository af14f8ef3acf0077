// The per-window-class rule: lines per wheel notch, optionally for every
// class that begins with a prefix. Records of this layout live in the shared
// settings segment, so the layout is fixed: 35 bytes, no padding.
#pragma once
#include <stdint.h>

enum { kClassRuleNameSize = 33, kDefaultLineCount = 3 };

struct ClassRule {
    char name[kClassRuleNameSize];  // class name or wildcard prefix; empty ends a table
    int8_t lineCount;               // 0 to 9; 0: not scrolled, no autoscroll
    uint8_t wildcardPrefixLength;   // 0: exact rule
};

// 1 when rule is one of the table's, 0 for the default rule that a class
// without a rule of its own gets.
static inline int IsOwnClassRule(const ClassRule* rule) {
    return rule->name[0] != '\0';
}
