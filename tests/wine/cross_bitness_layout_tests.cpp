// The state the 32-bit and the 64-bit library share: where this build puts
// its fields, against the one table both builds must agree with, and the
// library's own mapping read and written at those places.
#include <gtest/gtest.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "core/cross_bitness_state.h"
#include "dialog_owner_stand_in.h"
#include "library_image.h"

namespace {

// Offsets and widths in bytes, the same in both builds.
struct Place {
    const char* field;
    size_t offset, size;
};
const Place kLayout[] = {
    {"settingsDialog", 0, 8},  {"settingsDialogOpen", 8, 4}, {"inWindow", 12, 4},
    {"wheelDown", 16, 4},      {"noWheelWindow", 20, 4},     {"settingsGeneration", 24, 4},
    {"doubleScroll", 28, 4},   {"filled", 32, 4},           {"paused", 36, 4},
};
const size_t kLayoutSize = 40;

#define PLACE_OF(field) \
    { #field, offsetof(CrossBitnessState, field), sizeof(((CrossBitnessState*)0)->field) }

TEST(CrossBitnessLayout, EveryFieldLiesWhereBothBuildsPutIt) {
    const Place built[] = {
        PLACE_OF(settingsDialog), PLACE_OF(settingsDialogOpen), PLACE_OF(inWindow),
        PLACE_OF(wheelDown),      PLACE_OF(noWheelWindow),      PLACE_OF(settingsGeneration),
        PLACE_OF(doubleScroll),   PLACE_OF(filled),             PLACE_OF(paused),
    };
    ASSERT_EQ(sizeof kLayout / sizeof kLayout[0], sizeof built / sizeof built[0]);
    for (size_t i = 0; i < sizeof kLayout / sizeof kLayout[0]; ++i) {
        EXPECT_STREQ(kLayout[i].field, built[i].field);
        EXPECT_EQ(kLayout[i].offset, built[i].offset) << kLayout[i].field;
        EXPECT_EQ(kLayout[i].size, built[i].size) << kLayout[i].field;
    }
    EXPECT_EQ(kLayoutSize, sizeof(CrossBitnessState));
}

int32_t ReadInt(const void* view, const char* field) {
    for (const Place& p : kLayout)
        if (strcmp(p.field, field) == 0) {
            int32_t value;
            memcpy(&value, (const char*)view + p.offset, sizeof value);
            return value;
        }
    ADD_FAILURE() << "no field " << field;
    return -1;
}

void WriteInt(void* view, const char* field, int32_t value) {
    for (const Place& p : kLayout)
        if (strcmp(p.field, field) == 0) {
            memcpy((char*)view + p.offset, &value, sizeof value);
            return;
        }
    ADD_FAILURE() << "no field " << field;
}

// The library maps the state at its process attach; this program reads and
// writes it only through the table's offsets.
TEST(CrossBitnessMapping, TheLibraryKeepsItsSwitchesDialogFlagAndPauseThere) {
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_TRUE(CopyLibraryToNewFolder("layout", folder, path)) << folder;
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(path, &lib)) << "the library and a mapping of the pinned name";
    void* view = lib.crossBitness;

    const std::string config = std::string(folder) + "layout.ini";
    WritePrivateProfileStringA("mode", "InWindow", "0", config.c_str());
    WritePrivateProfileStringA("mode", "WheelDown", "5", config.c_str());
    WritePrivateProfileStringA("mode", "NoWheelWindow", "1", config.c_str());
    WritePrivateProfileStringA("mode", "DoubleScroll", "7", config.c_str());
    char buffer[MAX_PATH];
    lstrcpynA(buffer, config.c_str(), sizeof buffer);
    ASSERT_EQ(1, lib.initVEdora(buffer));
    EXPECT_EQ(0, ReadInt(view, "inWindow"));
    EXPECT_EQ(5, ReadInt(view, "wheelDown"));
    EXPECT_EQ(1, ReadInt(view, "noWheelWindow"));
    EXPECT_EQ(1, ReadInt(view, "doubleScroll")) << "any nonzero value gives back both scrolls";

    EXPECT_EQ(0, ReadInt(view, "settingsDialogOpen"));
    EXPECT_EQ(1, lib.queryEnd());
    DialogOwnerStandIn owner;
    ASSERT_TRUE(HoldDialogOpenElsewhere(&owner, (int32_t*)((char*)view + kLayout[1].offset)));
    EXPECT_EQ(0, lib.queryEnd()) << "a dialog open in a program of either bitness";
    LetDialogClose(&owner);
    EXPECT_EQ(0, ReadInt(view, "settingsDialogOpen"));
    EXPECT_EQ(1, lib.queryEnd());

    // The pause, as the host sets it; the answer is the state before.
    EXPECT_EQ(0, ReadInt(view, "paused"));
    EXPECT_EQ(0, lib.setPause(1));
    EXPECT_EQ(1, ReadInt(view, "paused"));
    EXPECT_EQ(1, lib.setPause(7));
    EXPECT_EQ(1, ReadInt(view, "paused")) << "any nonzero value pauses";
    EXPECT_EQ(1, lib.setPause(0));
    EXPECT_EQ(0, ReadInt(view, "paused"));

    // A hand edit, reloaded as the host does once it has seen the file
    // change: the generation moves for every process, the switch lands here.
    const int32_t generation = ReadInt(view, "settingsGeneration");
    WritePrivateProfileStringA("mode", "InWindow", "1", config.c_str());
    EXPECT_EQ(1, lib.reloadSettings());
    EXPECT_EQ(generation + 1, ReadInt(view, "settingsGeneration"));
    EXPECT_EQ(1, ReadInt(view, "inWindow"));

    lib.endVEdora();
    UnloadVelaroll(&lib);
    DeleteFileA(config.c_str());
    RemoveLibraryCopy(folder, path);
}

const char kMappingName[] = "Local\\VELAROLL cross-bitness state, layout 3";

// A mapping of the pinned name that this program made and holds open, as a
// process holds one between making it and filling it in.
struct HeldMapping {
    HANDLE mapping = 0;
    void* view = 0;
    HeldMapping(const char* name, BYTE fill) {
        mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, 0, PAGE_READWRITE, 0, 4096, name);
        view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0) : 0;
        if (view) memset(view, fill, 64);
    }
    ~HeldMapping() {
        if (view) UnmapViewOfFile(view);
        if (mapping) CloseHandle(mapping);
    }
};

TEST(CrossBitnessMapping, ALibraryThatFindsItNotYetFilledInStartsFromTheDefaults) {
    HeldMapping made(kMappingName, 0);
    ASSERT_TRUE(made.view);
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_TRUE(CopyLibraryToNewFolder("unfilled", folder, path)) << folder;
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(path, &lib));
    EXPECT_EQ(1, ReadInt(made.view, "inWindow"));
    EXPECT_EQ(1, ReadInt(made.view, "wheelDown"));
    EXPECT_EQ(0, ReadInt(made.view, "noWheelWindow"));
    EXPECT_EQ(0, ReadInt(made.view, "settingsDialogOpen"));

    // What a process writes afterwards stays: a second library finds the
    // mapping filled in.
    WriteInt(made.view, "wheelDown", 7);
    char otherFolder[MAX_PATH], otherPath[MAX_PATH];
    ASSERT_TRUE(CopyLibraryToNewFolder("unfilled2", otherFolder, otherPath)) << otherFolder;
    LoadedLibrary other;
    ASSERT_TRUE(LoadVelarollFrom(otherPath, &other));
    EXPECT_EQ(7, ReadInt(made.view, "wheelDown"));

    UnloadVelaroll(&other);
    RemoveLibraryCopy(otherFolder, otherPath);
    UnloadVelaroll(&lib);
    RemoveLibraryCopy(folder, path);
}

TEST(CrossBitnessMapping, AnOlderLayoutsMappingIsNeverRead) {
    // An earlier library image, still loaded after an upgrade, holds its
    // mapping of the earlier name, where every byte means something else.
    HeldMapping older("Local\\VELAROLL cross-bitness state, layout 2", 0x01);
    ASSERT_TRUE(older.view);
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_TRUE(CopyLibraryToNewFolder("older", folder, path)) << folder;
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(path, &lib)) << "a mapping of the pinned name";
    EXPECT_EQ(1, lib.queryEnd()) << "no dialog open in a mapping of this layout";
    // Other programs of this world may hold the mapping of this layout with
    // switches of their own; none of its fields holds the older bytes.
    EXPECT_EQ(2, ReadInt(lib.crossBitness, "filled"));
    for (const char* field : {"inWindow", "wheelDown", "noWheelWindow", "doubleScroll", "paused"})
        EXPECT_NE(0x01010101, ReadInt(lib.crossBitness, field)) << field;
    UnloadVelaroll(&lib);
    RemoveLibraryCopy(folder, path);
}

}  // namespace
