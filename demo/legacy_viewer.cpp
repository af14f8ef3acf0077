// LEGACY.EXE: a program from before wheel mice, to try the library on. It
// scrolls only through its scroll bars (WM_VSCROLL, WM_HSCROLL) and leaves
// WM_MOUSEWHEEL to DefWindowProc. Its main window scrolls a text with its own
// window scroll bars; on the left a drawn list scrolls by a separate scroll
// bar control beside it, and below them sit a trackbar and a drop-down combo
// box with many items.
//
// It looks at its positions ten times a second, and after every scroll
// message it handles (an autoscroll session holds its timer back), and when
// one has changed, rewrites POSITIONS.TXT beside itself:
//   text LINE COLUMN              the main window's own scroll position
//   list LINE                     the drawn list's first line
//   trackbar POSITION
//   combo TOPINDEX SELECTION DROPPED
//   focus NAME                    text, list, trackbar, combo or none
//   point.NAME X Y                a screen point on that view, to click on
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>

namespace {

const int kTextLines = 200;
const int kTextColumns = 120;
const int kListLines = 100;
const int kComboItems = 60;
const int kTrackbarStart = 50;
const UINT_PTR kReportTimer = 1;

// Client-area layout of the main window.
const int kPanelWidth = 290;
const RECT kListRect = {10, 10, 253, 250};
const int kListBarWidth = 17;
const RECT kTrackbarRect = {10, 262, 270, 294};
const RECT kComboRect = {10, 306, 270, 506};  // with the dropped list's height

enum ChildId { kIdList = 101, kIdListBar, kIdTrackbar, kIdCombo };

struct Viewer {
    HWND main;
    HWND list;
    HWND listBar;
    HWND trackbar;
    HWND combo;
    int lineHeight;
    int charWidth;
    int textLine;     // first text line shown
    int textColumn;   // first text column shown
    int listLine;     // first list line shown
};

Viewer g_viewer;

enum View { kViewNone, kViewText, kViewList, kViewTrackbar, kViewCombo };
const char* const kViewNames[] = {"none", "text", "list", "trackbar", "combo"};

struct Report {
    int textLine, textColumn, listLine, trackbar;
    View focus;
    int comboTop, comboSelection, comboDropped;
    POINT textPoint, listPoint, trackbarPoint, comboPoint;
};

Report g_lastReport;
int g_reported = 0;
char g_reportPath[MAX_PATH];

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// The last first line (or column) that still fills a page.
int LastStart(int total, int page) {
    return total > page ? total - page : 0;
}

// The text area: the part of the main window's client area right of the panel.
RECT TextRect() {
    RECT rect;
    GetClientRect(g_viewer.main, &rect);
    rect.left = kPanelWidth;
    return rect;
}

int VisibleTextLines() {
    RECT rect = TextRect();
    return (rect.bottom - rect.top) / g_viewer.lineHeight;
}

int VisibleTextColumns() {
    RECT rect = TextRect();
    return (rect.right - rect.left - 8) / g_viewer.charWidth;
}

int VisibleListLines() {
    RECT rect;
    GetClientRect(g_viewer.list, &rect);
    return rect.bottom / g_viewer.lineHeight;
}

void UpdateTextScrollBars() {
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = kTextLines - 1;
    info.nPage = VisibleTextLines();
    info.nPos = g_viewer.textLine;
    SetScrollInfo(g_viewer.main, SB_VERT, &info, TRUE);
    info.nMax = kTextColumns - 1;
    info.nPage = VisibleTextColumns();
    info.nPos = g_viewer.textColumn;
    SetScrollInfo(g_viewer.main, SB_HORZ, &info, TRUE);
}

void UpdateListScrollBar() {
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = kListLines - 1;
    info.nPage = VisibleListLines();
    info.nPos = g_viewer.listLine;
    SetScrollInfo(g_viewer.listBar, SB_CTL, &info, TRUE);
}

// The new position for a scroll bar request, from the bar's current state.
int ScrolledPosition(int code, int position, int page, int last, int thumb) {
    switch (code) {
    case SB_LINEUP: return Clamp(position - 1, 0, last);
    case SB_LINEDOWN: return Clamp(position + 1, 0, last);
    case SB_PAGEUP: return Clamp(position - page, 0, last);
    case SB_PAGEDOWN: return Clamp(position + page, 0, last);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return Clamp(thumb, 0, last);
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    }
    return position;
}

int TrackPosition(HWND window, int bar) {
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, bar, &info);
    return info.nTrackPos;
}

void ScrollText(int bar, int code) {
    RECT rect = TextRect();
    if (bar == SB_VERT) {
        int page = VisibleTextLines();
        g_viewer.textLine = ScrolledPosition(code, g_viewer.textLine, page,
                                             LastStart(kTextLines, page),
                                             TrackPosition(g_viewer.main, SB_VERT));
    } else {
        int page = VisibleTextColumns();
        g_viewer.textColumn = ScrolledPosition(code, g_viewer.textColumn, page,
                                               LastStart(kTextColumns, page),
                                               TrackPosition(g_viewer.main, SB_HORZ));
    }
    UpdateTextScrollBars();
    InvalidateRect(g_viewer.main, &rect, TRUE);
}

void ScrollList(int code) {
    int page = VisibleListLines();
    g_viewer.listLine = ScrolledPosition(code, g_viewer.listLine, page,
                                         LastStart(kListLines, page),
                                         TrackPosition(g_viewer.listBar, SB_CTL));
    UpdateListScrollBar();
    InvalidateRect(g_viewer.list, 0, TRUE);
}

void PaintText(HDC dc) {
    RECT rect = TextRect();
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetBkMode(dc, TRANSPARENT);
    char line[kTextColumns + 16];
    int shown = VisibleTextLines() + 1;
    for (int i = 0; i < shown && g_viewer.textLine + i < kTextLines; ++i) {
        int number = g_viewer.textLine + i + 1;
        int length = snprintf(line, sizeof line,
                              "%03d  Text line %d: this program scrolls only through "
                              "its scroll bars, by lines and by columns.",
                              number, number);
        int column = g_viewer.textColumn < length ? g_viewer.textColumn : length;
        TextOutA(dc, rect.left + 4, rect.top + i * g_viewer.lineHeight, line + column,
                 length - column);
    }
}

LRESULT CALLBACK ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, 0, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT rect;
        GetClientRect(window, &rect);
        SetBkMode(dc, TRANSPARENT);
        char line[32];
        int shown = VisibleListLines() + 1;
        for (int i = 0; i < shown && g_viewer.listLine + i < kListLines; ++i) {
            int length = snprintf(line, sizeof line, "List item %d", g_viewer.listLine + i + 1);
            TextOutA(dc, 6, i * g_viewer.lineHeight, line, length);
        }
        if (GetFocus() == window) DrawFocusRect(dc, &rect);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

POINT ScreenPoint(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    return point;
}

POINT CentreOf(HWND window, RECT rect) {
    return ScreenPoint(window, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

View FocusedView() {
    HWND focus = GetFocus();
    if (!focus) return kViewNone;
    if (focus == g_viewer.main) return kViewText;
    if (focus == g_viewer.list) return kViewList;
    if (focus == g_viewer.trackbar) return kViewTrackbar;
    if (focus == g_viewer.combo || IsChild(g_viewer.combo, focus)) return kViewCombo;
    return kViewNone;
}

void GatherReport(Report* report) {
    memset(report, 0, sizeof *report);
    report->textLine = g_viewer.textLine;
    report->textColumn = g_viewer.textColumn;
    report->listLine = g_viewer.listLine;
    report->trackbar = (int)SendMessageA(g_viewer.trackbar, TBM_GETPOS, 0, 0);
    report->comboTop = (int)SendMessageA(g_viewer.combo, CB_GETTOPINDEX, 0, 0);
    report->comboSelection = (int)SendMessageA(g_viewer.combo, CB_GETCURSEL, 0, 0);
    report->comboDropped = (int)SendMessageA(g_viewer.combo, CB_GETDROPPEDSTATE, 0, 0);
    report->focus = FocusedView();
    report->textPoint = CentreOf(g_viewer.main, TextRect());
    RECT rect;
    GetClientRect(g_viewer.list, &rect);
    report->listPoint = CentreOf(g_viewer.list, rect);
    SendMessageA(g_viewer.trackbar, TBM_GETTHUMBRECT, 0, (LPARAM)&rect);
    report->trackbarPoint = CentreOf(g_viewer.trackbar, rect);
    GetClientRect(g_viewer.combo, &rect);
    report->comboPoint = ScreenPoint(g_viewer.combo, rect.right - 8, rect.bottom / 2);
}

// Rewrites the positions file when anything changed since the last time; the
// file is replaced whole, so a reader never sees half of it.
void ReportPositions() {
    Report report;
    GatherReport(&report);
    if (g_reported && memcmp(&report, &g_lastReport, sizeof report) == 0) return;
    char temporary[MAX_PATH + 4];
    snprintf(temporary, sizeof temporary, "%s.new", g_reportPath);
    FILE* file = fopen(temporary, "wb");
    if (!file) return;
    fprintf(file,
            "text %d %d\nlist %d\ntrackbar %d\ncombo %d %d %d\nfocus %s\n"
            "point.text %ld %ld\npoint.list %ld %ld\npoint.trackbar %ld %ld\n"
            "point.combo %ld %ld\n",
            report.textLine, report.textColumn, report.listLine, report.trackbar,
            report.comboTop, report.comboSelection, report.comboDropped,
            kViewNames[report.focus],
            report.textPoint.x, report.textPoint.y, report.listPoint.x, report.listPoint.y,
            report.trackbarPoint.x, report.trackbarPoint.y, report.comboPoint.x,
            report.comboPoint.y);
    fclose(file);
    MoveFileExA(temporary, g_reportPath, MOVEFILE_REPLACE_EXISTING);
    g_lastReport = report;
    g_reported = 1;
}

HWND CreateChild(const char* className, DWORD style, RECT rect, int id) {
    return CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, g_viewer.main,
                         (HMENU)(INT_PTR)id, GetModuleHandleA(0), 0);
}

void CreateChildren() {
    RECT listRect = kListRect;
    g_viewer.list = CreateChild("LegacyList", WS_BORDER, listRect, kIdList);
    RECT barRect = {listRect.right, listRect.top, listRect.right + kListBarWidth,
                    listRect.bottom};
    g_viewer.listBar = CreateChild("scrollbar", SBS_VERT, barRect, kIdListBar);
    UpdateListScrollBar();

    g_viewer.trackbar = CreateChild(TRACKBAR_CLASSA, WS_TABSTOP | TBS_AUTOTICKS,
                                    kTrackbarRect, kIdTrackbar);
    SendMessageA(g_viewer.trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageA(g_viewer.trackbar, TBM_SETTICFREQ, 10, 0);
    SendMessageA(g_viewer.trackbar, TBM_SETPOS, TRUE, kTrackbarStart);

    g_viewer.combo = CreateChild("COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN,
                                 kComboRect, kIdCombo);
    char item[32];
    for (int i = 1; i <= kComboItems; ++i) {
        snprintf(item, sizeof item, "Choice %d", i);
        SendMessageA(g_viewer.combo, CB_ADDSTRING, 0, (LPARAM)item);
    }
    SendMessageA(g_viewer.combo, CB_SETCURSEL, 0, 0);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        g_viewer.main = window;
        CreateChildren();
        SetTimer(window, kReportTimer, 100, 0);
        return 0;
    }
    case WM_SIZE:
        g_viewer.textLine =
            Clamp(g_viewer.textLine, 0, LastStart(kTextLines, VisibleTextLines()));
        g_viewer.textColumn =
            Clamp(g_viewer.textColumn, 0, LastStart(kTextColumns, VisibleTextColumns()));
        UpdateTextScrollBars();
        return 0;
    case WM_VSCROLL:
        if ((HWND)lParam == g_viewer.listBar)
            ScrollList(LOWORD(wParam));
        else if (!lParam)
            ScrollText(SB_VERT, LOWORD(wParam));
        ReportPositions();
        return 0;
    case WM_HSCROLL:
        // A trackbar moves itself; the report reads its position.
        if (!lParam) ScrollText(SB_HORZ, LOWORD(wParam));
        ReportPositions();
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_TIMER:
        ReportPositions();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        PaintText(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        ReportPositions();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses(HINSTANCE instance) {
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.lpszClassName = "LegacyViewer";
    RegisterClassA(&windowClass);
    windowClass.lpfnWndProc = ListWindowProc;
    windowClass.lpszClassName = "LegacyList";
    RegisterClassA(&windowClass);
}

void MeasureFont() {
    HDC dc = GetDC(0);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(0, dc);
    g_viewer.lineHeight = metrics.tmHeight;
    g_viewer.charWidth = metrics.tmAveCharWidth;
}

void SetReportPath() {
    GetModuleFileNameA(0, g_reportPath, MAX_PATH);
    char* name = g_reportPath;
    for (char* p = g_reportPath; *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/') name = p + 1;
    lstrcpynA(name, "POSITIONS.TXT", (int)(g_reportPath + MAX_PATH - name));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    InitCommonControls();
    SetReportPath();
    MeasureFont();
    RegisterClasses(instance);
    HWND window = CreateWindowA("LegacyViewer", "Legacy viewer",
                                WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 200, 200, 720,
                                420, 0, 0, instance, 0);
    if (!window) return 1;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
