// Which window a wheel notch scrolls: real windows and controls, a real
// focus, and the scroll target that the library code finds for them.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "message_log.h"
#include "scroll_test_windows.h"
#include "wheel/scroll_bar_search.h"
#include "wheel/scroll_target.h"

namespace {

const char kHostClass[] = "ScrollTestHost";
const char kViewClass[] = "ScrollTestView";
const char kTaroFrameClass[] = "Afx:21400000:80:10011:0:0";
const DWORD kShown = WS_CHILD | WS_VISIBLE;

// A visible top-level host window, emptied after each test, and the classes
// of the windows that the search recognises by name.
class HostWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitCommonControls();
        const char* classes[] = {kViewClass,      "js-scroll",       "jsscrollbar",
                                 "JXWMainWndClass", "AfxWnd40",      "ExploreWClass",
                                 "CabinetWClass", "SHELLDLL_DefView", "msctls_trackbar",
                                 kTaroFrameClass};
        for (const char* name : classes) RegisterTestClass(name);
        host = CreateHostWindow(kHostClass);
    }
    static void TearDownTestSuite() { DestroyWindow(host); }
    void TearDown() override {
        DestroyChildren(host);
        for (HWND w : topLevel) DestroyWindow(w);
    }

    // Focuses focus and asks ResolveScrollTarget with the cursor at (x, y) in
    // the host's client area and the class name as GetClassNameA gives it;
    // className keeps what the call leaves in the buffer.
    ScrollTarget ResolveAt(HWND focus, int x, int y) {
        EXPECT_EQ(focus, GiveFocus(focus));
        GetClassNameA(GetFocus(), className, sizeof className);
        POINT cursor = {x, y};
        ClientToScreen(host, &cursor);
        return ResolveScrollTarget(GetFocus(), cursor.x, cursor.y, className, kWheelVertical);
    }

    static HWND host;
    HWND topLevel[4] = {};  // top-level windows of the test's own, destroyed after it
    char className[kClassNameSize] = "";
};

HWND HostWindowTest::host;

// ---------------------------------------------------------------------------
// The focus window's own styles and class.

class FocusWindow : public HostWindowTest {};

enum Expect { kNone, kItself, kItsParent };

struct FocusCase {
    const char* behaviour;
    const char* className;
    DWORD style;
    Expect target;
    UINT message;
    int barIsItself;
};

TEST_F(FocusWindow, DecidesByItsOwnStylesAndClassBeforeAnySearch) {
    const FocusCase cases[] = {
        {"WS_VSCROLL: itself, vertically", kViewClass, WS_VSCROLL, kItself, WM_VSCROLL, 0},
        {"WS_HSCROLL: itself, horizontally", kViewClass, WS_HSCROLL, kItself, WM_HSCROLL, 0},
        {"both styles: vertically", kViewClass, WS_VSCROLL | WS_HSCROLL, kItself, WM_VSCROLL, 0},
        {"vertical scroll bar control: its parent", "scrollbar", SBS_VERT, kItsParent, WM_VSCROLL,
         1},
        {"horizontal scroll bar control: its parent", "scrollbar", SBS_HORZ, kItsParent,
         WM_HSCROLL, 1},
        {"size box: nothing", "scrollbar", SBS_SIZEBOX, kNone, 0, 0},
        {"vertical size box: nothing", "scrollbar", SBS_SIZEBOX | SBS_VERT, kNone, 0, 0},
        {"vertical trackbar: itself", TRACKBAR_CLASSA, TBS_VERT, kItself, WM_VSCROLL, 0},
        {"horizontal trackbar: itself", TRACKBAR_CLASSA, TBS_HORZ, kItself, WM_HSCROLL, 0},
        {"old trackbar class name: itself", "msctls_trackbar", TBS_VERT, kItself, WM_VSCROLL, 0},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        HWND focus = CreateTestWindow(c.className, kShown | c.style, RECT{300, 100, 320, 500}, host);
        // The search near the cursor would choose this one.
        HWND nearBar = CreateTestWindow("scrollbar", kShown | SBS_VERT, RECT{10, 10, 26, 400}, host);
        ScrollTarget t = ResolveAt(focus, 15, 200);
        HWND target = c.target == kItself ? focus : c.target == kItsParent ? host : 0;
        EXPECT_TARGET(t, target, c.message, c.barIsItself ? focus : 0);
        DestroyWindow(focus);
        DestroyWindow(nearBar);
    }
}

TEST_F(FocusWindow, ScrollBarControlWithoutParentGivesNothing) {
    topLevel[0] = CreateTestWindow("scrollbar", WS_POPUP | WS_VISIBLE | SBS_VERT,
                                   RECT{500, 100, 516, 500}, 0);
    EXPECT_TARGET(ResolveAt(topLevel[0], 0, 0), (HWND)0, 0, (HWND)0);
}

// ---------------------------------------------------------------------------
// The search near the cursor: a focus window filling the host, sibling scroll
// bars beside it and windows inside it, all in host client coordinates.

enum Place { kSibling, kChild };
enum { kNoBar = -1, kTargetNone = -1, kTargetHost = -2, kTargetFocus = -3, kMaxWindows = 4 };

struct Candidate {
    Place place;
    const char* className;
    DWORD style;
    RECT rect;
};

struct SearchCase {
    const char* behaviour;
    Candidate windows[kMaxWindows];  // in Z order from the top, ended by className 0
    POINT cursor;
    int target;  // kTarget... or the index of a window
    UINT message;
    int bar;     // the index of the scroll bar named, or kNoBar
};

const RECT kNearVertical = {300, 100, 316, 500};  // the cursor (320, 300) is near these
const RECT kNearHorizontal = {250, 290, 650, 306};
const RECT kFarVertical = {900, 0, 916, 700};
const RECT kFarHorizontal = {0, 780, 1000, 796};
const RECT kPlainChild = {500, 500, 600, 600};
const POINT kCursor = {320, 300};

class NearestBarSearch : public HostWindowTest {
protected:
    void RunCases(const SearchCase* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const SearchCase& c = cases[i];
            SCOPED_TRACE(c.behaviour);
            HWND focus = CreateTestWindow(kViewClass, kShown, RECT{0, 0, 1000, 800}, host);
            HWND windows[kMaxWindows] = {};
            for (int w = 0; w < kMaxWindows && c.windows[w].className; ++w) {
                const Candidate& d = c.windows[w];
                windows[w] = CreateTestWindow(d.className, d.style, d.rect,
                                              d.place == kSibling ? host : focus);
            }
            ScrollTarget t = ResolveAt(focus, c.cursor.x, c.cursor.y);
            HWND target = c.target == kTargetHost    ? host
                          : c.target == kTargetFocus ? focus
                          : c.target == kTargetNone  ? 0
                                                     : windows[c.target];
            EXPECT_TARGET(t, target, c.message, c.bar == kNoBar ? 0 : windows[c.bar]);
            for (HWND w : windows) DestroyWindow(w);
            DestroyWindow(focus);
        }
    }
};

const DWORD kVert = kShown | SBS_VERT;
const DWORD kHorz = kShown | SBS_HORZ;

TEST_F(NearestBarSearch, PrefersVerticalThenStrictlyNearerThenEarlierBars) {
    const SearchCase cases[] = {
        {"a vertical bar wins over a nearer horizontal one seen before it",
         {{kSibling, "scrollbar", kHorz, kNearHorizontal},
          {kSibling, "scrollbar", kVert, kFarVertical}},
         kCursor, kTargetHost, WM_VSCROLL, 1},
        {"horizontal bars after a vertical one are not considered",
         {{kSibling, "scrollbar", kVert, kFarVertical},
          {kSibling, "scrollbar", kHorz, kNearHorizontal}},
         kCursor, kTargetHost, WM_VSCROLL, 0},
        {"of two vertical bars the nearer one",
         {{kSibling, "scrollbar", kVert, kFarVertical},
          {kSibling, "scrollbar", kVert, kNearVertical}},
         kCursor, kTargetHost, WM_VSCROLL, 1},
        {"of two horizontal bars the nearer one",
         {{kSibling, "scrollbar", kHorz, kFarHorizontal},
          {kSibling, "scrollbar", kHorz, kNearHorizontal}},
         kCursor, kTargetHost, WM_HSCROLL, 1},
        {"equally near bars: the left one, first in Z order",
         {{kSibling, "scrollbar", kVert, {100, 0, 116, 400}},
          {kSibling, "scrollbar", kVert, {300, 0, 316, 400}}},
         {208, 200}, kTargetHost, WM_VSCROLL, 0},
        {"equally near bars: the right one, first in Z order",
         {{kSibling, "scrollbar", kVert, {300, 0, 316, 400}},
          {kSibling, "scrollbar", kVert, {100, 0, 116, 400}}},
         {208, 200}, kTargetHost, WM_VSCROLL, 0},
        {"equally near horizontal bars: the first in Z order",
         {{kSibling, "scrollbar", kHorz, {0, 484, 400, 500}},
          {kSibling, "scrollbar", kHorz, {0, 100, 400, 116}}},
         {200, 300}, kTargetHost, WM_HSCROLL, 0},
        {"the nearest corner counts, not the bar the cursor is in",
         {{kSibling, "scrollbar", kVert, {100, 0, 116, 400}},
          {kSibling, "scrollbar", kVert, {130, 190, 146, 210}}},
         {108, 200}, kTargetHost, WM_VSCROLL, 1},
        {"a size box is never chosen",
         {{kSibling, "scrollbar", kShown | SBS_SIZEBOX, {310, 290, 330, 310}},
          {kSibling, "scrollbar", kHorz, kFarHorizontal}},
         kCursor, kTargetHost, WM_HSCROLL, 1},
        {"a lone size box gives nothing",
         {{kSibling, "scrollbar", kShown | SBS_SIZEBOX, {310, 290, 330, 310}}},
         kCursor, kTargetNone, 0, kNoBar},
        {"a hidden bar is passed over",
         {{kSibling, "scrollbar", WS_CHILD | SBS_VERT, kNearVertical},
          {kSibling, "scrollbar", kHorz, kFarHorizontal}},
         kCursor, kTargetHost, WM_HSCROLL, 1},
        {"js-scroll is oriented by its style",
         {{kSibling, "js-scroll", kShown | SBS_HORZ, kNearHorizontal},
          {kSibling, "js-scroll", kShown | SBS_VERT, kFarVertical}},
         kCursor, kTargetHost, WM_VSCROLL, 1},
        {"js-scroll as a size box is never chosen",
         {{kSibling, "js-scroll", kShown | SBS_SIZEBOX | SBS_VERT, kNearVertical},
          {kSibling, "js-scroll", kShown | SBS_HORZ, kFarHorizontal}},
         kCursor, kTargetHost, WM_HSCROLL, 1},
        {"jsscrollbar is oriented by its shape",
         {{kSibling, "jsscrollbar", kShown, kNearHorizontal},
          {kSibling, "jsscrollbar", kShown, kFarVertical}},
         kCursor, kTargetHost, WM_VSCROLL, 1},
        {"a square jsscrollbar is vertical",
         {{kSibling, "jsscrollbar", kShown, {310, 290, 330, 310}}},
         kCursor, kTargetHost, WM_VSCROLL, 0},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(NearestBarSearch, SiblingBarsWinOverEverythingAmongChildren) {
    const SearchCase cases[] = {
        {"a far sibling vertical bar over a child horizontal bar under the cursor",
         {{kSibling, "scrollbar", kVert, kFarVertical},
          {kChild, "scrollbar", kHorz, kNearHorizontal}},
         kCursor, kTargetHost, WM_VSCROLL, 0},
        {"a sibling horizontal bar over a child vertical bar",
         {{kSibling, "scrollbar", kHorz, kFarHorizontal},
          {kChild, "scrollbar", kVert, kNearVertical}},
         kCursor, kTargetHost, WM_HSCROLL, 0},
        {"a child vertical bar: the focus window scrolls",
         {{kChild, "scrollbar", kHorz, kNearHorizontal},
          {kChild, "scrollbar", kVert, kFarVertical}},
         kCursor, kTargetFocus, WM_VSCROLL, 1},
        {"a child horizontal bar: the focus window scrolls",
         {{kChild, "scrollbar", kHorz, kNearHorizontal}},
         kCursor, kTargetFocus, WM_HSCROLL, 0},
        {"siblings with window scroll bars are no fallback",
         {{kSibling, kViewClass, kShown | WS_VSCROLL, kPlainChild}},
         kCursor, kTargetNone, 0, kNoBar},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(NearestBarSearch, FallsBackToLastChildWithWindowScrollBarsBeforeAnyBar) {
    const DWORD vscroll = kShown | WS_VSCROLL, hscroll = kShown | WS_HSCROLL;
    const SearchCase cases[] = {
        {"a child with WS_VSCROLL", {{kChild, kViewClass, vscroll, kPlainChild}},
         kCursor, 0, WM_VSCROLL, kNoBar},
        {"a child with WS_HSCROLL", {{kChild, kViewClass, hscroll, kPlainChild}},
         kCursor, 0, WM_HSCROLL, kNoBar},
        {"the last WS_VSCROLL child, over WS_HSCROLL children around it",
         {{kChild, kViewClass, vscroll, kPlainChild},
          {kChild, kViewClass, hscroll, kPlainChild},
          {kChild, kViewClass, vscroll, kPlainChild},
          {kChild, kViewClass, hscroll, kPlainChild}},
         kCursor, 2, WM_VSCROLL, kNoBar},
        {"a hidden child does not count",
         {{kChild, kViewClass, hscroll, kPlainChild},
          {kChild, kViewClass, WS_CHILD | WS_VSCROLL, kPlainChild}},
         kCursor, 0, WM_HSCROLL, kNoBar},
        {"a WS_VSCROLL child makes later horizontal bars ineligible",
         {{kChild, kViewClass, vscroll, kPlainChild},
          {kChild, "scrollbar", kHorz, kNearHorizontal}},
         kCursor, 0, WM_VSCROLL, kNoBar},
        {"a vertical bar after a WS_VSCROLL child is still chosen",
         {{kChild, kViewClass, vscroll, kPlainChild},
          {kChild, "scrollbar", kVert, kFarVertical}},
         kCursor, kTargetFocus, WM_VSCROLL, 1},
        {"children after the chosen bar are no fallback",
         {{kChild, "scrollbar", kHorz, kNearHorizontal},
          {kChild, kViewClass, vscroll, kPlainChild}},
         kCursor, kTargetFocus, WM_HSCROLL, 0},
        {"nothing to scroll", {{kChild, kViewClass, kShown, kPlainChild}},
         kCursor, kTargetNone, 0, kNoBar},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(NearestBarSearch, TopLevelFocusWindowSearchesItsChildren) {
    // Its siblings are the desktop's other top-level windows.
    topLevel[0] = CreateTestWindow(kViewClass, WS_POPUP | WS_VISIBLE, RECT{0, 0, 1000, 800}, 0);
    HWND bar = CreateTestWindow("scrollbar", kVert, kNearVertical, topLevel[0]);
    EXPECT_TARGET(ResolveAt(topLevel[0], 320, 300), topLevel[0], WM_VSCROLL, bar);
}

TEST_F(NearestBarSearch, ChildOfTheDesktopSearchesOnlyItsChildren) {
    // The top-level windows are its siblings; this bar among them would win.
    topLevel[0] = CreateTestWindow("scrollbar", WS_POPUP | WS_VISIBLE | SBS_VERT, kNearVertical, 0);
    topLevel[1] = CreateTestWindow(kViewClass, kShown, RECT{0, 0, 1000, 800}, GetDesktopWindow());
    ASSERT_EQ(GetDesktopWindow(), GetParent(topLevel[1]));
    HWND bar = CreateTestWindow("scrollbar", kHorz, kFarHorizontal, topLevel[1]);
    // Wine gives such a window no focus; the search is asked for it directly.
    EXPECT_TARGET(FindNearestScrollBar(topLevel[1], 320, 300, kViewClass, kWheelVertical), topLevel[1],
                  WM_HSCROLL, bar);
}

TEST_F(NearestBarSearch, FocusedBarWindowIsAmongItsOwnSiblings) {
    HWND focus = CreateTestWindow("jsscrollbar", kShown, kNearVertical, host);
    EXPECT_TARGET(ResolveAt(focus, 0, 0), host, WM_VSCROLL, focus);
}

TEST_F(NearestBarSearch, AfxViewOutsideTheWordProcessorIsSearchedLikeAnyWindow) {
    // A document frame's bar on the desktop counts only inside TARO.EXE.
    topLevel[0] = CreateTestWindow(kTaroFrameClass, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, 0);
    CreateTestWindow("jsscrollbar", kShown, RECT{0, 0, 16, 300}, topLevel[0]);
    SetWindowPos(topLevel[0], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND focus = CreateTestWindow("AfxWnd40", kShown, RECT{0, 0, 1000, 800}, host);
    HWND bar = CreateTestWindow("scrollbar", kVert, kNearVertical, host);
    EXPECT_TARGET(ResolveAt(focus, 320, 300), host, WM_VSCROLL, bar);
}

// ---------------------------------------------------------------------------
// Main windows of the class "JXWMainWndClass": the search starts from their
// first child.

class MainWindowClass : public HostWindowTest {};

TEST_F(MainWindowClass, WithoutChildrenGivesNothing) {
    HWND focus = CreateTestWindow("JXWMainWndClass", kShown, RECT{0, 0, 1000, 800}, host);
    CreateTestWindow("scrollbar", kVert, kNearVertical, host);
    EXPECT_TARGET(ResolveAt(focus, 320, 300), (HWND)0, 0, (HWND)0);
}

TEST_F(MainWindowClass, SearchesFromItsFirstChild) {
    HWND focus = CreateTestWindow("JXWMainWndClass", kShown, RECT{0, 0, 1000, 800}, host);
    HWND first = CreateTestWindow(kViewClass, kShown, RECT{0, 0, 1000, 800}, focus);
    HWND firstsChildBar = CreateTestWindow("scrollbar", kHorz, kNearHorizontal, first);
    // A sibling of the first child, so a bar of the main window itself.
    HWND mainBar = CreateTestWindow("scrollbar", kVert, kFarVertical, focus);
    EXPECT_TARGET(ResolveAt(focus, 320, 300), focus, WM_VSCROLL, mainBar);
    DestroyWindow(mainBar);
    EXPECT_TARGET(ResolveAt(focus, 320, 300), first, WM_HSCROLL, firstsChildBar);
}

// ---------------------------------------------------------------------------
// Combo boxes whose list is dropped down: the wheel scrolls the list.

class ComboDropList : public HostWindowTest {
protected:
    HWND CreateCombo(DWORD comboStyle) {
        HWND combo = CreateWindowExA(0, "COMBOBOX", "", kShown | comboStyle, 100, 100, 200, 200,
                                     host, 0, GetModuleHandleA(0), 0);
        for (const char* item : {"one", "two", "three"}) {
            SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
        }
        return combo;
    }
    static HWND EditOf(HWND combo) {
        COMBOBOXINFO info = {sizeof info};
        GetComboBoxInfo(combo, &info);
        return info.hwndItem;
    }
    static HWND ListOf(HWND combo) {
        COMBOBOXINFO info = {sizeof info};
        GetComboBoxInfo(combo, &info);
        return info.hwndList;
    }
};

TEST_F(ComboDropList, EditOfDroppedComboScrollsTheTopLevelListAsComboBox) {
    HWND combo = CreateCombo(CBS_DROPDOWN);
    HWND edit = EditOf(combo);
    GiveFocus(edit);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(IsWindowVisible(ListOf(combo)));
    EXPECT_TARGET(ResolveAt(edit, 0, 0), ListOf(combo), WM_VSCROLL, (HWND)0);
    EXPECT_STREQ("COMBOBOX", className);
}

TEST_F(ComboDropList, ListWithoutNotifyGoesOnToTheSearchAsComboBox) {
    HWND combo = CreateCombo(CBS_DROPDOWN);
    HWND edit = EditOf(combo);
    HWND bar = CreateTestWindow("scrollbar", kVert, RECT{0, 0, 16, 20}, combo);
    GiveFocus(edit);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = ListOf(combo);
    SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) & ~LBS_NOTIFY);
    ASSERT_TRUE(IsWindowVisible(list));
    // The bar is the edit field's sibling.
    EXPECT_TARGET(ResolveAt(edit, 0, 0), combo, WM_VSCROLL, bar);
    EXPECT_STREQ("COMBOBOX", className);
}

TEST_F(ComboDropList, EditOfClosedComboKeepsItsNameAndGoesOnToTheSearch) {
    HWND combo = CreateCombo(CBS_DROPDOWN);
    HWND edit = EditOf(combo);
    HWND bar = CreateTestWindow("scrollbar", kVert, RECT{0, 0, 16, 20}, combo);
    EXPECT_TARGET(ResolveAt(edit, 0, 0), combo, WM_VSCROLL, bar);
    EXPECT_STREQ("Edit", className);
}

TEST_F(ComboDropList, FocusedDroppedComboFindsTheTopLevelList) {
    HWND combo = CreateCombo(CBS_DROPDOWNLIST);
    GiveFocus(combo);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(IsWindowVisible(ListOf(combo)));
    EXPECT_TARGET(ResolveAt(combo, 0, 0), ListOf(combo), WM_VSCROLL, (HWND)0);
    EXPECT_STREQ("ComboBox", className);
}

// Wine reports a simple combo box never dropped down; this one is made to
// report its list as dropped down, so that the choice of candidates shows.
WNDPROC g_comboProc;

LRESULT CALLBACK ReportDroppedDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CB_GETDROPPEDSTATE) return TRUE;
    return CallWindowProcA(g_comboProc, hwnd, message, wParam, lParam);
}

TEST_F(ComboDropList, SimpleComboLooksAmongItsChildrenOnlyFromTheEditField) {
    HWND combo = CreateCombo(CBS_SIMPLE);
    g_comboProc = (WNDPROC)SetWindowLongPtrA(combo, GWLP_WNDPROC, (LONG_PTR)ReportDroppedDown);
    HWND list = ListOf(combo);
    ASSERT_EQ(combo, GetParent(list));
    char editClass[kClassNameSize] = "Edit";
    EXPECT_EQ(list, FindComboDropList(EditOf(combo), editClass));
    EXPECT_STREQ("COMBOBOX", editClass);
    // The combo box itself looks among the top-level windows.
    char comboClass[kClassNameSize] = "ComboBox";
    EXPECT_EQ((HWND)0, FindComboDropList(combo, comboClass));
}

// ---------------------------------------------------------------------------
// List and tree views inside Explorer windows.

struct ExplorerCase {
    const char* behaviour;
    const char* grandparentClass;  // 0: the parent is a top-level window
    const char* parentClass;
    const char* viewClass;
    int isExplorerView;
};

class ExplorerView : public HostWindowTest {};

TEST_F(ExplorerView, IsRecognisedByParentOrGrandparentClass) {
    const ExplorerCase cases[] = {
        {"list view in an ExploreWClass window", kHostClass, "ExploreWClass", WC_LISTVIEWA, 1},
        {"list view in a top-level ExploreWClass window", 0, "ExploreWClass", WC_LISTVIEWA, 1},
        {"tree view two levels inside ExploreWClass", "ExploreWClass", "SHELLDLL_DefView",
         WC_TREEVIEWA, 1},
        {"list view two levels inside CabinetWClass", "CabinetWClass", "SHELLDLL_DefView",
         WC_LISTVIEWA, 1},
        {"the parent counts only as ExploreWClass", kHostClass, "CabinetWClass", WC_LISTVIEWA, 0},
        {"a top-level CabinetWClass parent has no grandparent", 0, "CabinetWClass", WC_LISTVIEWA,
         0},
        {"a list view elsewhere", kHostClass, "SHELLDLL_DefView", WC_LISTVIEWA, 0},
        {"other controls are no Explorer views", kHostClass, "ExploreWClass", "Edit", 0},
    };
    for (const ExplorerCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        HWND top = c.grandparentClass
                       ? CreateTestWindow(c.grandparentClass, WS_POPUP | WS_VISIBLE,
                                          RECT{0, 0, 400, 400}, 0)
                       : 0;
        HWND parent = CreateTestWindow(c.parentClass, top ? kShown : WS_POPUP | WS_VISIBLE,
                                       RECT{0, 0, 300, 300}, top);
        HWND view = CreateTestWindow(c.viewClass, kShown, RECT{0, 0, 200, 200}, parent);
        char viewClass[kClassNameSize];
        GetClassNameA(view, viewClass, sizeof viewClass);
        EXPECT_EQ(c.isExplorerView, IsExplorerView(view, viewClass));
        DestroyWindow(top ? top : parent);
    }
}

// ---------------------------------------------------------------------------
// Sending a step: directly to a window of this thread, with a bounded wait
// to a window of another, which may have stopped answering.

enum StepWindowKind { kAnswers, kHangsAtFirstScroll };
struct StepWindow {
    StepWindowKind kind;
    HANDLE ready, release;
    HWND window;
    LONG scrolls;         // scroll messages it has had
    int releasedByGuard;  // its hang outlasted its guard
};
StepWindow g_stepWindow;

LRESULT CALLBACK StepWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_VSCROLL) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (InterlockedIncrement(&g_stepWindow.scrolls) == 1 &&
        g_stepWindow.kind == kHangsAtFirstScroll) {
        // A guard against a test that never releases it, not a measure.
        g_stepWindow.releasedByGuard =
            WaitForSingleObject(g_stepWindow.release, 10000) == WAIT_TIMEOUT;
        return 0;
    }
    LogMessage(hwnd, message, wParam, lParam);
    return 0;
}

DWORD WINAPI RunStepWindow(void*) {
    g_stepWindow.window = CreateWindowA("ScrollStepWindow", "", WS_POPUP | WS_VSCROLL, 0, 0, 50,
                                        50, 0, 0, 0, 0);
    SetEvent(g_stepWindow.ready);
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(g_stepWindow.window);
    return 0;
}

TEST(SendScrollStep, WaitsForAWindowOfAnotherThreadOnlyWhileItAnswers) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StepWindowProc;
    wc.lpszClassName = "ScrollStepWindow";
    RegisterClassA(&wc);
    const struct {
        const char* what;
        bool otherThread;
        StepWindowKind kind;
        int answered;
    } cases[] = {
        {"a window of this thread", false, kAnswers, 1},
        {"a window of another thread that answers", true, kAnswers, 1},
        {"a window of another thread that stops answering", true, kHangsAtFirstScroll, 0},
    };
    static HWND s_window;
    const ExpectedMessage bothSteps[] = {
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &s_window},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &s_window}, {0}};
    const ExpectedMessage nothing[] = {{0}};
    for (const auto& c : cases) {
        g_stepWindow = StepWindow{c.kind, CreateEventA(0, TRUE, FALSE, 0),
                                  CreateEventA(0, TRUE, FALSE, 0), 0, 0, 0};
        HANDLE thread = 0;
        DWORD threadId = 0;
        if (c.otherThread) {
            thread = CreateThread(0, 0, RunStepWindow, 0, 0, &threadId);
            WaitForSingleObject(g_stepWindow.ready, 10000);
        } else {
            g_stepWindow.window = CreateWindowA("ScrollStepWindow", "", WS_POPUP | WS_VSCROLL, 0,
                                                0, 50, 50, 0, 0, 0, 0);
        }
        s_window = g_stepWindow.window;
        ClearMessageLog();
        const ScrollTarget target = {s_window, WM_VSCROLL, 0};
        EXPECT_EQ(c.answered, SendScrollStep(&target, SB_LINEDOWN)) << c.what;
        EXPECT_EQ(0, g_stepWindow.releasedByGuard)
            << c.what << ": the step waited until the window's guard released it";
        EXPECT_MESSAGES(c.answered ? bothSteps : nothing, c.what);
        SetEvent(g_stepWindow.release);
        if (thread) {
            PostThreadMessageA(threadId, WM_QUIT, 0, 0);
            WaitForSingleObject(thread, 15000);
            CloseHandle(thread);
        } else {
            DestroyWindow(g_stepWindow.window);
        }
        CloseHandle(g_stepWindow.ready);
        CloseHandle(g_stepWindow.release);
    }
}

}  // namespace
