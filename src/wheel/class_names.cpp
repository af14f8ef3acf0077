#include "wheel/class_names.h"

#include <string.h>

#include "core/ascii_case.h"

ScrollBarKind ScrollBarKindOfClass(const char* className) {
    if (EqualsIgnoringAsciiCase(className, "scrollbar") ||
        EqualsIgnoringAsciiCase(className, "js-scroll")) {
        return kStyleOrientedBar;
    }
    if (EqualsIgnoringAsciiCase(className, "jsscrollbar")) return kShapeOrientedBar;
    return kNotAScrollBar;
}

int IsTrackbarClassName(const char* className) {
    return EqualsIgnoringAsciiCase(className, "msctls_trackbar32") ||
           EqualsIgnoringAsciiCase(className, "msctls_trackbar");
}

int IsTaroFrameClassName(const char* className) {
    static const char kPrefix[] = "Afx:2";
    return EqualsPrefixIgnoringAsciiCase(className, kPrefix, sizeof kPrefix - 1) &&
           strstr(className, ":80") != 0;
}

int IsTaroExeFileName(const char* exeFileName) {
    return EqualsIgnoringAsciiCase(exeFileName, "TARO.EXE");
}
