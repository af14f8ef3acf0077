// The library's decisions that need no system call, timed natively: the
// routing of every retrieved message, the class rule lookup of every notch,
// the key binding text of every key table read and the autoscroll step rule
// of every session tick.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "autoscroll/autoscroll_speed.h"
#include "config/settings_tables.h"
#include "core/hook_routing.h"
#include "keys/binding_text.h"

namespace {

// What a GUI thread retrieves in a busy minute: paints, timers, hit tests
// and cursor queries, mouse moves and keys; now and then a wheel notch.
std::vector<uint32_t> MessageStream() {
    static const struct {
        uint32_t message;
        int share;
    } kMix[] = {{0x000F, 6},  {0x0113, 10}, {0x0084, 12}, {0x0020, 12}, {0x0200, 24},
                {0x0100, 4},  {0x0101, 4},  {0x0102, 4},  {0x0201, 1},  {0x0202, 1},
                {0x0400, 12}, {0xC123, 6},  {0x020A, 1},  {0x0207, 1},  {0x0208, 1}};
    std::vector<uint32_t> stream;
    for (int round = 0; round < 64; ++round)
        for (const auto& m : kMix)
            for (int i = 0; i < m.share; ++i) stream.push_back(m.message);
    // Spread the kinds so that no branch sees a long run of one id.
    uint32_t seed = 12345;
    for (size_t i = stream.size() - 1; i > 0; --i) {
        seed = seed * 1103515245u + 12345u;
        size_t j = (seed >> 8) % (i + 1);
        uint32_t t = stream[i];
        stream[i] = stream[j];
        stream[j] = t;
    }
    return stream;
}

// Every window of the stream is the thread's own, as in most programs.
int OwnWindow(uintptr_t) { return 1; }

void RouteMessageStream(benchmark::State& state) {
    const std::vector<uint32_t> stream = MessageStream();
    const uint32_t wheelMessage = 0xC0DE;
    size_t i = 0;
    for (auto _ : state) {
        uint32_t message = stream[i];
        i = i + 1 == stream.size() ? 0 : i + 1;
        HookRoute route =
            RouteHookMessage(0, 1, message, 0x00780000, 0x10C2, wheelMessage, 0, 1, OwnWindow);
        benchmark::DoNotOptimize(route);
    }
    state.SetLabel("ns per retrieved message, mixed stream, no session");
}
BENCHMARK(RouteMessageStream);

// The same walk through the stream without the decision: the part of the
// figure above that is the benchmark's own loop.
void WalkMessageStream(benchmark::State& state) {
    const std::vector<uint32_t> stream = MessageStream();
    size_t i = 0;
    for (auto _ : state) {
        uint32_t message = stream[i];
        i = i + 1 == stream.size() ? 0 : i + 1;
        benchmark::DoNotOptimize(message);
    }
    state.SetLabel("ns per message of the stream walk alone, without the routing");
}
BENCHMARK(WalkMessageStream);

// Rule tables as a configuration file holds them: typical class names, or
// names that all share a long prefix with the class looked up (the worst
// case for a comparison that stops at the first differing byte).
enum RuleNames { kTypicalNames, kSharedPrefixNames };
enum MatchPlace { kFirstMatch, kLastMatch, kNoMatch };

const char* const kTypical[] = {"Edit",        "RichEdit20A",  "SysListView32", "SysTreeView32",
                                "ListBox",     "ComboBox",     "Internet Explorer_Server",
                                "MozillaWindowClass", "OpusApp", "XLMAIN",  "_WwG",
                                "ConsoleWindowClass", "Notepad", "TMemo",   "TRichEdit",
                                "ThunderRT6FormDC"};

const char kLongClass[] = "WindowsForms10.Window.8.app.0.33";  // 32 bytes

void FillTable(SettingsTables* tables, int count, RuleNames names, int wildcard,
               MatchPlace place, const char** className) {
    static ClassRule rules[kClassRuleCapacity];
    static char exclusions[kExclusionListSize];
    memset(rules, 0, sizeof rules);
    *className = names == kTypicalNames ? "BenchTargetView" : kLongClass;
    for (int i = 0; i < count; ++i) {
        char key[64];
        if (names == kTypicalNames)
            snprintf(key, sizeof key, "%s%d%s", kTypical[i % 16], i, wildcard ? "*" : "");
        else
            snprintf(key, sizeof key, "%.29s%03d%s", kLongClass, i, wildcard ? "*" : "");
        int matching = (place == kFirstMatch && i == 0) ||
                       (place == kLastMatch && i == count - 1);
        if (matching) {
            if (names == kTypicalNames)
                snprintf(key, sizeof key, "%s", wildcard ? "BENCHTARGET*" : "benchtargetview");
            else
                snprintf(key, sizeof key, "%s%s", wildcard ? "WINDOWSFORMS10.WINDOW.8.APP.0.3" : kLongClass,
                         wildcard ? "*" : "");
        }
        MakeClassRule(key, 5, &rules[i]);
    }
    PublishSettingsTables(tables, rules, exclusions, 0);
}

// Arguments: rule count, names, wildcard, match place.
void FindClassRuleInTable(benchmark::State& state) {
    static SettingsTables tables;
    const char* className;
    int count = (int)state.range(0);
    FillTable(&tables, count, (RuleNames)state.range(1), (int)state.range(2),
              (MatchPlace)state.range(3), &className);
    for (auto _ : state) {
        ClassRule rule;
        int result = FindPublishedClassRule(&tables, className, &rule);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(rule);
    }
    static const char* const kNames[] = {"typical names", "shared long prefix"};
    static const char* const kPlaces[] = {"first match", "last match", "no match"};
    char label[128];
    snprintf(label, sizeof label, "%d rules, %s, %s, %s", count, kNames[state.range(1)],
             state.range(2) ? "wildcard" : "exact", kPlaces[state.range(3)]);
    state.SetLabel(label);
}
BENCHMARK(FindClassRuleInTable)
    ->Args({0, kTypicalNames, 0, kNoMatch})
    ->Args({10, kTypicalNames, 0, kFirstMatch})
    ->Args({10, kTypicalNames, 0, kLastMatch})
    ->Args({10, kTypicalNames, 1, kLastMatch})
    ->Args({208, kTypicalNames, 0, kFirstMatch})
    ->Args({208, kTypicalNames, 0, kLastMatch})
    ->Args({208, kTypicalNames, 1, kLastMatch})
    ->Args({208, kTypicalNames, 0, kNoMatch})
    ->Args({208, kSharedPrefixNames, 0, kLastMatch})
    ->Args({208, kSharedPrefixNames, 1, kLastMatch})
    ->Args({208, kSharedPrefixNames, 0, kNoMatch});

void ReadBindingText(benchmark::State& state) {
    static const char* const kTexts[] = {"222", "126", "0x41", "  -1b", "", "zz", "ffffffff1"};
    size_t i = 0;
    for (auto _ : state) {
        uint32_t value = ReadUnsignedHex(kTexts[i]);
        i = i + 1 == sizeof kTexts / sizeof kTexts[0] ? 0 : i + 1;
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel("ns per binding text, mixed forms");
}
BENCHMARK(ReadBindingText);

void PlanAutoscrollTick(benchmark::State& state) {
    int cursor = 0;
    for (auto _ : state) {
        AutoscrollStep step = PlanAutoscrollStep(300 + cursor, 400, 300 + cursor, 50, 900);
        benchmark::DoNotOptimize(step);
        benchmark::DoNotOptimize(TimeAutoscrollStep(1000u + (uint32_t)cursor, 990u, step.interval));
        cursor = (cursor + 37) & 511;
    }
    state.SetLabel("ns per tick: zone, lines, interval and due test");
}
BENCHMARK(PlanAutoscrollTick);

}  // namespace

BENCHMARK_MAIN();
