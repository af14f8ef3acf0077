// STORMAPP.EXE: one process of the storm. It runs several GUI threads, each
// with a window tree of real controls, and from its main thread posts each
// of them a bounded stream of random messages of the ids the library's hook
// handles (with the releases that end the controls' own tracking), random
// wParam and lParam, random focus changes, windows destroyed and built again
// mid-stream, modifier keys through the system input stream, aimed middle
// presses that start and end autoscroll sessions, and the Shift+Ctrl+Alt
// chord that opens the settings dialog.
//
//   STORMAPP MESSAGES THREADS SEED
//
// At the end each thread closes what a user would close (drop lists,
// pressed buttons, menus, an autoscroll session) and reports whether it
// still holds the mouse capture; a window that does is clicked once more, as
// a user would click what looks pressed (Wine's scroll bar control keeps the
// capture after a press outside its arrows, page areas and thumb). A capture
// held after that is left held. The last line printed is STORM_RESULT_FORMAT.
#include <windows.h>
#include <commctrl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "stack_look.h"
#include "storm_protocol.h"

namespace {

const int kMaxThreads = 8;
const int kBatch = 64;                 // stream items per thread between acknowledgements
const DWORD kAckWait = 2000;           // ms to wait for any thread to acknowledge
const DWORD kGiveUp = 60000;           // ms without any acknowledgement: the stream ends
const int kFinishTries = 5;

// The thread's private requests, posted to its frame window.
enum {
    kMsgFocus = WM_APP + 1,        // wParam: which window gets the focus
    kMsgRebuild,                   // wParam: which child is destroyed and made again
    kMsgMiddlePress,               // ends a batch; wParam: 1 adds a release somewhere else
    kMsgChord,                     // wParam: 0 middle press, 1 wheel notch
    kMsgChordRelease,
    kMsgAck,                       // the batch before it has been retrieved
    kMsgFinish,                    // wParam 0: close what is open; later: report the
                                   // capture and click its window
    kMsgQuit,
    kMsgProbe,                     // right behind an aimed press: did it start a session?
                                   // Then it acknowledges the batch.
};

enum ChildKind {
    kEdit, kList, kDropDown, kDropList, kScrollBar, kTrackbar, kButton, kListView, kStatic,
    kChildKinds
};

struct StormThread {
    int slot;
    HANDLE thread;
    DWORD threadId;
    HWND frame;                    // set before ready is signalled
    HWND children[kChildKinds];
    HANDLE ready;
    HANDLE acknowledged;           // auto-reset: kMsgAck, kMsgProbe or kMsgFinish was handled
    volatile LONG captureHeld;     // -1 until the thread has answered kMsgFinish
    char captureClass[64];
    int heldAfterClosing;          // held the capture when first asked after closing
    unsigned long inSession;       // aimed middle presses that started a session
    int awaitingAck;
};

StormThread g_threads[kMaxThreads];
int g_threadCount = 0;
UINT g_wheelMessage = 0;
const char kFrameClass[] = "StormFrame";
// The library's autoscroll origin marker, a window of the thread whose
// session it marks, while that session runs.
const char kMarkerClass[] = "ZNWHEELMOUSE";

BOOL CALLBACK FindMarker(HWND window, LPARAM found) {
    char className[16];
    if (GetClassNameA(window, className, sizeof className) && strcmp(className, kMarkerClass) == 0) {
        *(int*)found = 1;
        return FALSE;
    }
    return TRUE;
}

int InSession() {
    int found = 0;
    EnumThreadWindows(GetCurrentThreadId(), FindMarker, (LPARAM)&found);
    return found;
}

uint32_t g_random = 1;
uint32_t Random() {
    // xorshift32: a stream that the seed repeats exactly.
    g_random ^= g_random << 13;
    g_random ^= g_random >> 17;
    g_random ^= g_random << 5;
    return g_random;
}
uint32_t RandomBelow(uint32_t n) { return Random() % n; }

StormThread* ThreadOfFrame(HWND frame) {
    for (int i = 0; i < g_threadCount; ++i)
        if (g_threads[i].frame == frame) return &g_threads[i];
    return 0;
}

HWND CreateChild(HWND frame, int kind) {
    static const struct {
        const char* className;
        DWORD style;
        int x, y, width, height;
    } kChildren[kChildKinds] = {
        {"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER,
         5, 5, 200, 120},
        {"LISTBOX", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 210, 5, 150, 120},
        {"COMBOBOX", CBS_DROPDOWN | WS_VSCROLL, 5, 130, 150, 200},
        {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 160, 130, 150, 200},
        {"SCROLLBAR", SBS_VERT, 365, 5, 17, 120},
        {TRACKBAR_CLASSA, TBS_HORZ, 5, 165, 200, 30},
        {"BUTTON", BS_PUSHBUTTON, 210, 165, 80, 25},
        {WC_LISTVIEWA, LVS_LIST | WS_BORDER, 5, 200, 200, 100},
        {"STATIC", SS_LEFT, 210, 200, 150, 20},
    };
    HWND child = CreateWindowA(kChildren[kind].className, "storm",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | kChildren[kind].style,
                               kChildren[kind].x, kChildren[kind].y, kChildren[kind].width,
                               kChildren[kind].height, frame, (HMENU)(INT_PTR)(100 + kind),
                               GetModuleHandleA(0), 0);
    char line[64];
    switch (kind) {
    case kEdit: {
        static char text[100 * sizeof line];
        int length = 0;
        for (int i = 0; i < 100; ++i)
            length += snprintf(text + length, sizeof text - length,
                               "line %d of a text long enough to scroll sideways\r\n", i);
        SetWindowTextA(child, text);
        break;
    }
    case kList:
    case kDropDown:
    case kDropList:
        for (int i = 0; i < 60; ++i) {
            snprintf(line, sizeof line, "item %d", i);
            SendMessageA(child, kind == kList ? LB_ADDSTRING : CB_ADDSTRING, 0, (LPARAM)line);
        }
        break;
    case kScrollBar:
        SetScrollRange(child, SB_CTL, 0, 100, FALSE);
        break;
    case kTrackbar:
        SendMessageA(child, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        SendMessageA(child, TBM_SETPOS, TRUE, 50);
        break;
    case kListView:
        for (int i = 0; i < 60; ++i) {
            LVITEMA item;
            memset(&item, 0, sizeof item);
            item.mask = LVIF_TEXT;
            item.iItem = i;
            snprintf(line, sizeof line, "entry %d", i);
            item.pszText = line;
            SendMessageA(child, LVM_INSERTITEMA, 0, (LPARAM)&item);
        }
        break;
    }
    return child;
}

void PressModifiers(DWORD up) {
    static const BYTE kChord[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (int i = 0; i < 3; ++i) {
        BYTE vk = kChord[up ? 2 - i : i];
        keybd_event(vk, (BYTE)MapVirtualKeyA(vk, 0), up, 0);
    }
}

// Point at the middle of window, in its client coordinates.
LPARAM ClientMiddle(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    return MAKELPARAM(rect.right / 2, rect.bottom / 2);
}

// Closes what the stream may have left open, as a user would: drop lists,
// then a button or scroll bar still pressed, then a menu or an autoscroll
// session (Escape).
void CloseWhatIsOpen(StormThread* t) {
    SendMessageA(t->children[kDropDown], CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(t->children[kDropList], CB_SHOWDROPDOWN, FALSE, 0);
    HWND capture = GetCapture();
    if (capture) {
        PostMessageA(capture, WM_LBUTTONUP, 0, 0);
        PostMessageA(capture, WM_RBUTTONUP, 0, 0);
    }
    PostMessageA(t->frame, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(t->frame, WM_KEYUP, VK_ESCAPE, 0xC0000001);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StormThread* t = ThreadOfFrame(window);
    switch (message) {
    case WM_CLOSE:
        // The stream's Alt+F4 must not end the tree; kMsgQuit does.
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case kMsgFocus:
        if (!t) return 0;
        if (wParam % (kChildKinds + 1) == kChildKinds)
            SetFocus(window);
        else
            SetFocus(t->children[wParam % (kChildKinds + 1)]);
        if (wParam & 0x100) SetForegroundWindow(window);
        return 0;
    case kMsgRebuild: {
        if (!t) return 0;
        int kind = (int)(wParam % kChildKinds);
        DestroyWindow(t->children[kind]);
        t->children[kind] = CreateChild(window, kind);
        return 0;
    }
    case kMsgMiddlePress: {
        HWND focus = GetFocus();
        if (!focus) focus = window;
        // A key message waiting in the queue makes the library swallow the
        // press, so the press ends a batch and the next batch waits for the
        // probe behind it. A session runs its loop inside the hook call for
        // the press, so the probe arrives during the session.
        PostMessageA(focus, WM_MBUTTONDOWN, MK_MBUTTON, ClientMiddle(focus));
        PostMessageA(window, kMsgProbe, 0, 0);
        if (wParam) PostMessageA(focus, WM_MBUTTONUP, 0, MAKELPARAM(2, 2));
        return 0;
    }
    case kMsgChord: {
        HWND focus = GetFocus();
        if (!focus) focus = window;
        PressModifiers(0);
        if (wParam) {
            RECT rect;
            GetWindowRect(focus, &rect);
            PostMessageA(focus, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                         MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        } else {
            PostMessageA(focus, WM_MBUTTONDOWN, MK_MBUTTON, ClientMiddle(focus));
        }
        PostMessageA(window, kMsgChordRelease, 0, 0);
        return 0;
    }
    case kMsgChordRelease:
        PressModifiers(KEYEVENTF_KEYUP);
        return 0;
    case kMsgProbe:
        if (!t) return 0;
        if (InSession()) ++t->inSession;
        SetEvent(t->acknowledged);
        return 0;
    case kMsgAck:
        if (!t) return 0;
        SetEvent(t->acknowledged);
        return 0;
    case kMsgFinish: {
        if (!t) return 0;
        HWND capture = GetCapture();
        t->captureHeld = capture != 0;
        if (capture) GetClassNameA(capture, t->captureClass, sizeof t->captureClass);
        if (wParam == 0) {
            CloseWhatIsOpen(t);
        } else if (capture) {
            if (wParam == 1) t->heldAfterClosing = 1;
            printf("stormapp: thread %lu: %s holds the capture; clicking it\n", t->threadId,
                   t->captureClass);
            PostMessageA(capture, WM_LBUTTONDOWN, MK_LBUTTON, ClientMiddle(capture));
            PostMessageA(capture, WM_LBUTTONUP, 0, ClientMiddle(capture));
        }
        SetEvent(t->acknowledged);
        return 0;
    }
    case kMsgQuit:
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI GuiThread(void* parameter) {
    StormThread* t = (StormThread*)parameter;
    int column = t->slot % 3, row = t->slot / 3;  // a grid of 3 x 3 on the screen
    HWND frame = CreateWindowA(kFrameClass, "storm",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                               10 + column * 420, 10 + row * 330, 410, 340, 0, 0,
                               GetModuleHandleA(0), 0);
    t->frame = frame;
    for (int kind = 0; kind < kChildKinds; ++kind) t->children[kind] = CreateChild(frame, kind);
    SetScrollRange(frame, SB_VERT, 0, 100, TRUE);
    SetEvent(t->ready);
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

struct Counts {
    unsigned long sent, focus, rebuilt, modifiers, middle, chords;
};

// What the stream has done so far, also reported by a crash.
Counts g_counts;

// The windows of one thread's tree, its frame first.
struct Tree {
    HWND windows[64];
    int count;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM tree) {
    Tree* t = (Tree*)tree;
    if (t->count < (int)(sizeof t->windows / sizeof t->windows[0])) t->windows[t->count++] = window;
    return TRUE;
}

const UINT kHandledIds[] = {
    WM_MOUSEWHEEL, 0 /* the registered wheel message */, WM_LBUTTONDOWN, WM_LBUTTONUP,
    WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MOUSEMOVE,
    WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP,
};
const int kHandledIdCount = sizeof kHandledIds / sizeof kHandledIds[0];

const BYTE kModifierKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT,
                              VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU};
const int kModifierCount = sizeof kModifierKeys / sizeof kModifierKeys[0];

// A random message: half the time any wParam and lParam, half the time
// values the library acts on (a notch, a point on the window, a key).
void PostRandomMessage(HWND window, Counts* counts) {
    UINT message = kHandledIds[RandomBelow(kHandledIdCount)];
    if (message == 0) message = g_wheelMessage;
    WPARAM wParam = Random();
    LPARAM lParam = Random();
    if (RandomBelow(2)) {
        RECT rect;
        GetWindowRect(window, &rect);
        int width = rect.right - rect.left + 40, height = rect.bottom - rect.top + 40;
        int x = (int)RandomBelow(width) - 20, y = (int)RandomBelow(height) - 20;
        short notches = (short)((int)RandomBelow(5) - 2) * WHEEL_DELTA;
        if (message == WM_MOUSEWHEEL) {
            wParam = MAKEWPARAM(RandomBelow(0x20), notches);
            lParam = MAKELPARAM(rect.left + x, rect.top + y);
        } else if (message == g_wheelMessage) {
            wParam = (WPARAM)(unsigned short)notches;
            lParam = MAKELPARAM(rect.left + x, rect.top + y);
        } else if (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) {
            wParam = 1 + RandomBelow(0xFE);
            lParam = 1 | ((LPARAM)MapVirtualKeyA((UINT)wParam, 0) << 16) |
                     (message & 1 ? (LPARAM)0xC0000000 : 0);
        } else {
            wParam = RandomBelow(0x80);
            lParam = MAKELPARAM(x, y);
        }
    }
    if (PostMessageA(window, message, wParam, lParam)) ++counts->sent;
}

// Posts a batch of the stream; returns 1 when it is to end with an aimed
// middle press.
int PostBatch(StormThread* t, int items, Counts* counts, unsigned long quota, BYTE* held) {
    int press = 0;
    Tree tree;
    tree.windows[0] = t->frame;
    tree.count = 1;
    EnumChildWindows(t->frame, CollectChild, (LPARAM)&tree);
    for (int i = 0; i < items && counts->sent < quota; ++i) {
        uint32_t roll = RandomBelow(10000);
        if (roll < 300) {
            if (PostMessageA(t->frame, kMsgFocus, Random(), 0)) ++counts->focus;
        } else if (roll < 400) {
            if (PostMessageA(t->frame, kMsgRebuild, Random(), 0)) ++counts->rebuilt;
        } else if (roll < 700) {
            int key = (int)RandomBelow(kModifierCount);
            BYTE vk = kModifierKeys[key];
            DWORD flags = held[key] ? KEYEVENTF_KEYUP : 0;
            if (vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_RSHIFT) flags |= KEYEVENTF_EXTENDEDKEY;
            keybd_event(vk, (BYTE)MapVirtualKeyA(vk, 0), flags, 0);
            held[key] = !held[key];
            ++counts->modifiers;
        } else if (roll < 760) {
            press = 1;
        } else if (roll < 765) {
            if (PostMessageA(t->frame, kMsgChord, RandomBelow(2), 0)) ++counts->chords;
        } else {
            PostRandomMessage(tree.windows[RandomBelow(tree.count)], counts);
        }
    }
    return press;
}

void ReleaseModifiers(BYTE* held) {
    for (int key = 0; key < kModifierCount; ++key) {
        if (!held[key]) continue;
        BYTE vk = kModifierKeys[key];
        DWORD flags = KEYEVENTF_KEYUP;
        if (vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_RSHIFT) flags |= KEYEVENTF_EXTENDEDKEY;
        keybd_event(vk, (BYTE)MapVirtualKeyA(vk, 0), flags, 0);
        held[key] = 0;
    }
}

// Posts the stream: a batch to every thread that has taken in its last
// one, so that no queue grows without bound behind a thread that is stuck.
void RunStream(unsigned long quota, Counts* counts) {
    BYTE held[kModifierCount] = {0};
    DWORD lastAck = GetTickCount();
    while (counts->sent < quota) {
        HANDLE waiting[kMaxThreads];
        int waitCount = 0;
        for (int i = 0; i < g_threadCount && counts->sent < quota; ++i) {
            StormThread* t = &g_threads[i];
            if (!t->awaitingAck) {
                if (PostBatch(t, kBatch, counts, quota, held)) {
                    t->awaitingAck = PostMessageA(t->frame, kMsgMiddlePress, RandomBelow(2), 0);
                    counts->middle += t->awaitingAck;
                } else {
                    t->awaitingAck = PostMessageA(t->frame, kMsgAck, 0, 0);
                }
            }
        }
        for (int i = 0; i < g_threadCount; ++i)
            if (g_threads[i].awaitingAck) waiting[waitCount++] = g_threads[i].acknowledged;
        if (!waitCount) continue;
        DWORD woken = WaitForMultipleObjects(waitCount, waiting, FALSE, kAckWait);
        if (woken < WAIT_OBJECT_0 + waitCount) {
            lastAck = GetTickCount();
            for (int i = 0; i < g_threadCount; ++i)
                if (g_threads[i].acknowledged == waiting[woken - WAIT_OBJECT_0])
                    g_threads[i].awaitingAck = 0;
        } else if (GetTickCount() - lastAck > kGiveUp) {
            printf("stormapp: no thread took in a message for %lu s; the stream ends\n",
                   kGiveUp / 1000);
            break;
        }
    }
    ReleaseModifiers(held);
}

// Each thread closes what is open and reports its capture; a capture still
// held after a few rounds of closing is left held.
void FinishThreads() {
    for (int round = 0; round < kFinishTries; ++round) {
        int held = 0;
        for (int i = 0; i < g_threadCount; ++i) {
            StormThread* t = &g_threads[i];
            ResetEvent(t->acknowledged);
            t->captureHeld = -1;
            if (PostMessageA(t->frame, kMsgFinish, round, 0))
                WaitForSingleObject(t->acknowledged, kAckWait);
            held |= t->captureHeld != 0;
        }
        // The first round only closes; the later ones tell.
        if (round > 0 && !held) return;
        Sleep(200);
    }
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    // The committed stack runs from the faulting stack pointer's page up to
    // the stack's base in one region.
    DWORD esp = exception->ContextRecord->Esp;
    MEMORY_BASIC_INFORMATION region;
    DWORD stackBase = 0;
    if (VirtualQuery((void*)(UINT_PTR)esp, &region, sizeof region))
        stackBase = (DWORD)(UINT_PTR)region.BaseAddress + (DWORD)region.RegionSize;
    static StackLook look;
    LookAtStack(GetCurrentProcess(), exception->ContextRecord->Eip, esp,
                exception->ContextRecord->Ebp, stackBase, &look);
    printf("stormapp: crash %08lx at %p, %s\nstormapp:   stack:%s\n",
           exception->ExceptionRecord->ExceptionCode, exception->ExceptionRecord->ExceptionAddress,
           look.libraryFrame      ? "library frame on the stack"
           : look.libraryInMemory ? "no library frame on the frame chain, but a return address "
                                    "into the library in the stack's memory"
                                  : "no library frame on the stack",
           look.trace);
    printf(STORM_RESULT_FORMAT "\n", g_counts.sent, g_counts.focus, g_counts.rebuilt,
           g_counts.modifiers, g_counts.middle, g_counts.chords, 0ul, 0ul, 0ul, "-");
    fflush(stdout);
    ExitProcess(kStormExitCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        printf("usage: STORMAPP MESSAGES THREADS SEED\n");
        return 1;
    }
    SetUnhandledExceptionFilter(ReportCrash);
    unsigned long quota = strtoul(argv[1], 0, 10);
    g_threadCount = atoi(argv[2]);
    if (g_threadCount < 1) g_threadCount = 1;
    if (g_threadCount > kMaxThreads) g_threadCount = kMaxThreads;
    g_random = (uint32_t)strtoul(argv[3], 0, 10) | 1;
    g_wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSA frameClass;
    memset(&frameClass, 0, sizeof frameClass);
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = GetModuleHandleA(0);
    frameClass.hCursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    frameClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    frameClass.lpszClassName = kFrameClass;
    RegisterClassA(&frameClass);

    for (int i = 0; i < g_threadCount; ++i) {
        StormThread* t = &g_threads[i];
        t->slot = (int)RandomBelow(9);
        t->ready = CreateEventA(0, TRUE, FALSE, 0);
        t->acknowledged = CreateEventA(0, FALSE, FALSE, 0);
        strcpy(t->captureClass, "-");
        t->thread = CreateThread(0, 0, GuiThread, t, 0, &t->threadId);
        WaitForSingleObject(t->ready, INFINITE);
    }

    Counts& counts = g_counts;
    RunStream(quota, &counts);
    FinishThreads();

    unsigned long captures = 0, heldAfterClosing = 0, inSession = 0;
    const char* captureClass = "-";
    for (int i = 0; i < g_threadCount; ++i) {
        inSession += g_threads[i].inSession;
        if (g_threads[i].heldAfterClosing) {
            ++heldAfterClosing;
            captureClass = g_threads[i].captureClass;
        }
        if (g_threads[i].captureHeld != 1) continue;
        ++captures;
        captureClass = g_threads[i].captureClass;
    }
    for (int i = 0; i < g_threadCount; ++i) PostMessageA(g_threads[i].frame, kMsgQuit, 0, 0);
    for (int i = 0; i < g_threadCount; ++i) {
        if (WaitForSingleObject(g_threads[i].thread, 10000) != WAIT_OBJECT_0)
            printf("stormapp: thread %lu did not end\n", g_threads[i].threadId);
    }
    printf(STORM_RESULT_FORMAT "\n", counts.sent, counts.focus, counts.rebuilt, counts.modifiers,
           counts.middle, counts.chords, inSession, heldAfterClosing, captures, captureClass);
    fflush(stdout);
    return 0;
}
