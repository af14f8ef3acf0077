#include "core/module_state.h"

#include "autoscroll/origin_marker.h"
#include "core/ansi_code_page.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_file_name.h"
#include "core/path_split.h"
#include "core/shared_settings.h"
#include "resource_ids.h"
#include "wheel/thread_wheel_state.h"

HINSTANCE g_instance = 0;
UINT g_wheelMessage = 0;
UINT g_noopMessage = 0;
HCURSOR g_cursors[kAutoscrollCursorCount] = {};
HBITMAP g_pictures[kOriginPictureCount] = {};

static const char* const kCursorNames[kAutoscrollCursorCount] = {
    RES_CURSOR_VERT, RES_CURSOR_SOUTH, RES_CURSOR_NORTH,
    RES_CURSOR_HORZ, RES_CURSOR_WEST,  RES_CURSOR_EAST,
};
static const char* const kPictureNames[kOriginPictureCount] = {RES_PICTURE_VERT,
                                                               RES_PICTURE_HORZ};

void AttachProcess(HINSTANCE instance) {
    g_instance = instance;
    g_wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    g_noopMessage = RegisterWindowMessageA("bildd-uxhzdqlo");
    for (int i = 0; i < kAutoscrollCursorCount; ++i)
        g_cursors[i] = LoadCursorA(instance, kCursorNames[i]);
    for (int i = 0; i < kOriginPictureCount; ++i)
        g_pictures[i] = LoadBitmapA(instance, kPictureNames[i]);
    MapCrossBitnessState();
    AttachThreadWheelStates();
    g_shared.isNT = (GetVersion() & 0x80000000u) == 0 ? 1 : 0;

    char libraryPath[kPathSize];
    if (ReadModuleFileName(instance, libraryPath, sizeof libraryPath))
        BuildHelpPath(libraryPath, IsAnsiLeadByte, g_shared.helpPath, sizeof g_shared.helpPath);
    else
        g_shared.helpPath[0] = '\0';
}

void DetachProcess(int processEnding) {
    UnregisterOriginMarkerClass();
    DetachThreadWheelStates(processEnding);
    UnmapCrossBitnessState();
    for (int i = 0; i < kOriginPictureCount; ++i) {
        if (g_pictures[i]) DeleteObject(g_pictures[i]);
        g_pictures[i] = 0;
    }
}

void SwallowMessage(MSG* msg) {
    msg->message = g_noopMessage;
}
