// Window class names and program names that the scroll target search
// recognises. Whole names are compared, ignoring the case of ASCII letters,
// unless a function says otherwise.
#pragma once

// How a class that the search treats as a scroll bar tells its orientation.
enum ScrollBarKind {
    kNotAScrollBar,
    kStyleOrientedBar,  // "scrollbar", "js-scroll": SBS_VERT and SBS_SIZEBOX
    kShapeOrientedBar   // "jsscrollbar": the shape of its client area
};
ScrollBarKind ScrollBarKindOfClass(const char* className);

// "msctls_trackbar32" or "msctls_trackbar".
int IsTrackbarClassName(const char* className);

// The top-level frame class of the word processor's document windows:
// begins with "Afx:2" (case ignored) and holds ":80" (exact).
int IsTaroFrameClassName(const char* className);

// "TARO.EXE" in any letter case.
int IsTaroExeFileName(const char* exeFileName);
