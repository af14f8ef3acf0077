#include "dialogs/help_tables.h"

#include <windows.h>

#include "resource_ids.h"

#define HELP_PAIR(control, context) control, context,

const uint32_t kSettingsHelpTable[] = {SETTINGS_DIALOG_HELP(HELP_PAIR) 0, 0};
const uint32_t kKeySettingsHelpTable[] = {KEY_SETTINGS_DIALOG_HELP(HELP_PAIR) 0, 0};
const uint32_t kSettingsWindowHelpTable[] = {SETTINGS_WINDOW_HELP(HELP_PAIR) 0, 0};

const uint32_t kHelpContentsContext = CONTEXT_CONTENTS;
