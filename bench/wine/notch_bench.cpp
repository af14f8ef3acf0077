// The cost of one wheel notch that VELAROLL.DLL really handles, against a
// floor: this program retrieving the same notch through the empty hook of
// EMPTYHOOK.DLL, installed for all threads as the library is (the platform's
// cost of calling any hook, which the throughput benchmark measures apart),
// and making itself the platform calls that the
// library must make for it (focus, class name, key states, queue state,
// style, for each window the scroll bar search visits its visibility, class
// name and style, the target's rectangle, the scroll position read before
// the program handles the notch, the message posted so that the thread
// retrieves another at once, and at that next retrieval the target's
// existence, the scroll position again and the two scroll messages). Each
// block runs every case with the library and then the floor, or the other
// way round, so the machine's other load hits both alike; the ratio is taken
// within each block. The first notch after a settings save is weighed
// against an ordinary notch of the library instead: after a save that the
// saving process or the host of this bitness has read, as every save is
// read, and after one that nothing of this bitness has read yet, where the
// notch reads the file itself. The time InitVEdora takes to start is
// measured with each start.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <vector>

#include "bench_clock.h"
#include "empty_hook.h"
#include "library_image.h"

namespace {

enum { kBlocks = 9, kRuleCount = 208 };

int g_scrollMessages;  // WM_VSCROLL messages the panes received

LRESULT CALLBACK PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        ++g_scrollMessages;
        return 0;
    }
    if (message == WM_MOUSEWHEEL) return 0;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterWindowClass(const char* name) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PaneProc;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

// A frame holding one focus pane; the pane scrolls itself, or holds
// windowCount windows and a scroll bar that the search must find.
HWND OpenPane(const char* className, int windowCount, int selfScrolling) {
    HWND frame = CreateWindowA("BenchFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600,
                               500, 0, 0, 0, 0);
    DWORD style = WS_CHILD | WS_VISIBLE | (selfScrolling ? WS_VSCROLL : 0);
    HWND pane = CreateWindowA(className, "", style, 10, 10, 500, 400, frame, 0, 0, 0);
    for (int i = 0; i < windowCount; ++i)
        CreateWindowA("BenchItem", "", WS_CHILD | WS_VISIBLE, 1, 1, 2, 2, pane, 0, 0, 0);
    if (!selfScrolling)
        CreateWindowA("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 480, 0, 20, 400, pane, 0,
                      0, 0);
    return pane;
}

// What the floor holds back for the next retrieval.
struct FloorHeld {
    HWND target, bar;
};

int FloorPosition(const FloorHeld& held) {
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    if (held.bar) GetScrollInfo(held.bar, SB_CTL, &info);
    else GetScrollInfo(held.target, SB_VERT, &info);
    return info.nPos;
}

// The platform calls the library makes for a notch over focus, made here
// with no library: the gesture, then the search near the cursor, then the
// cursor test, the position and the message that brings the next retrieval.
// 0 when nothing is to scroll.
int FloorNotch(POINT cursor, FloorHeld* held) {
    HWND focus = GetFocus();
    char name[256];
    GetClassNameA(focus, name, sizeof name);
    // The binding event needs the three modifiers; which hand holds one is
    // read only while it is held, and none is held here.
    static const int kKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (int key : kKeys) GetAsyncKeyState(key);
    // Keys waiting swallow a bound gesture; a posted message waiting makes
    // the post for the next retrieval unneeded: one look for both.
    GetQueueStatus(QS_KEY | QS_POSTMESSAGE);
    HWND target = focus, bar = 0;
    if (!(GetWindowLongA(focus, GWL_STYLE) & WS_VSCROLL)) {
        GetParent(focus);
        GetDesktopWindow();
        for (HWND w = GetWindow(focus, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w)) GetClassNameA(w, name, sizeof name);
        for (HWND w = GetWindow(focus, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (!IsWindowVisible(w)) continue;
            GetClassNameA(w, name, sizeof name);
            GetWindowLongA(w, GWL_STYLE);
            if (lstrcmpiA(name, "ScrollBar") == 0) {
                RECT r;
                GetWindowRect(w, &r);
                bar = w;
            }
        }
    }
    RECT rect;
    GetWindowRect(target, &rect);
    if (!PtInRect(&rect, cursor)) return 0;
    held->target = target;
    held->bar = bar;
    FloorPosition(*held);
    PostMessageA(focus, WM_NULL, 0, 0);
    return 1;
}

// At the next retrieval: the target still there, its position unchanged,
// the scroll messages.
void FloorDecision(const FloorHeld& held) {
    if (!IsWindow(held.target)) return;
    FloorPosition(held);
    SendMessageA(held.target, WM_VSCROLL, SB_LINEDOWN, (LPARAM)held.bar);
    SendMessageA(held.target, WM_VSCROLL, SB_ENDSCROLL, (LPARAM)held.bar);
}

struct NotchResult {
    double microseconds;  // median over the run
    int scrollMessages;   // per notch, median over the run
};

LoadedLibrary g_lib;

// A save that the saving process, or the host of this bitness woken by it,
// has read: the settings generation moves on and the tables, with the key
// bindings, are published for every process of the bitness. Made here
// untimed, through the library's reload, as the host makes it.
void SaveSettingsReadElsewhere(void) {
    g_lib.reloadSettings();
}

// A save that nothing of this bitness has read yet: only the settings
// generation moves on, so that the next notch reads the file itself.
void SaveSettingsUnread(void) {
    __atomic_fetch_add(&g_lib.crossBitness->settingsGeneration, 1u, __ATOMIC_SEQ_CST);
}

// Microseconds of one read of each of the five sections of the file at
// path with the profile function, the way a reload and the key tables read
// them: what a first notch after a save that nothing has read cannot do
// without.
double SectionReadsMicroseconds(const char* path) {
    static char buffer[16384];
    static const char* const kSections[] = {"exe", "class", "mode", "key", "allkey"};
    double start = NowMicroseconds();
    for (const char* section : kSections)
        GetPrivateProfileSectionA(section, buffer, sizeof buffer, path);
    return NowMicroseconds() - start;
}

// Notches over panes[0], panes[1], ... in turn, each one posted with a tick
// count of its own, retrieved and dispatched; the first notch of a run only
// warms the caches. save: made before every notch, untimed, when given.
NotchResult RunNotches(const HWND* panes, int paneCount, int notches, int floor,
                       void (*save)(void)) {
    std::vector<double> times, counts;
    for (int i = 0; i <= notches; ++i) {
        HWND pane = panes[i % paneCount];
        SetFocus(pane);
        DrainMessages();
        RECT r;
        GetWindowRect(pane, &r);
        POINT cursor = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (save) save();
        WaitForNextTick();
        g_scrollMessages = 0;
        double start = NowMicroseconds();
        PostMessageA(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(cursor.x, cursor.y));
        MSG msg;
        PeekMessageA(&msg, 0, 0, 0, PM_REMOVE);
        FloorHeld held = {0, 0};
        int holding = floor && FloorNotch(cursor, &held);
        DispatchMessageA(&msg);
        // The thread's next retrieval: the message posted for it, where the
        // library decides the notch it held back.
        if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            if (holding) FloorDecision(held);
            DispatchMessageA(&msg);
        }
        double elapsed = NowMicroseconds() - start;
        if (i == 0) continue;
        times.push_back(elapsed);
        counts.push_back(g_scrollMessages);
    }
    NotchResult result = {Summarise(times).median, (int)Summarise(counts).median};
    return result;
}

enum SaveKind {
    kNoSave,
    // Weighed against the library's ordinary notch: a save before each notch,
    // read by another process of this bitness, or by nothing yet.
    kSaveReadBeforeEachNotch,
    kSaveUnreadBeforeEachNotch,
    kSavedJustBefore  // a save, then the whole run within its first second
};

struct NotchCase {
    const char* name;
    const char* how;
    int windows;
    int selfScrolling;
    int alternating;
    int manyRules;
    int notches;
    int save;  // SaveKind
    HWND panes[2];
};

void WriteConfig(const char* path, int manyRules) {
    DeleteFileA(path);
    if (manyRules) {
        static const char* const kNames[] = {"Edit", "RichEdit20A", "SysListView32", "ListBox",
                                             "ComboBox", "MozillaWindowClass", "OpusApp", "TMemo"};
        for (int i = 0; i < kRuleCount - 1; ++i) {
            char key[64];
            snprintf(key, sizeof key, "%s%d", kNames[i % 8], i);
            WritePrivateProfileStringA("class", key, "2", path);
        }
    }
    WritePrivateProfileStringA("class", "BenchPane", "1", path);
    WritePrivateProfileStringA("class", "BenchPaneAlt", "1", path);
    // A dozen bindings of other programs, as a user's file holds them.
    static const char* const kEvents[] = {"NOUP", "NODOWN", "SHIFTUP", "SHIFTDOWN"};
    static const char* const kPrograms[] = {"EDITOR.EXE_Edit", "VIEWER.EXE_View",
                                            "SHEETS.EXE_Grid"};
    for (const char* program : kPrograms)
        for (const char* event : kEvents) {
            char key[64];
            snprintf(key, sizeof key, "%s_%s", program, event);
            WritePrivateProfileStringA("key", key, "121", path);
        }
    WritePrivateProfileStringA("allkey", "CTRLMCLICK", "24", path);
}

}  // namespace

int main() {
    char folder[MAX_PATH], config[MAX_PATH], manyRulesConfig[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    snprintf(config, sizeof config, "%snotch_bench.ini", folder);
    snprintf(manyRulesConfig, sizeof manyRulesConfig, "%snotch_bench_rules.ini", folder);
    WriteConfig(config, 0);
    WriteConfig(manyRulesConfig, 1);

    RegisterWindowClass("BenchFrame");
    RegisterWindowClass("BenchPane");
    RegisterWindowClass("BenchPaneAlt");
    RegisterWindowClass("BenchItem");

    NotchCase cases[] = {
        {"notch.self", "focus window with its own scroll bar", 0, 1, 0, 0, 30, kNoSave, {}},
        {"notch.search0", "scroll bar search visits 0 windows and the bar", 0, 0, 0, 0, 30,
         kNoSave, {}},
        {"notch.search10", "scroll bar search visits 10 windows and the bar", 10, 0, 0, 0, 30,
         kNoSave, {}},
        {"notch.search100", "scroll bar search visits 100 windows and the bar", 100, 0, 0, 0, 20,
         kNoSave, {}},
        {"notch.search1000", "scroll bar search visits 1000 windows and the bar", 1000, 0, 0, 0,
         10, kNoSave, {}},
        {"notch.rules208", "focus window with its own scroll bar, 208 class rules, the last matches",
         0, 1, 0, 1, 30, kNoSave, {}},
        {"notch.alternating", "notches alternate between two self-scrolling windows of two classes",
         0, 1, 1, 0, 30, kNoSave, {}},
        {"notch.save2", "first notch after a settings save read by another process, 2 class "
         "rules, against an ordinary notch of the library", 0, 1, 0, 0, 20,
         kSaveReadBeforeEachNotch, {}},
        {"notch.save208", "first notch after a settings save read by another process, 208 "
         "class rules, against an ordinary notch of the library", 0, 1, 0, 1, 20,
         kSaveReadBeforeEachNotch, {}},
        {"notch.save2_unread", "first notch after a settings save that nothing of this "
         "bitness has read, 2 class rules, against an ordinary notch of the library", 0, 1, 0,
         0, 20, kSaveUnreadBeforeEachNotch, {}},
        {"notch.save208_unread", "first notch after a settings save that nothing of this "
         "bitness has read, 208 class rules, against an ordinary notch of the library", 0, 1,
         0, 1, 20, kSaveUnreadBeforeEachNotch, {}},
        {"notch.alternating_saved", "notches alternate between two windows of two classes "
         "within a second of a settings save", 0, 1, 1, 0, 30, kSavedJustBefore, {}},
    };
    for (NotchCase& c : cases) {
        c.panes[0] = OpenPane("BenchPane", c.windows, c.selfScrolling);
        c.panes[1] = c.alternating ? OpenPane("BenchPaneAlt", 0, 1) : c.panes[0];
    }
    DrainMessages();

    LoadedLibrary& lib = g_lib;
    EmptyHookLibrary empty;
    if (!LoadVelaroll(&lib) || !LoadEmptyHook(&empty)) {
        printf("error\tVELAROLL.DLL or EMPTYHOOK.DLL cannot be loaded\n");
        return 1;
    }
    const int caseCount = sizeof cases / sizeof cases[0];
    std::vector<double> library[caseCount], floor[caseCount], ratio[caseCount], messages[caseCount];
    std::vector<double> starts[2];  // InitVEdora, 2 and 208 class rules
    std::vector<double> sectionReads[2];  // the same files, one read of each section
    for (int block = 0; block < kBlocks; ++block) {
        for (int k = 0; k < caseCount; ++k) {
            NotchCase& c = cases[k];
            SetForegroundWindow(GetParent(c.panes[0]));
            double t[2];
            for (int turn = 0; turn < 2; ++turn) {
                int isFloor = (turn + block) % 2;
                // After a save the floor is the library's own ordinary notch.
                int libraryFloor =
                    c.save == kSaveReadBeforeEachNotch || c.save == kSaveUnreadBeforeEachNotch;
                HHOOK hook = 0;
                char* path = c.manyRules ? manyRulesConfig : config;
                if (isFloor && !libraryFloor) {
                    hook = InstallEmptyHook(&empty);
                } else {
                    double start = NowMicroseconds();
                    lib.initVEdora(path);
                    starts[c.manyRules].push_back(NowMicroseconds() - start);
                }
                if (c.save == kSavedJustBefore && !isFloor) SaveSettingsReadElsewhere();
                void (*save)(void) = 0;
                if (!isFloor && c.save == kSaveReadBeforeEachNotch) save = SaveSettingsReadElsewhere;
                if (!isFloor && c.save == kSaveUnreadBeforeEachNotch) save = SaveSettingsUnread;
                NotchResult r = RunNotches(c.panes, c.alternating ? 2 : 1, c.notches,
                                           isFloor && !libraryFloor, save);
                if (hook)
                    UnhookWindowsHookEx(hook);
                else
                    lib.endVEdora();
                t[isFloor] = r.microseconds;
                if (!isFloor) messages[k].push_back(r.scrollMessages);
            }
            if (c.save == kSaveUnreadBeforeEachNotch) {
                std::vector<double> reads;
                for (int i = 0; i < c.notches; ++i)
                    reads.push_back(SectionReadsMicroseconds(c.manyRules ? manyRulesConfig : config));
                sectionReads[c.manyRules].push_back(Summarise(reads).median);
            }
            library[k].push_back(t[0]);
            floor[k].push_back(t[1]);
            ratio[k].push_back(t[0] / t[1]);
        }
    }
    for (int k = 0; k < caseCount; ++k) {
        char name[96], how[256];
        snprintf(how, sizeof how, "us per notch, %s; median of %d notches per block, %d blocks",
                 cases[k].how, cases[k].notches, kBlocks);
        snprintf(name, sizeof name, "%s.library", cases[k].name);
        PrintSummary(name, library[k], "us", how);
        snprintf(name, sizeof name, "%s.floor", cases[k].name);
        PrintSummary(name, floor[k], "us", how);
        snprintf(name, sizeof name, "%s.ratio", cases[k].name);
        PrintSummary(name, ratio[k], "ratio", "library over floor, within each block");
        snprintf(name, sizeof name, "%s.scroll_messages", cases[k].name);
        PrintFigure(name, Summarise(messages[k]).median, "messages",
                    "WM_VSCROLL messages per notch with the library (line and end of scroll)");
    }
    PrintSummary("notch.save2_unread.section_reads", sectionReads[0], "us",
                 "one GetPrivateProfileSectionA of each of the five sections, 2 class rules");
    PrintSummary("notch.save208_unread.section_reads", sectionReads[1], "us",
                 "one GetPrivateProfileSectionA of each of the five sections, 208 class rules");
    PrintSummary("init.rules2", starts[0], "us",
                 "InitVEdora with 2 class rules, from the call to its return, each start");
    PrintSummary("init.rules208", starts[1], "us",
                 "InitVEdora with 208 class rules, from the call to its return, each start");
    UnloadVelaroll(&lib);
    DeleteFileA(config);
    DeleteFileA(manyRulesConfig);
    return 0;
}
