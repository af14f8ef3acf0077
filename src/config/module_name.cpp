#include "config/module_name.h"

#include <windows.h>

#include "config/ansi_upper_case.h"
#include "core/ansi_code_page.h"
#include "core/module_file_name.h"
#include "core/shared_settings.h"
#include "core/whole_text.h"

enum ExclusionVerdict { kVerdictUndecided, kVerdictNotExcluded, kVerdictExcluded };

static ExclusionVerdict g_exclusionVerdict = kVerdictUndecided;
// The settings generation the published tables held when it was decided:
// a reload by any process of this bitness has it decided again.
static uint32_t g_verdictGeneration = 0;

void GetExeFileName(char* name) {
    char path[kPathSize];
    if (!ReadModuleFileName(0, path, sizeof path)) {
        name[0] = '\0';
        return;
    }
    PathParts parts;
    SplitPath(path, IsAnsiLeadByte, &parts);
    JoinWholeText(name, kPathSize, {parts.name, parts.ext});
}

void GetModuleName(char* name) {
    GetExeFileName(name);
    UpperCaseAnsi(name, IsAnsiLeadByte);
}

int IsModuleExcluded(void) {
    uint32_t tables = __atomic_load_n(&g_shared.loadedSettingsGeneration, __ATOMIC_ACQUIRE);
    if (g_exclusionVerdict == kVerdictUndecided || g_verdictGeneration != tables) {
        g_verdictGeneration = tables;
        char name[kPathSize];
        GetModuleName(name);
        g_exclusionVerdict = IsNameInPublishedList(&g_shared.tables, name) ? kVerdictExcluded
                                                                           : kVerdictNotExcluded;
    }
    return g_exclusionVerdict == kVerdictExcluded;
}

void ForgetExclusionVerdict(void) {
    g_exclusionVerdict = kVerdictUndecided;
}
