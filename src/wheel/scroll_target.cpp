#include "wheel/scroll_target.h"

#include <string.h>

#include "core/ascii_case.h"
#include "wheel/class_names.h"
#include "wheel/scroll_bar_geometry.h"
#include "wheel/scroll_bar_search.h"

static const char kComboBoxClass[] = "COMBOBOX";

UINT ScrollMessageOfSense(int sense) {
    return sense == kWheelHorizontal ? WM_HSCROLL : WM_VSCROLL;
}

UINT OtherScrollMessage(UINT message) {
    return message == WM_VSCROLL ? WM_HSCROLL : WM_VSCROLL;
}

LONG WindowBarStyle(UINT message) {
    return message == WM_VSCROLL ? WS_VSCROLL : WS_HSCROLL;
}

ScrollTarget ResolveScrollTarget(HWND focus, int x, int y, char* className, int sense) {
    LONG style = GetWindowLongA(focus, GWL_STYLE);
    UINT own = ScrollMessageOfSense(sense), other = OtherScrollMessage(own);
    if (style & WindowBarStyle(own)) return ScrollTarget{focus, own, 0};
    if (style & WindowBarStyle(other)) return ScrollTarget{focus, other, 0};
    if (EqualsIgnoringAsciiCase(className, "scrollbar")) {
        HWND parent = GetParent(focus);
        BarOrientation orientation = BarOrientationFromStyle((uint32_t)style);
        if (!parent || orientation == kBarIneligible) return ScrollTarget{0, 0, 0};
        UINT message = orientation == kBarVertical ? WM_VSCROLL : WM_HSCROLL;
        return ScrollTarget{parent, message, focus};
    }
    HWND list = FindComboDropList(focus, className);
    if (list) return ScrollTarget{list, WM_VSCROLL, 0};
    return FindNearestScrollBar(focus, x, y, className, sense);
}

static int IsDroppedDown(HWND combo) {
    return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

HWND FindComboDropList(HWND window, char* className) {
    HWND combo = 0;
    if (EqualsIgnoringAsciiCase(className, "EDIT")) {
        HWND parent = GetParent(window);
        char parentClass[kClassNameSize];
        if (!GetClassNameA(parent, parentClass, sizeof parentClass) ||
            !EqualsIgnoringAsciiCase(parentClass, kComboBoxClass) || !IsDroppedDown(parent)) {
            return 0;
        }
        memcpy(className, kComboBoxClass, sizeof kComboBoxClass);
        combo = parent;
    } else if (!EqualsIgnoringAsciiCase(className, kComboBoxClass) || !IsDroppedDown(window)) {
        return 0;
    }
    // A simple combo box keeps its list as a child; the others drop a
    // top-level window.
    int simple = combo && (GetWindowLongA(combo, GWL_STYLE) & 3) == CBS_SIMPLE;
    HWND candidate = GetWindow(simple ? combo : GetDesktopWindow(), GW_CHILD);
    for (; candidate; candidate = GetWindow(candidate, GW_HWNDNEXT)) {
        char name[kClassNameSize];
        if (!GetClassNameA(candidate, name, sizeof name)) return 0;
        if (EqualsIgnoringAsciiCase(name, "COMBOLBOX") && IsWindowVisible(candidate)) {
            return (GetWindowLongA(candidate, GWL_STYLE) & LBS_NOTIFY) ? candidate : 0;
        }
    }
    return 0;
}

int IsExplorerView(HWND window, const char* className) {
    if (!EqualsIgnoringAsciiCase(className, "SYSLISTVIEW32") &&
        !EqualsIgnoringAsciiCase(className, "SYSTREEVIEW32")) {
        return 0;
    }
    HWND parent = GetParent(window);
    char name[kClassNameSize];
    if (!GetClassNameA(parent, name, sizeof name)) return 0;
    if (EqualsIgnoringAsciiCase(name, "ExploreWClass")) return 1;
    HWND grandparent = GetParent(parent);
    if (!GetClassNameA(grandparent, name, sizeof name)) return 0;
    return EqualsIgnoringAsciiCase(name, "ExploreWClass") ||
           EqualsIgnoringAsciiCase(name, "CabinetWClass");
}

// How long a target of another thread may take over one scroll message, in
// milliseconds: far beyond any window that is answering, short enough that
// a hung one holds the program's thread only for a moment.
enum { kScrollAnswerMs = 250 };

// 1 when the target handled the message. Sent directly to a window of this
// thread (ownThread 1); a window of another thread, which may be hung, gets
// a bounded wait during which this thread still answers what is sent to it.
static int SendScrollMessage(const ScrollTarget* target, int ownThread, WPARAM code) {
    HWND window = target->hwndTarget;
    if (ownThread) {
        SendMessageA(window, target->message, code, (LPARAM)target->hwndScrollBar);
        return 1;
    }
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, target->message, code, (LPARAM)target->hwndScrollBar,
                               SMTO_NORMAL | SMTO_ABORTIFHUNG, kScrollAnswerMs, &result) != 0;
}

int SendScrollStep(const ScrollTarget* target, WPARAM code) {
    // A window never changes threads: one question serves both messages.
    int ownThread = GetWindowThreadProcessId(target->hwndTarget, 0) == GetCurrentThreadId();
    return SendScrollMessage(target, ownThread, code) &&
           SendScrollMessage(target, ownThread, SB_ENDSCROLL);
}
