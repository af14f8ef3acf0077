#include "dialogs/settings_choices.h"

int ShownLineCount(int value) {
    return value >= 0 && value <= 9 ? value : kNoLineCountShown;
}

int IsExclusionValue(const char* value) {
    return value[0] != 'x';
}

int IsUsableScrollBar(int hasParent, unsigned long style) {
    const unsigned long kVertOrSizeBox = 0x9;  // SBS_VERT | SBS_SIZEBOX
    return hasParent && (style & kVertOrSizeBox) <= 1;
}

int ToggledInWindow(int inWindow) {
    return inWindow == 0 ? 1 : 0;
}
