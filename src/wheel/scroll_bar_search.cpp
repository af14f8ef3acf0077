#include "wheel/scroll_bar_search.h"

#include <commctrl.h>

#include "config/module_name.h"
#include "core/ascii_case.h"
#include "wheel/class_names.h"
#include "wheel/scroll_bar_geometry.h"
#include "wheel/scroll_target.h"

// The word processor's document frames are looked for among this many
// top-level windows from the top of the Z order.
enum { kTopLevelWindowsSearched = 21 };

static const ScrollTarget kNoTarget = {0, 0, 0};

// Reads a window's class name; 0 when it cannot be read.
static int ReadClassName(HWND window, char* name) {
    return GetClassNameA(window, name, kClassNameSize) != 0;
}

static int64_t CornerDistanceOf(HWND bar, int x, int y) {
    RECT r;
    GetWindowRect(bar, &r);
    return CornerDistance(r.left, r.top, r.right, r.bottom, x, y);
}

static BarOrientation OrientationOf(HWND bar, ScrollBarKind kind) {
    if (kind == kStyleOrientedBar) {
        return BarOrientationFromStyle((uint32_t)GetWindowLongA(bar, GWL_STYLE));
    }
    RECT client;
    GetClientRect(bar, &client);
    return BarOrientationFromClientSize(client.right - client.left, client.bottom - client.top);
}

// What the search has found so far: the nearest bar and its message, or a
// child window that scrolls with its own window scroll bars.
struct BarChoice {
    HWND bar;
    UINT message;
    HWND fallback;
};

// Bests of one pass: bars of the wheel's own sense are kept apart from the
// others, and a bar of the other sense counts only while nothing of the
// wheel's own sense has been chosen.
struct PassBests {
    UINT preferred;  // WM_VSCROLL for the vertical wheel, WM_HSCROLL for the tilt wheel
    int64_t own;
    int64_t other;
};

static PassBests StartPass(int sense) {
    PassBests bests = {ScrollMessageOfSense(sense), kFarthestCornerDistance,
                       kFarthestCornerDistance};
    return bests;
}

static void ConsiderBar(HWND bar, BarOrientation orientation, int x, int y, PassBests* bests,
                        BarChoice* choice) {
    if (orientation == kBarIneligible) return;
    UINT message = orientation == kBarVertical ? WM_VSCROLL : WM_HSCROLL;
    int64_t* best;
    if (message == bests->preferred) best = &bests->own;
    else if (choice->message != bests->preferred) best = &bests->other;
    else return;
    int64_t d = CornerDistanceOf(bar, x, y);
    if (d < *best) {
        *best = d;
        choice->bar = bar;
        choice->message = message;
    }
}

static void ConsiderFallback(HWND window, UINT preferred, BarChoice* choice) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    UINT other = OtherScrollMessage(preferred);
    if (style & WindowBarStyle(preferred)) {
        choice->fallback = window;
        choice->message = preferred;
    } else if ((style & WindowBarStyle(other)) && choice->message != preferred) {
        choice->fallback = window;
        choice->message = other;
    }
}

// Visits first and the windows after it in Z order. Returns 0 when a
// visible window's class name cannot be read, which ends the search.
static int SearchPass(HWND first, int childrenPass, int x, int y, int sense, BarChoice* choice) {
    if (!first) return 1;
    PassBests bests = StartPass(sense);
    for (HWND candidate = first; candidate; candidate = GetWindow(candidate, GW_HWNDNEXT)) {
        if (!IsWindowVisible(candidate)) continue;
        char name[kClassNameSize];
        if (!ReadClassName(candidate, name)) return 0;
        ScrollBarKind kind = ScrollBarKindOfClass(name);
        if (kind != kNotAScrollBar) {
            ConsiderBar(candidate, OrientationOf(candidate, kind), x, y, &bests, choice);
        } else if (childrenPass && !choice->bar) {
            ConsiderFallback(candidate, bests.preferred, choice);
        }
    }
    return 1;
}

static ScrollTarget TargetOfBar(HWND bar, UINT message) {
    return ScrollTarget{GetParent(bar), message, bar};
}

static int IsRunningInTaro(void) {
    char exeFileName[kPathSize];
    GetExeFileName(exeFileName);
    return IsTaroExeFileName(exeFileName);
}

ScrollTarget FindNearestScrollBar(HWND focus, int x, int y, const char* className, int sense) {
    HWND window = focus;
    if (EqualsIgnoringAsciiCase(className, "JXWMainWndClass")) {
        window = GetWindow(window, GW_CHILD);
        if (!window) return kNoTarget;
    }
    int afxView = EqualsIgnoringAsciiCase(className, "AfxWnd40");
    if ((afxView || EqualsIgnoringAsciiCase(className, "Afx:23930000:b")) && IsRunningInTaro()) {
        // The document frame's bar scrolls the document up and down only.
        HWND documentBar = sense == kWheelVertical ? FindTopLevelJsScrollBar() : 0;
        if (documentBar) return TargetOfBar(documentBar, WM_VSCROLL);
        if (afxView) {
            ScrollTarget view = FindViewJsScrollBar(window, x, y, sense);
            if (view.hwndTarget) return view;
        }
    }
    if (IsTrackbarClassName(className)) {
        UINT message = (GetWindowLongA(window, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        return ScrollTarget{window, message, 0};
    }
    BarChoice choice = {0, 0, 0};
    if (GetParent(window) != GetDesktopWindow()) {
        if (!SearchPass(GetWindow(window, GW_HWNDFIRST), 0, x, y, sense, &choice))
            return kNoTarget;
        if (choice.bar) return TargetOfBar(choice.bar, choice.message);
    }
    if (!SearchPass(GetWindow(window, GW_CHILD), 1, x, y, sense, &choice)) return kNoTarget;
    if (choice.bar) return ScrollTarget{window, choice.message, choice.bar};
    if (choice.fallback) return ScrollTarget{choice.fallback, choice.message, 0};
    return kNoTarget;
}

HWND FindTopLevelJsScrollBar(void) {
    HWND window = GetWindow(GetDesktopWindow(), GW_CHILD);
    for (int visited = 0; window && visited < kTopLevelWindowsSearched;
         ++visited, window = GetWindow(window, GW_HWNDNEXT)) {
        char name[kClassNameSize];
        if (!ReadClassName(window, name)) return 0;
        if (!IsWindowVisible(window) || !IsTaroFrameClassName(name)) continue;
        HWND child = GetWindow(window, GW_CHILD);
        if (!child) return 0;
        if (!IsWindowVisible(child)) continue;
        if (!ReadClassName(child, name) || !EqualsIgnoringAsciiCase(name, "jsscrollbar")) return 0;
        return child;
    }
    return 0;
}

// The visible children of parent, one after another in Z order, whose class
// is className. Every visible child passed over must have a readable class.
struct ChildWalk {
    HWND next;
    const char* className;
    int unreadable;  // 1 once a visible child's class name could not be read
};

static ChildWalk WalkChildren(HWND parent, const char* className) {
    ChildWalk walk = {GetWindow(parent, GW_CHILD), className, 0};
    return walk;
}

static HWND NextChild(ChildWalk* walk) {
    while (walk->next) {
        HWND child = walk->next;
        walk->next = GetWindow(child, GW_HWNDNEXT);
        if (!IsWindowVisible(child)) continue;
        char name[kClassNameSize];
        if (!ReadClassName(child, name)) {
            walk->unreadable = 1;
            walk->next = 0;
            return 0;
        }
        if (EqualsIgnoringAsciiCase(name, walk->className)) return child;
    }
    return 0;
}

ScrollTarget FindViewJsScrollBar(HWND window, int x, int y, int sense) {
    PassBests bests = StartPass(sense);
    BarChoice choice = {0, 0, 0};
    ChildWalk frames = WalkChildren(window, "AfxFrameOrView40");
    for (HWND frame; (frame = NextChild(&frames)) != 0;) {
        RECT frameRect;
        GetWindowRect(frame, &frameRect);
        POINT cursor = {x, y};
        int cursorInFrame = PtInRect(&frameRect, cursor);
        ChildWalk views = WalkChildren(frame, "AfxWnd40");
        for (HWND view; (view = NextChild(&views)) != 0;) {
            ChildWalk bars = WalkChildren(view, "jsscrollbar");
            for (HWND bar; (bar = NextChild(&bars)) != 0;) {
                BarOrientation orientation = OrientationOf(bar, kShapeOrientedBar);
                UINT message = orientation == kBarVertical ? WM_VSCROLL : WM_HSCROLL;
                if (message == bests.preferred && cursorInFrame) return TargetOfBar(bar, message);
                ConsiderBar(bar, orientation, x, y, &bests, &choice);
            }
            if (bars.unreadable) return kNoTarget;
        }
        if (views.unreadable) return kNoTarget;
    }
    if (frames.unreadable || !choice.bar) return kNoTarget;
    return TargetOfBar(choice.bar, choice.message);
}
