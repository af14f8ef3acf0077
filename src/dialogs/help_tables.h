// The help context numbers of both dialogs and the settings window: for
// each control a pair (control id, context number), ended by (0, 0), the
// form that WinHelp's HELP_WM_HELP and HELP_CONTEXTMENU and HTML Help's text
// popups take. The tables are the help lists in resource_ids.h.
#pragma once
#include <stdint.h>

extern const uint32_t kSettingsHelpTable[];
extern const uint32_t kKeySettingsHelpTable[];
extern const uint32_t kSettingsWindowHelpTable[];

// The context number of the contents page, for viewers that open the
// contents by number.
extern const uint32_t kHelpContentsContext;
