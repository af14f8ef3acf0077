// The line count rule for a window class, from the shared class rule table.
#pragma once
#include "config/class_rule.h"

// Fills rule with the first rule matching className (letter case of A to Z
// ignored), or the default rule of 3 lines. Returns 0 when the rule's line
// count is 0 (the class is neither scrolled nor autoscrolled), else 1.
int FindClassRule(const char* className, ClassRule* rule);
