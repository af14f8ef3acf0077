// This program and a copy of the library run from a folder whose path does
// not fit in a 260-byte buffer: GetModuleFileNameA then fills the buffer
// with a cut path and no NUL. Such a path names nothing: no module name, no
// help file, no configuration file beside the host.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/module_name.h"
#include "core/file_names.h"
#include "config/settings_loader.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "dialog_driver.h"
#include "dialogs/settings_dialog.h"
#include "import_patch.h"
#include "keys/key_bindings.h"
#include "library_image.h"

namespace {

const char kExeFileName[] = "long_path_tests.exe";
const char kModuleName[] = "LONG_PATH_TESTS.EXE";

TEST(LongPath, ThisProgramsPathDoesNotFit) {
    char path[kPathSize];
    EXPECT_EQ((DWORD)sizeof path, GetModuleFileNameA(0, path, sizeof path))
        << "the folder is too short for these tests";
}

TEST(LongPath, TheProgramHasNoModuleName) {
    char name[kPathSize + 16];
    memset(name, 'x', sizeof name);
    GetExeFileName(name);
    EXPECT_STREQ("", name);
    memset(name, 'x', sizeof name);
    GetModuleName(name);
    EXPECT_STREQ("", name);
}

TEST(LongPath, NothingExcludesTheProgramAndNoApplicationBindingApplies) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char config[MAX_PATH];
    snprintf(config, sizeof config, "%svelaroll-long-%lu.ini", temp, GetCurrentProcessId());
    strcpy(g_shared.configPath, config);
    WritePrivateProfileStringA("exe", kModuleName, "", config);
    WritePrivateProfileStringA("exe", kExeFileName, "", config);
    WritePrivateProfileStringA("key", "LONG_PATH_TESTS.EXE_LongView_NOUP", "26", config);
    WritePrivateProfileStringA("key", "_LongView_NOUP", "27", config);
    EXPECT_EQ(1, LoadSettings());
    EXPECT_EQ(0, IsModuleExcluded());
    g_appKeys.valid = 0;
    g_appMiddleClickKeys.generation = kNeverRead;
    LoadAppKeyBindings("LongView");
    for (int event = 0; event < kBindingEventCount; ++event)
        EXPECT_EQ(0, g_appKeys.bindings[event]) << kBindingEventNames[event];
    DeleteFileA(config);
}

std::vector<UINT> g_beeps;
BOOL WINAPI RecordBeep(UINT type) {
    g_beeps.push_back(type);
    return TRUE;
}

struct ExcludeSeen {
    HWND dialog;
    std::string moduleField, excludeButton;
    int openAfterExclude;
};

TEST(LongPath, SettingsDialogExcludesNothingWithoutAModuleName) {
    HINSTANCE instance = GetModuleHandleA(0);
    AttachProcess(instance);
    ASSERT_TRUE(PatchImport(instance, "user32.dll", "MessageBeep", (void*)RecordBeep));
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char config[MAX_PATH];
    snprintf(config, sizeof config, "%svelaroll-long-dialog-%lu.ini", temp, GetCurrentProcessId());
    strcpy(g_shared.configPath, config);
    HWND view = CreateWindowA("EDIT", "", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 50, 50,
                              200, 100, 0, 0, 0, 0);
    ExcludeSeen seen = {};
    DialogDriver driver;
    StartDriver(&driver, [](void* p) {
        ExcludeSeen* s = (ExcludeSeen*)p;
        s->dialog = WaitForDialog(L"ヴェラロール  設定");
        if (!s->dialog) return;
        s->moduleField = ControlText(s->dialog, 1001);
        s->excludeButton = ControlText(s->dialog, 1002);
        Click(s->dialog, 1002);
        s->openAfterExclude = IsWindowVisible(s->dialog);
        Click(s->dialog, IDCANCEL);
    }, &seen);
    MSG msg = {view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0, 0, {0, 0}};
    OpenSettingsDialog(view, &msg, "Edit");
    JoinDriver(&driver);
    ASSERT_TRUE(seen.dialog);
    EXPECT_EQ("", seen.moduleField);
    EXPECT_EQ("除外する", seen.excludeButton);
    EXPECT_TRUE(seen.openAfterExclude) << "nothing to exclude: the dialog stays";
    EXPECT_EQ(std::vector<UINT>{0xFFFFFFFF}, g_beeps);
    char section[256];
    EXPECT_EQ(0u, GetPrivateProfileSectionA("exe", section, sizeof section, config))
        << "no [exe] key without a name";
    EXPECT_EQ(g_noopMessage, msg.message);
    DestroyWindow(view);
    DeleteFileA(config);
}

class LongPathLibrary : public testing::Test {
protected:
    LoadedLibrary lib_ = {};
    // The copy beside this program, found by its bare name.
    void SetUp() override { ASSERT_TRUE(LoadVelarollFrom(LIBRARY_FILE, &lib_)); }
    void TearDown() override {
        if (lib_.module && lib_.shared->hook) lib_.endVEdora();
        UnloadVelaroll(&lib_);
    }
};

TEST_F(LongPathLibrary, HasNoHelpPath) {
    char path[kPathSize];
    ASSERT_EQ((DWORD)sizeof path, GetModuleFileNameA(lib_.module, path, sizeof path));
    EXPECT_STREQ("", lib_.shared->helpPath);
}

TEST_F(LongPathLibrary, InitRefusesABareNameButTakesAPath) {
    char buffer[kPathSize] = "VELAROLL.INI";
    EXPECT_EQ(0, lib_.initVEdora(buffer)) << "no folder to put the bare name in";
    EXPECT_STREQ("", buffer);
    EXPECT_STREQ("", lib_.shared->configPath);
    EXPECT_EQ((HHOOK)0, lib_.shared->hook);

    strcpy(buffer, "C:\\velaroll\\v.ini");
    EXPECT_EQ(1, lib_.initVEdora(buffer));
    EXPECT_STREQ("C:\\velaroll\\v.ini", buffer);
    EXPECT_STREQ("C:\\velaroll\\v.ini", lib_.shared->configPath);
    // Wine installs no hook from a library at such a path; that is the
    // system's to decide.
}

}  // namespace
