// Settings reloaded in one process while hooks in others look rules up: the
// shared segment that readers see is always the whole of one file.
//
// Three processes of this program map one copy of the library: two readers
// look up class rules and exclusions in its shared segment over and over,
// while a writer reloads two configuration files in turn through
// InitVEdora. The class looked up stands last of 208 rules in the first
// file and alone in the second, each time with another line count, and the
// exclusion list changes the same way around one name: a reader of a table
// caught between two files would miss the rule or the name.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "config/settings_tables.h"
#include "library_image.h"
#include "started_program.h"

namespace {

const char kLibraryVariable[] = "VELAROLL_RACE_LIBRARY";
const char kFirstFileVariable[] = "VELAROLL_RACE_FIRST";
const char kSecondFileVariable[] = "VELAROLL_RACE_SECOND";
const char kEventsVariable[] = "VELAROLL_RACE_EVENTS";
const char kReaderVariable[] = "VELAROLL_RACE_READER";

const char kLookedUp[] = "CLASSA_WITH_A_LONG_NAME_OF_28";
const char kLookedUpAsAWindowSpellsIt[] = "classa_with_a_long_NAME_of_28";
const int kFirstFileLines = 1, kSecondFileLines = 2;

// The other rules share all but their last bytes with the class looked up,
// so that a lookup takes long next to a reload.
std::string FirstFile() {
    std::string text = "[class]\r\n";
    for (int i = 0; i < kClassRuleLimit - 1; ++i)
        text += kLookedUp + std::to_string(100 + i) + "=5\r\n";
    text += kLookedUp + std::string("=") + std::to_string(kFirstFileLines) + "\r\n[exe]\r\n";
    for (int i = 0; i < 150; ++i) text += "OLD" + std::to_string(i) + ".EXE=\r\n";
    return text + "KEEP.EXE=\r\n";
}

std::string SecondFile() {
    return "[class]\r\n" + std::string(kLookedUp) + "=" + std::to_string(kSecondFileLines) +
           "\r\n[exe]\r\nKEEP.EXE=\r\n";
}

void WriteTextFile(const std::string& path, const std::string& text) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

std::string EventName(const char* what) {
    return Variable(kEventsVariable) + "-" + what;
}

const char kChildTestOk[] = "[       OK ] SettingsRaceRole.DISABLED_";

// Shows the line of counts that a reader or the writer printed.
void ShowCounts(const std::string& output, const char* role) {
    size_t at = output.find(role);
    if (at == std::string::npos) return;
    printf("%s\n", output.substr(at, output.find('\n', at) - at).c_str());
}

TEST(SettingsRace, ReadersInTwoProcessesSeeOnlyWholeFilesWhileAThirdReloads) {
    char folderText[MAX_PATH], path[MAX_PATH];
    ASSERT_TRUE(CopyLibraryToNewFolder("race", folderText, path)) << folderText;
    const std::string folder = folderText;
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(path, &lib)) << path;
    const std::string first = folder + "race_first.ini", second = folder + "race_second.ini";
    WriteTextFile(first, FirstFile());
    WriteTextFile(second, SecondFile());
    ASSERT_FALSE(HasFatalFailure());

    // The readers start on the first file's settings.
    char buffer[kPathSize];
    strcpy(buffer, first.c_str());
    ASSERT_EQ(1, lib.initVEdora(buffer));
    lib.endVEdora();

    char events[64];
    snprintf(events, sizeof events, "velaroll-race-%lu", GetCurrentProcessId());
    SetEnvironmentVariableA(kEventsVariable, events);
    SetEnvironmentVariableA(kLibraryVariable, path);
    SetEnvironmentVariableA(kFirstFileVariable, first.c_str());
    SetEnvironmentVariableA(kSecondFileVariable, second.c_str());
    HANDLE stop = CreateEventA(0, TRUE, FALSE, EventName("stop").c_str());
    HANDLE ready[2];
    StartedProgram readers[2], writer;
    for (int r = 0; r < 2; ++r) {
        const std::string number = std::to_string(r + 1);
        ready[r] = CreateEventA(0, TRUE, FALSE, EventName(("ready" + number).c_str()).c_str());
        SetEnvironmentVariableA(kReaderVariable, number.c_str());
        EXPECT_TRUE(StartProgram(
            0, "--gtest_also_run_disabled_tests --gtest_filter=SettingsRaceRole.DISABLED_Reader",
            folder + "reader" + number + ".txt", &readers[r]));
    }
    // A guard against a reader that never starts, not a measure of anything.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, ready, TRUE, 60000)) << "readers ready";
    EXPECT_TRUE(StartProgram(
        0, "--gtest_also_run_disabled_tests --gtest_filter=SettingsRaceRole.DISABLED_Writer",
        folder + "writer.txt", &writer));

    std::string output;
    EXPECT_EQ(0u, FinishStartedProgram(&writer, &output)) << "the writer says:\n" << output;
    EXPECT_NE(std::string::npos, output.find(std::string(kChildTestOk) + "Writer")) << output;
    ShowCounts(output, "writer:");
    SetEvent(stop);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(0u, FinishStartedProgram(&readers[r], &output))
            << "reader " << r + 1 << " says:\n" << output;
        EXPECT_NE(std::string::npos, output.find(std::string(kChildTestOk) + "Reader")) << output;
        ShowCounts(output, "reader ");
        CloseHandle(ready[r]);
    }
    CloseHandle(stop);
    SetEnvironmentVariableA(kEventsVariable, 0);
    SetEnvironmentVariableA(kLibraryVariable, 0);
    SetEnvironmentVariableA(kFirstFileVariable, 0);
    SetEnvironmentVariableA(kSecondFileVariable, 0);
    SetEnvironmentVariableA(kReaderVariable, 0);

    UnloadVelaroll(&lib);
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
    RemoveLibraryCopy(folder.c_str(), path);
}

// Runs only as a reader of the test above: looks up until told to stop.
TEST(SettingsRaceRole, DISABLED_Reader) {
    const std::string number = Variable(kReaderVariable);
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(Variable(kLibraryVariable).c_str(), &lib));
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, EventName("stop").c_str());
    HANDLE ready =
        OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName(("ready" + number).c_str()).c_str());
    ASSERT_TRUE(stop && ready);
    SetEvent(ready);

    const SettingsTables* tables = &lib.shared->tables;
    enum { kMaxLookups = 500000000, kMaxMilliseconds = 90000 };
    const DWORD start = GetTickCount();
    long lookups = 0, firstFile = 0, secondFile = 0, neither = 0;
    for (; lookups < kMaxLookups; ++lookups) {
        if (lookups % 256 == 0 && (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0 ||
                                   GetTickCount() - start > kMaxMilliseconds))
            break;
        ClassRule rule;
        int result = FindPublishedClassRule(tables, kLookedUpAsAWindowSpellsIt, &rule);
        int whole = result == 1 && strcmp(rule.name, kLookedUp) == 0;
        if (whole && rule.lineCount == kFirstFileLines) ++firstFile;
        else if (whole && rule.lineCount == kSecondFileLines) ++secondFile;
        else whole = 0;
        result = FindPublishedClassRule(tables, "Other", &rule);
        whole = whole && result == 1 && rule.name[0] == '\0' && rule.lineCount == 3;
        whole = whole && IsNameInPublishedList(tables, "KEEP.EXE") == 1;
        whole = whole && IsNameInPublishedList(tables, "NONE.EXE") == 0;
        if (!whole) ++neither;
    }
    printf("reader %s: %ld lookups, %ld saw the first file, %ld the second, %ld neither\n",
           number.c_str(), lookups, firstFile, secondFile, neither);
    EXPECT_EQ(0, neither) << "lookups that saw a rule or a list of neither file";
    EXPECT_GT(firstFile, 0) << "the reader never saw the first file";
    EXPECT_GT(secondFile, 0) << "the reader never saw the second file: it overlapped no reload";
    CloseHandle(stop);
    CloseHandle(ready);
    UnloadVelaroll(&lib);
}

// Runs only as the writer of the test above. Each file is loaded twice in a
// row: the segment keeps two copies of the tables and a reload writes the
// one not in use, so that each copy is overwritten with the other file.
TEST(SettingsRaceRole, DISABLED_Writer) {
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelarollFrom(Variable(kLibraryVariable).c_str(), &lib));
    const std::string files[2] = {Variable(kFirstFileVariable),
                                  Variable(kSecondFileVariable)};
    // 60 reloads in the test suite, 600 in the long storm.
    const int kReloads = StressCount(60, 600);
    enum { kMaxMilliseconds = 40000 };
    const DWORD start = GetTickCount();
    int reloads = 0, failed = 0;
    for (; reloads < kReloads && GetTickCount() - start < kMaxMilliseconds; ++reloads) {
        char buffer[kPathSize];
        strcpy(buffer, files[(reloads / 2) & 1].c_str());
        if (lib.initVEdora(buffer) != 1) ++failed;
    }
    lib.endVEdora();
    printf("writer: %d reloads in %lu ms\n", reloads, GetTickCount() - start);
    EXPECT_EQ(0, failed);
    UnloadVelaroll(&lib);
}

}  // namespace
