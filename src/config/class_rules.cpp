#include "config/class_rules.h"

#include "core/shared_settings.h"

int FindClassRule(const char* className, ClassRule* rule) {
    return FindPublishedClassRule(&g_shared.tables, className, rule);
}
