// The scroll bars of the word processor TARO.EXE: this program runs under
// that file name, so the library code takes it for the word processor.
#include <windows.h>
#include <gtest/gtest.h>

#include "scroll_test_windows.h"
#include "wheel/scroll_bar_search.h"
#include "wheel/scroll_target.h"

namespace {

const char kHostClass[] = "TaroTestHost";
const char kViewClass[] = "TaroTestView";
const char kFrameClass[] = "Afx:21400000:80:10011:0:0";
const DWORD kShown = WS_CHILD | WS_VISIBLE;
const DWORD kShownTopLevel = WS_POPUP | WS_VISIBLE;
const RECT kTallBar = {0, 0, 16, 300};
const RECT kWideBar = {0, 0, 300, 16};

// A host with a focus window of the class under test, and a vertical scroll
// bar beside it near the cursor: what the ordinary search finds.
class TaroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* classes[] = {kViewClass,        "AfxWnd40",       "AfxFrameOrView40",
                                 "jsscrollbar",     "Afx:23930000:b", kFrameClass,
                                 "Afx:31400000:80", "Afx:21400000:8"};
        for (const char* name : classes) RegisterTestClass(name);
        host = CreateHostWindow(kHostClass);
    }
    static void TearDownTestSuite() { DestroyWindow(host); }
    void TearDown() override {
        DestroyChildren(host);
        for (int i = 0; i < topLevelCount; ++i) DestroyWindow(topLevel[i]);
        topLevelCount = 0;
    }

    // Focuses a new window of className before any top-level window is
    // arranged, since activation reorders the top-level windows.
    void MakeFocus(const char* className) {
        focus = CreateTestWindow(className, kShown, RECT{0, 0, 1000, 800}, host);
        nearBar = CreateTestWindow("scrollbar", kShown | SBS_VERT, RECT{300, 100, 316, 500}, host);
        EXPECT_EQ(focus, GiveFocus(focus));
    }

    ScrollTarget Resolve(int x, int y) {
        EXPECT_EQ(focus, GetFocus());
        char className[kClassNameSize];
        GetClassNameA(GetFocus(), className, sizeof className);
        POINT cursor = {x, y};
        ClientToScreen(host, &cursor);
        return ResolveScrollTarget(GetFocus(), cursor.x, cursor.y, className, kWheelVertical);
    }

    // A top-level window placed at the top of the Z order, without taking
    // the focus, with a first child of childClass (0: none).
    HWND AddTopLevel(const char* className, DWORD style, const char* childClass,
                     DWORD childStyle, RECT childRect) {
        if (topLevelCount == kMaxTopLevel) return 0;
        HWND w = CreateTestWindow(className, style, RECT{600, 0, 900, 300}, 0);
        if (childClass) CreateTestWindow(childClass, childStyle, childRect, w);
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        topLevel[topLevelCount++] = w;
        return w;
    }
    HWND AddFrame(const char* childClass, DWORD childStyle, RECT childRect) {
        return AddTopLevel(kFrameClass, kShownTopLevel, childClass, childStyle, childRect);
    }

    static HWND host;
    HWND focus = 0;
    HWND nearBar = 0;
    enum { kMaxTopLevel = 32 };
    HWND topLevel[kMaxTopLevel] = {};
    int topLevelCount = 0;
};

HWND TaroTest::host;

// ---------------------------------------------------------------------------
// The document scroll bar among the top-level windows.

TEST_F(TaroTest, DocumentBarCountsOnlyAmongTheFirst21TopLevelWindows) {
    MakeFocus("AfxWnd40");
    HWND frame = AddFrame("jsscrollbar", kShown, kTallBar);
    HWND bar = GetWindow(frame, GW_CHILD);
    // Hidden windows count too, whatever their class.
    while (TopLevelZIndex(frame) < 20 && AddTopLevel(kViewClass, WS_POPUP, 0, 0, RECT{})) {
    }
    ASSERT_EQ(20, TopLevelZIndex(frame)) << "more windows above than the search visits";
    EXPECT_TARGET(Resolve(320, 300), frame, WM_VSCROLL, bar);

    AddTopLevel(kViewClass, WS_POPUP, 0, 0, RECT{});
    ASSERT_EQ(21, TopLevelZIndex(frame));
    EXPECT_TARGET(Resolve(320, 300), host, WM_VSCROLL, nearBar);
}

enum FoundBar { kOrdinaryBar, kFirstFramesBar, kSecondFramesBar };

struct FrameCase {
    const char* behaviour;
    const char* frameClass;
    DWORD frameStyle;
    const char* childClass;  // the first child of the upper frame; 0: none
    DWORD childStyle;
    RECT childRect;
    FoundBar found;
};

TEST_F(TaroTest, UpperMatchingFrameDecidesUnlessItsFirstChildIsHidden) {
    const FrameCase cases[] = {
        {"a visible jsscrollbar: the upper frame's bar", kFrameClass, kShownTopLevel,
         "jsscrollbar", kShown, kTallBar, kFirstFramesBar},
        {"a wide jsscrollbar still scrolls vertically", kFrameClass, kShownTopLevel,
         "jsscrollbar", kShown, kWideBar, kFirstFramesBar},
        {"a visible first child of another class ends the search", kFrameClass,
         kShownTopLevel, kViewClass, kShown, kTallBar, kOrdinaryBar},
        {"a frame without children ends the search", kFrameClass, kShownTopLevel, 0, 0,
         kTallBar, kOrdinaryBar},
        {"a hidden first child passes the frame over", kFrameClass, kShownTopLevel,
         "jsscrollbar", WS_CHILD, kTallBar, kSecondFramesBar},
        {"a hidden frame is passed over, children or not", kFrameClass, WS_POPUP, 0, 0,
         kTallBar, kSecondFramesBar},
        {"a class not beginning with Afx:2 is passed over", "Afx:31400000:80",
         kShownTopLevel, kViewClass, kShown, kTallBar, kSecondFramesBar},
        {"a class without :80 is passed over", "Afx:21400000:8", kShownTopLevel, kViewClass,
         kShown, kTallBar, kSecondFramesBar},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        MakeFocus("AfxWnd40");
        HWND second = AddFrame("jsscrollbar", kShown, kTallBar);
        HWND first = AddTopLevel(c.frameClass, c.frameStyle, c.childClass, c.childStyle,
                                 c.childRect);
        ASSERT_LT(TopLevelZIndex(second), 21);
        ScrollTarget t = Resolve(320, 300);
        HWND frame = c.found == kFirstFramesBar ? first : second;
        if (c.found == kOrdinaryBar) {
            EXPECT_TARGET(t, host, WM_VSCROLL, nearBar);
        } else {
            EXPECT_TARGET(t, frame, WM_VSCROLL, GetWindow(frame, GW_CHILD));
        }
        TearDown();
    }
}

// ---------------------------------------------------------------------------
// Which focus classes look where.

enum Layout { kWithFrame, kWithView };

struct FocusClassCase {
    const char* behaviour;
    const char* focusClass;
    Layout layout;
    FoundBar found;  // kFirstFramesBar here: the frame's or the view's bar
};

TEST_F(TaroTest, FocusClassDecidesWhichWordProcessorBarsCount) {
    const FocusClassCase cases[] = {
        {"an AfxWnd40 view takes the document bar", "AfxWnd40", kWithFrame, kFirstFramesBar},
        {"an Afx:23930000:b window takes the document bar", "Afx:23930000:b", kWithFrame,
         kFirstFramesBar},
        {"other windows do not", kViewClass, kWithFrame, kOrdinaryBar},
        {"an AfxWnd40 view takes a bar of its own views", "AfxWnd40", kWithView,
         kFirstFramesBar},
        {"an Afx:23930000:b window does not", "Afx:23930000:b", kWithView, kOrdinaryBar},
    };
    for (const FocusClassCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        MakeFocus(c.focusClass);
        HWND bar;
        if (c.layout == kWithFrame) {
            bar = GetWindow(AddFrame("jsscrollbar", kShown, kTallBar), GW_CHILD);
        } else {
            HWND frame = CreateTestWindow("AfxFrameOrView40", kShown, RECT{0, 0, 500, 500}, focus);
            HWND view = CreateTestWindow("AfxWnd40", kShown, RECT{0, 0, 500, 500}, frame);
            bar = CreateTestWindow("jsscrollbar", kShown, RECT{480, 0, 496, 500}, view);
        }
        ScrollTarget t = Resolve(320, 300);
        if (c.found == kOrdinaryBar) {
            EXPECT_TARGET(t, host, WM_VSCROLL, nearBar);
        } else {
            EXPECT_TARGET(t, GetParent(bar), WM_VSCROLL, bar);
        }
        TearDown();
    }
}

// ---------------------------------------------------------------------------
// The view scroll bars: frames "AfxFrameOrView40" inside the focus window,
// each holding a view "AfxWnd40" that holds "jsscrollbar" windows. The two
// frames stand side by side; rectangles are in frame coordinates, which the
// view shares, and the cursor in host coordinates.

enum { kMaxBars = 4, kNoBar = -1 };

enum BarPlace {
    kInView,       // in the frame's view: where the bars count
    kInFrame,      // a child of the frame itself
    kInLooseView   // in an "AfxWnd40" of its own, a child of the focus window
};

struct ViewBar {
    int frame;  // 0: the left frame, 1: the right one
    RECT rect;
    DWORD style;
    BarPlace place;
    const char* className;  // 0: "jsscrollbar"
};

struct ViewCase {
    const char* behaviour;
    ViewBar bars[kMaxBars];  // in Z order from the top, ended by an empty rect
    int hiddenFrame;         // kNoBar: both frames shown
    POINT cursor;
    int bar;                 // the index of the bar chosen, or kNoBar
    UINT message;
};

const RECT kFrames[2] = {{0, 0, 400, 600}, {450, 0, 850, 600}};
const RECT kLeftEdge = {0, 0, 16, 600};
const RECT kRightEdge = {384, 0, 400, 600};
const RECT kBottomEdge = {0, 584, 400, 600};

TEST_F(TaroTest, ViewBarIsFirstVerticalOfFrameUnderCursorElseNearest) {
    const ViewCase cases[] = {
        {"inside a frame its first vertical bar, however far",
         {{0, kLeftEdge, kShown, kInView}, {0, kRightEdge, kShown, kInView}}, kNoBar,
         {380, 300}, 0, WM_VSCROLL},
        {"a nearer bar of an earlier frame loses to the frame under the cursor",
         {{0, kRightEdge, kShown, kInView}, {1, kRightEdge, kShown, kInView}}, kNoBar,
         {460, 300}, 1, WM_VSCROLL},
        {"outside every frame the nearest vertical bar",
         {{0, kLeftEdge, kShown, kInView}, {1, kLeftEdge, kShown, kInView}}, kNoBar,
         {900, 300}, 1, WM_VSCROLL},
        {"equally near bars: the first in Z order",
         {{0, kRightEdge, kShown, kInView}, {1, kLeftEdge, kShown, kInView}}, kNoBar,
         {425, 700}, 0, WM_VSCROLL},
        {"a vertical bar wins over a nearer horizontal one",
         {{0, kBottomEdge, kShown, kInView}, {1, kRightEdge, kShown, kInView}}, kNoBar,
         {200, 590}, 1, WM_VSCROLL},
        {"inside a frame a later vertical bar still wins over a horizontal one",
         {{0, kBottomEdge, kShown, kInView}, {0, kLeftEdge, kShown, kInView}}, kNoBar,
         {200, 590}, 1, WM_VSCROLL},
        {"horizontal bars alone: the nearest",
         {{0, kBottomEdge, kShown, kInView}, {1, kBottomEdge, kShown, kInView}}, kNoBar,
         {900, 590}, 1, WM_HSCROLL},
        {"a hidden bar is passed over",
         {{0, kLeftEdge, WS_CHILD, kInView}, {0, kRightEdge, kShown, kInView}}, kNoBar,
         {10, 300}, 1, WM_VSCROLL},
        {"the bars of a hidden frame are passed over",
         {{0, kLeftEdge, kShown, kInView}, {1, kLeftEdge, kShown, kInView}}, 0, {10, 300}, 1,
         WM_VSCROLL},
        {"other classes in a view are no bars",
         {{0, kLeftEdge, kShown | SBS_VERT, kInView, "scrollbar"}}, kNoBar, {10, 300}, kNoBar,
         0},
        {"a bar outside a view does not count",
         {{0, kLeftEdge, kShown, kInFrame}}, kNoBar, {10, 300}, kNoBar, 0},
        {"a view outside a frame does not count",
         {{0, kLeftEdge, kShown, kInLooseView}}, kNoBar, {10, 300}, kNoBar, 0},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        MakeFocus("AfxWnd40");
        HWND frames[2], views[2], bars[kMaxBars] = {};
        for (int f = 0; f < 2; ++f) {
            frames[f] = CreateTestWindow("AfxFrameOrView40", c.hiddenFrame == f ? WS_CHILD : kShown,
                                         kFrames[f], focus);
            RECT whole = {0, 0, kFrames[f].right - kFrames[f].left, kFrames[f].bottom};
            views[f] = CreateTestWindow("AfxWnd40", kShown, whole, frames[f]);
        }
        for (int b = 0; b < kMaxBars && !IsRectEmpty(&c.bars[b].rect); ++b) {
            const ViewBar& d = c.bars[b];
            HWND parent = d.place == kInView    ? views[d.frame]
                          : d.place == kInFrame ? frames[d.frame]
                                                : CreateTestWindow("AfxWnd40", kShown,
                                                                   kFrames[d.frame], focus);
            bars[b] = CreateTestWindow(d.className ? d.className : "jsscrollbar", d.style, d.rect,
                                       parent);
        }
        POINT cursor = c.cursor;
        ClientToScreen(host, &cursor);
        ScrollTarget t = FindViewJsScrollBar(focus, cursor.x, cursor.y, kWheelVertical);
        if (c.bar == kNoBar) {
            EXPECT_TARGET(t, (HWND)0, 0, (HWND)0);
        } else {
            EXPECT_TARGET(t, GetParent(bars[c.bar]), c.message, bars[c.bar]);
        }
        TearDown();
    }
}

}  // namespace
