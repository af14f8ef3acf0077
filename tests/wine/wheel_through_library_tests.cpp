// The wheel through VELAROLL.DLL loaded as a host loads it: its system-wide
// hook reaches this program's own thread.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "library_image.h"
#include "message_log.h"

namespace {

LRESULT CALLBACK LegacyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL || message == WM_KEYDOWN || message == WM_KEYUP) {
        LogMessage(hwnd, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(WheelThroughLibrary, NotchScrollsALegacyWindowByItsClassRule) {
    char config[MAX_PATH];
    ProgramFolder(config, sizeof config);
    strcat(config, "wheel_through_library.ini");
    DeleteFileA(config);
    WritePrivateProfileStringA("class", "WheelBlindView", "2", config);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = LegacyProc;
    wc.lpszClassName = "WheelBlindView";
    RegisterClassA(&wc);
    HWND view = CreateWindowA("WheelBlindView", "", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                              50, 50, 300, 200, 0, 0, 0, 0);
    SetFocus(view);
    PumpMessages();
    ClearMessageLog();

    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    char name[MAX_PATH];
    strcpy(name, config);
    ASSERT_EQ(1, lib.initVEdora(name));
    ASSERT_NE((HHOOK)0, lib.shared->hook);

    RECT r;
    GetWindowRect(view, &r);
    PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PumpMessages();
    const ExpectedMessage twoLines[] = {
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, &view},
        {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, &view},
        {0}};
    EXPECT_MESSAGES(twoLines, "two lines per notch from [class]");

    EXPECT_NE(0, lib.endVEdora());
    DestroyWindow(view);
    UnloadVelaroll(&lib);
}

// The segment outlives a host while any process maps the library, so a
// host started on another file finds the first file's [allkey] bindings
// loaded; they must not be used.
TEST(WheelThroughLibrary, ASecondConfigurationSendsItsOwnGlobalKeystroke) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    const struct {
        const char* file;
        const char* binding;
        WPARAM key;
    } configs[] = {{"first_allkey.ini", "41", 'A'}, {"second_allkey.ini", "42", 'B'}};

    WNDCLASSA wc = {};
    wc.lpfnWndProc = LegacyProc;
    wc.lpszClassName = "KeyBlindView";
    RegisterClassA(&wc);
    HWND view = CreateWindowA("KeyBlindView", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                              200, 0, 0, 0, 0);
    SetForegroundWindow(view);
    SetFocus(view);
    PumpMessages();

    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    for (const auto& c : configs) {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s%s", folder, c.file);
        DeleteFileA(path);
        WritePrivateProfileStringA("allkey", "NODOWN", c.binding, path);
        ASSERT_EQ(1, lib.initVEdora(path)) << c.file;
        ASSERT_NE((HHOOK)0, lib.shared->hook) << c.file;
        ClearMessageLog();

        RECT r;
        GetWindowRect(view, &r);
        PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        PumpMessages();
        PumpMessages();
        const ExpectedMessage key[] = {
            {WM_KEYDOWN, kMatchWParam | kMatchWindow, c.key, 0, &view},
            {WM_KEYUP, kMatchWParam | kMatchWindow, c.key, 0, &view},
            {0}};
        EXPECT_MESSAGES(key, c.file);
        EXPECT_NE(0, lib.endVEdora()) << c.file;
        DeleteFileA(path);
    }
    DestroyWindow(view);
    UnloadVelaroll(&lib);
}

}  // namespace
