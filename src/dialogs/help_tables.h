// The help context numbers of both dialogs: for each control a pair
// (control id, context number), ended by (0, 0), the form that WinHelp's
// HELP_WM_HELP and HELP_CONTEXTMENU and HTML Help's text popups take. The
// help build (tools/make_help.py) reads these tables and stops when one of
// their numbers has no topic.
#pragma once
#include <stdint.h>

enum {
    kSettingsHelpPairs = 16,     // without the closing pair
    kKeySettingsHelpPairs = 61
};

extern const uint32_t kSettingsHelpTable[2 * (kSettingsHelpPairs + 1)];
extern const uint32_t kKeySettingsHelpTable[2 * (kKeySettingsHelpPairs + 1)];

// The context number of the contents page, for viewers that open the
// contents by number.
extern const uint32_t kHelpContentsContext;
