// What a WinHelp-style help request becomes: which viewer shows it and, for
// HTML Help, which command, file and data carry it. Decided from numbers
// alone, so that the viewer's platform calls only carry it out.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "core/path_split.h"

enum HelpViewer { kViewerWinHelp, kViewerHtmlHelp };

// WinHelp is part of Windows up to XP and Server 2003 (major version 5);
// from Vista (6) on it is not. Only there is HTML Help worth loading.
int WantsHtmlHelp(uint32_t majorVersion);

// htmlHelpLoaded: hhctrl.ocx and its HtmlHelpA could be loaded.
HelpViewer ChooseHelpViewer(uint32_t majorVersion, int htmlHelpLoaded);

// The WinHelp commands understood, and the HTML Help commands they become,
// with the values the system gives them.
enum {
    kHelpContext = 0x0001,
    kHelpContents = 0x0003,
    kHelpContextPopup = 0x0008,
    kHelpContextMenu = 0x000A,
    kHelpWmHelp = 0x000C
};
enum {
    kHhDisplayTextPopup = 0x000E,
    kHhHelpContext = 0x000F,
    kHhTpHelpContextMenu = 0x0010,
    kHhTpHelpWmHelp = 0x0011
};

enum HtmlHelpFile {
    kHtmlHelpCompiled,  // the .CHM itself: pages by context number
    kHtmlHelpPopups     // the text popup file inside it
};

struct HtmlHelpCall {
    uint32_t command;   // an HH_ command
    HtmlHelpFile file;
    int popupRecord;    // 1: value is a topic number to hand over in an HH_POPUP
    uintptr_t value;    // a context number, or the address of a help table
};

// winHelpData is WinHelp's dwData: a context number, or a help table of
// (control id, context number) pairs ended by (0, 0). contentsContext is
// the contents page's number. Returns 0, leaving call as it was, for a
// command HTML Help has no counterpart for; else 1.
int HtmlHelpCallFor(uint32_t winHelpCommand, uintptr_t winHelpData, uint32_t contentsContext,
                    HtmlHelpCall* call);

// The name of the text popup file inside the compiled help file.
extern const char kHelpPopupFile[];

// From the WinHelp file's path: the compiled HTML Help file beside it (same
// name, extension .CHM) and its text popup file ("FILE.CHM::/popups.txt").
// Returns 0, with both empty, when either would not fit in size bytes.
int BuildHtmlHelpPaths(const char* helpPath, LeadByteTest isLeadByte, char* compiled,
                       char* popups, size_t size);
