// What each process that maps the library acquires once when it maps it:
// the instance handle, the two registered messages, the autoscroll cursors
// and the origin marker pictures.
#pragma once
#include <windows.h>

enum AutoscrollCursor {
    kCursorVert,
    kCursorSouth,
    kCursorNorth,
    kCursorHorz,
    kCursorWest,
    kCursorEast,
    kAutoscrollCursorCount
};

enum OriginPicture { kPictureVert, kPictureHorz, kOriginPictureCount };

extern HINSTANCE g_instance;
extern UINT g_wheelMessage;  // "MSWHEEL_ROLLMSG" of wheel-mouse drivers
extern UINT g_noopMessage;   // what a swallowed message becomes
extern HCURSOR g_cursors[kAutoscrollCursorCount];
extern HBITMAP g_pictures[kOriginPictureCount];

// Process attach: instance, messages, cursors, pictures, the state shared
// with the other bitness, NT flag, help path, the threads' wheel states.
void AttachProcess(HINSTANCE instance);
// Process detach: the origin marker's class is unregistered, the shared
// state unmapped, the pictures deleted and the threads' wheel states freed
// (not when processEnding: the whole process goes); cursors are the
// system's to free.
void DetachProcess(int processEnding);

// Hides msg from the application: it receives the no-op message instead.
void SwallowMessage(MSG* msg);
