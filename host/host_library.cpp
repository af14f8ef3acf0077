#include "host_library.h"

#include <stdio.h>
#include <string.h>

#include "host_state.h"

// GetProcAddress gives a generic function pointer; passing it through
// void (*)(void) marks the cast to the export's real type as intended.
typedef void (*AnyProc)(void);

const char* FindLibraryExports(HMODULE library) {
    g_host.initVEdora = (InitVEdoraProc)(AnyProc)GetProcAddress(library, "InitVEdora");
    g_host.endVEdora = (EndVEdoraProc)(AnyProc)GetProcAddress(library, "EndVEdora");
    g_host.queryEnd = (QueryEndProc)(AnyProc)GetProcAddress(library, "QueryEnd");
    return !g_host.initVEdora ? "InitVEdora"
           : !g_host.endVEdora ? "EndVEdora"
           : !g_host.queryEnd  ? "QueryEnd"
                               : 0;
}

int StartSystem(const char* configName) {
    memcpy(g_host.configPath, configName, sizeof g_host.configPath);
    if (g_host.initVEdora(g_host.configPath)) return 1;
    char text[kArgumentSize + 64];
    snprintf(text, sizeof text,
             "InitVEdora refused the configuration path \"%s\" (too long, or busy)", configName);
    Say(text);
    return 0;
}

void Reload(void) {
    if (g_host.systemEnded) return;
    const Options* options = g_host.options;
    ++g_host.reloads;
    StartSystem(g_host.reloads % 2 ? options->reloadName : options->configName);
}
