#include "dialogs/help_request.h"

#include <string.h>

#include "core/whole_text.h"

const char kHelpPopupFile[] = "popups.txt";

int WantsHtmlHelp(uint32_t majorVersion) {
    return majorVersion >= 6;
}

HelpViewer ChooseHelpViewer(uint32_t majorVersion, int htmlHelpLoaded) {
    return WantsHtmlHelp(majorVersion) && htmlHelpLoaded ? kViewerHtmlHelp : kViewerWinHelp;
}

int HtmlHelpCallFor(uint32_t winHelpCommand, uintptr_t winHelpData, uint32_t contentsContext,
                    HtmlHelpCall* call) {
    switch (winHelpCommand) {
    case kHelpContents:
        *call = {kHhHelpContext, kHtmlHelpCompiled, 0, contentsContext};
        return 1;
    case kHelpContext:
        *call = {kHhHelpContext, kHtmlHelpCompiled, 0, winHelpData};
        return 1;
    case kHelpContextPopup:
        *call = {kHhDisplayTextPopup, kHtmlHelpPopups, 1, winHelpData};
        return 1;
    case kHelpWmHelp:
        *call = {kHhTpHelpWmHelp, kHtmlHelpPopups, 0, winHelpData};
        return 1;
    case kHelpContextMenu:
        *call = {kHhTpHelpContextMenu, kHtmlHelpPopups, 0, winHelpData};
        return 1;
    default:
        return 0;
    }
}

int BuildHtmlHelpPaths(const char* helpPath, LeadByteTest isLeadByte, char* compiled,
                       char* popups, size_t size) {
    PathParts parts;
    if (strlen(helpPath) >= kPathPartSize) {
        if (size > 0) compiled[0] = popups[0] = '\0';
        return 0;
    }
    SplitPath(helpPath, isLeadByte, &parts);
    if (JoinWholeText(compiled, size, {parts.drive, parts.dir, parts.name, ".CHM"}) &&
        JoinWholeText(popups, size, {compiled, "::/", kHelpPopupFile}))
        return 1;
    if (size > 0) compiled[0] = popups[0] = '\0';
    return 0;
}
