#include "autoscroll/origin_marker.h"

#include "autoscroll/autoscroll_session.h"
#include "core/module_state.h"

HWND g_originMarker = 0;

static const char kMarkerClass[] = "ZNWHEELMOUSE";
enum { kMarkerSize = 32, kPictureSize = 28, kPictureOffset = 2 };

// One attempt per process: a class that cannot be registered once will not
// be registered later either, and the sessions run without a marker.
static int g_registrationPending = 1;
static ATOM g_markerClass = 0;

static int RegisterMarkerClass(void) {
    if (g_registrationPending) {
        g_registrationPending = 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OriginMarkerWndProc;
        wc.hInstance = g_instance;
        wc.hCursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = kMarkerClass;
        g_markerClass = RegisterClassA(&wc);
    }
    return g_markerClass != 0;
}

HWND ShowOriginMarker(int x, int y) {
    if (!RegisterMarkerClass()) return 0;
    HWND marker = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMarkerClass, "",
                                  WS_POPUP | WS_DISABLED, x - kMarkerSize / 2, y - kMarkerSize / 2,
                                  kMarkerSize, kMarkerSize, 0, 0, g_instance, 0);
    if (!marker) return 0;
    // The system owns the region once the window has it.
    SetWindowRgn(marker, CreateEllipticRgn(0, 0, kMarkerSize, kMarkerSize), FALSE);
    g_originMarker = marker;
    ShowWindow(marker, SW_SHOWNOACTIVATE);
    return marker;
}

void DestroyOriginMarker(HWND marker) {
    if (!marker) return;
    DestroyWindow(marker);
    if (g_originMarker == marker) g_originMarker = 0;
}

void UnregisterOriginMarkerClass(void) {
    if (g_markerClass) UnregisterClassA(kMarkerClass, g_instance);
    g_markerClass = 0;
}

// A white disc with a black rim one pixel wide, and the picture of the
// session's directions drawn over it.
static void PaintMarker(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    HDC pictureDc = CreateCompatibleDC(dc);
    HBITMAP picture = g_pictures[g_autoscroll.target.message == WM_VSCROLL ? kPictureVert
                                                                           : kPictureHorz];
    HGDIOBJ oldBitmap = SelectObject(pictureDc, picture);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, kMarkerSize, kMarkerSize, PATCOPY);
    HRGN inner = CreateEllipticRgn(1, 1, kMarkerSize - 1, kMarkerSize - 1);
    SelectClipRgn(dc, inner);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, kMarkerSize, kMarkerSize, PATCOPY);
    BitBlt(dc, kPictureOffset, kPictureOffset, kPictureSize, kPictureSize, pictureDc, 0, 0,
           SRCCOPY);
    SelectObject(dc, oldBrush);
    SelectObject(pictureDc, oldBitmap);
    SelectClipRgn(dc, 0);
    DeleteObject(inner);
    DeleteDC(pictureDc);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK OriginMarkerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintMarker(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
