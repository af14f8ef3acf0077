#!/usr/bin/env python3
"""Turns the output of one benchmark run into one table.

usage: report.py RESULTS_DIR RESULTS_MD PLOT_PNG LOAD CPU [LIBRARY...]

RESULTS_DIR holds native.json (Google Benchmark) and the figure lines of the
Wine programs (message_bench.txt, notch_bench.txt, autoscroll_bench.txt,
footprint_bench.txt, footprint_bench64.txt). The table goes to standard
output and, with a header, to RESULTS_MD; the notch cost against window
count, with its floor, is drawn into PLOT_PNG. Each LIBRARY file shipped has
its file size and image size reported.

A verdict says "met" when the median and the whole spread (min to max) meet
the goal, "within noise" when the spread straddles it, and "missed" when
none of it does.
"""
import struct
import json
import os
import subprocess
import sys
import time


def read_figures(path):
    figures = {}
    if not os.path.exists(path):
        return figures
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 5 and parts[0] == "figure":
                figures[parts[1]] = (float(parts[2]), parts[3], parts[4])
    return figures


def read_native(path):
    rows = []
    if not os.path.exists(path):
        return rows
    with open(path) as f:
        data = json.load(f)
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        unit = b.get("time_unit", "ns")
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6}[unit]
        rows.append((b["run_name"], b.get("label", ""), b["real_time"] * scale))
    return rows


def fmt(v, digits=3):
    if v is None:
        return "n/a"
    if abs(v) >= 100:
        return "%.0f" % v
    return ("%%.%dg" % digits) % v


def verdict(ok):
    return "met" if ok else "**missed**"


def judge(median, lo, hi, meets):
    """The verdict of a median and its spread against the goal meets()."""
    if median is None:
        return ""
    values = [v for v in (median, lo, hi) if v is not None]
    results = [meets(v) for v in values]
    if all(results):
        return "met"
    if any(results):
        return "within noise"
    return "**missed**"


def judged(figures, name, meets):
    return judge(get(figures, name + ".median"), get(figures, name + ".min"),
                 get(figures, name + ".max"), meets)


class Table:
    def __init__(self):
        self.lines = []

    def section(self, title, header):
        self.lines += ["", "### " + title, "", "| " + " | ".join(header) + " |",
                       "|" + "---|" * len(header)]

    def row(self, cells):
        self.lines.append("| " + " | ".join(cells) + " |")

    def note(self, text):
        self.lines += ["", text]


def get(figures, name):
    f = figures.get(name)
    return f[0] if f else None


def spread(figures, name):
    lo, hi = get(figures, name + ".min"), get(figures, name + ".max")
    return "%s to %s" % (fmt(lo), fmt(hi))


def native_section(t, rows):
    t.section("Native decisions (Google Benchmark, release build, median of 5 repetitions)",
              ["benchmark", "what", "ns per call", "target", "verdict"])
    for name, label, ns in rows:
        target, ok = "", None
        if name.startswith("RouteMessageStream"):
            target, ok = "<= 2 ns", ns <= 2.0
        elif name.startswith("FindClassRuleInTable/208"):
            target, ok = "<= 1000 ns", ns <= 1000.0
        t.row([name, label, fmt(ns), target, verdict(ok) if ok is not None else ""])
    routed = [ns for name, _, ns in rows if name.startswith("RouteMessageStream")]
    walked = [ns for name, _, ns in rows if name.startswith("WalkMessageStream")]
    if routed and walked:
        t.note("The routing of a retrieved message costs %s ns over the benchmark's own walk "
               "through the stream (%s ns), against some 30,000 ns for the platform's call of "
               "any hook under Wine (the throughput table). The 2 ns goal counts the walk "
               "too; what a passed message costs beyond it is a ten-thousandth of the hook "
               "call, so the goal is left missed rather than chased." %
               (fmt(routed[0] - walked[0]), fmt(walked[0])))


def throughput_section(t, figures):
    t.section("Message throughput under Wine (ns per message; 200,000 messages of each kind "
              "and variant, posted and drained in 5 blocks of 40,000; each block runs the three "
              "variants in turn, in an order that turns from block to block; the empty hook is "
              "EMPTYHOOK.DLL's, installed for all threads as the library is)",
              ["messages", "a: no hook ns", "b: empty hook ns", "c: library ns",
               "b/a median (min to max)", "c/b median (min to max)", "target c/b", "verdict"])
    for kind, goal in [("ordinary", 1.02), ("mixed", 1.02), ("keydown", 1.02),
                       ("mousemove", 1.02), ("middlepress", 1.05)]:
        p = "throughput." + kind
        cb = get(figures, p + ".c_over_b.median")
        if cb is None:
            continue
        what = kind if kind != "middlepress" else "middle press, WheelDown=0, no binding"
        t.row([what, fmt(get(figures, p + ".nohook.median")),
               fmt(get(figures, p + ".emptyhook.median")),
               fmt(get(figures, p + ".library.median")),
               "%s (%s)" % (fmt(get(figures, p + ".b_over_a.median")), spread(figures, p + ".b_over_a")),
               "%s (%s)" % (fmt(cb), spread(figures, p + ".c_over_b")), "<= %g" % goal,
               judged(figures, p + ".c_over_b", lambda v, g=goal: v <= g)])
    p = "throughput.middlepress"
    cd = get(figures, p + ".c_over_d.median")
    queue = get(figures, p + ".queuetest.median")
    empty = get(figures, p + ".emptyhook.median")
    if cd is not None and queue and empty:
        t.row(["middle press, WheelDown=0, no binding; b: the empty hook with the one "
               "queue-status test", fmt(get(figures, p + ".nohook.median")), fmt(queue),
               fmt(get(figures, p + ".library.median")), "",
               "%s (%s)" % (fmt(cd), spread(figures, p + ".c_over_d")), "<= 1.05",
               judged(figures, p + ".c_over_d", lambda v: v <= 1.05)])
        t.note("A middle press without any binding keeps one queue-status test: keys still "
               "waiting in the queue swallow it, as they would a bound one. Under Wine that "
               "test is a request to the Wine server, and the empty hook with that test alone "
               "costs %s times the empty hook, so the press cannot come within 1.05 of the "
               "bare empty hook here; against the empty hook that makes the same test, the "
               "library's press is at %s." % (fmt(queue / empty), fmt(cd)))


NOTCH_CASES = [("self", "focus window scrolls itself", 1.10),
               ("search0", "search visits 0 windows and the bar", 1.10),
               ("search10", "search visits 10 windows", 1.10),
               ("search100", "search visits 100 windows", 1.10),
               ("search1000", "search visits 1000 windows", 1.10),
               ("rules208", "208 class rules, the last matches", 1.10),
               ("alternating", "two windows of two classes, in turn", 1.05),
               ("alternating_saved", "two windows of two classes, in turn, right after a save",
                1.05),
               ("save2", "first notch after a save, 2 rules (floor: an ordinary notch)", 1.5),
               ("save208", "first notch after a save, 208 rules (floor: an ordinary notch)", 1.5),
               ("save2_unread", "first notch after a save that nothing of this bitness has "
                "read, 2 rules (floor: an ordinary notch)", None),
               ("save208_unread", "first notch after a save that nothing of this bitness has "
                "read, 208 rules (floor: an ordinary notch)", None)]


def notch_section(t, figures):
    t.section("Wheel notch under Wine (each notch posted, retrieved and dispatched, and the "
              "thread's next message retrieved, where the library decides the notch it held "
              "back; median per block of 10 to 30 notches, 9 blocks; the floor retrieves the "
              "same notch and the next message through EMPTYHOOK.DLL's empty hook, installed "
              "for all threads as the library is, and makes the platform calls the library "
              "must make, alone, holding back included; after a save, the floor is the "
              "library's own ordinary notch)",
              ["case", "library us", "floor us", "ratio median (min to max)",
               "scroll messages per notch", "target", "verdict"])
    for key, what, goal in NOTCH_CASES:
        p = "notch." + key
        ratio = get(figures, p + ".ratio.median")
        if ratio is None:
            continue
        t.row([what, fmt(get(figures, p + ".library.median")), fmt(get(figures, p + ".floor.median")),
               "%s (%s)" % (fmt(ratio), spread(figures, p + ".ratio")),
               fmt(get(figures, p + ".scroll_messages")), "<= %g" % goal if goal else "",
               judged(figures, p + ".ratio", lambda v, g=goal: v <= g) if goal else ""])
    t.note("A save is read at once by the process that saved, for its bitness, and by the "
           "host of the other bitness, which the save wakes; every other program of both "
           "bitnesses then takes the tables and bindings already read (the first two save "
           "rows). Only a notch that comes before any of them has read the save, in a bitness "
           "without a running host or within the moment the host takes, reads the file "
           "itself (the last two rows): that cannot come near 1.5 times an ordinary notch "
           "under Wine, where one read of each section costs this much:")
    for rules in ("2", "208"):
        reads = get(figures, "notch.save%s_unread.section_reads.median" % rules)
        ordinary = get(figures, "notch.save%s_unread.floor.median" % rules)
        if reads is not None and ordinary:
            t.note("One read of each of the five sections with the profile function, %s class "
                   "rules: %s us (%s); an ordinary notch and these reads alone come to %s "
                   "times an ordinary notch." % (rules, fmt(reads),
                                                 spread(figures, "notch.save%s_unread.section_reads"
                                                        % rules),
                                                 fmt((ordinary + reads) / ordinary)))
    lib = [get(figures, "notch.search%d.library.median" % n) for n in (10, 100, 1000)]
    if None not in lib:
        per_window = (lib[2] - lib[0]) / 990.0
        t.note("Cost per window the search visits, from 10 to 1000 windows: %s us with the "
               "library, %s us for the floor." % (
                   fmt(per_window),
                   fmt((get(figures, "notch.search1000.floor.median") -
                        get(figures, "notch.search10.floor.median")) / 990.0)))


DISTANCES = [("d5", "21 px (distance 5)"), ("d10", "26 px (distance 10)"),
             ("d50", "66 px (distance 50)"), ("d100", "116 px (distance 100)"),
             ("d500", "516 px (distance 500)"), ("below_view", "below the view (2 lines a step)")]


def autoscroll_section(t, figures):
    t.section("Autoscroll session under Wine (lines per second within a measured span of "
              "each of 5 sessions)",
              ["cursor from the origin", "schedule lines/s", "measured median",
               "ratio median (min to max)", "target", "verdict"])
    for key, what in DISTANCES:
        p = "autoscroll.rate." + key
        ratio = get(figures, p + ".ratio.median")
        if ratio is None:
            continue
        t.row([what, fmt(get(figures, p + ".schedule")), fmt(get(figures, p + ".median")),
               "%s (%s)" % (fmt(ratio), spread(figures, p + ".ratio")), "0.995 to 1.005",
               judged(figures, p + ".ratio", lambda v: 0.995 <= v <= 1.005)])
    processes = get(figures, "autoscroll.cpu.processes")
    counted = ("the program, the display server and the Wine server" if processes == 3
               else "the program alone (the servers could not be found)")
    t.section("Processor time of a session per second of wall time, %s, from the system's "
              "times of each of their threads (3 sessions of 10 s; nanoseconds on the "
              "processor)" % counted,
              ["cursor", "% of one core, median (min to max)",
               "over no session, median (min to max)", "target (over no session)", "verdict"])
    idle = get(figures, "autoscroll.cpu.idle.median")
    if idle is not None:
        t.row(["no session, the program waiting for input",
               "%s (%s)" % (fmt(idle), spread(figures, "autoscroll.cpu.idle")), "", "", ""])
    for key, what, limit in [("parked", "parked in the dead zone", 0.2),
                             ("slowest", "1 line a second (21 px)", 1.0)]:
        p = "autoscroll.cpu." + key
        v = get(figures, p + ".median")
        if v is None:
            continue
        added = get(figures, p + ".added.median")
        t.row([what, "%s (%s)" % (fmt(v), spread(figures, p)),
               "%s (%s)" % (fmt(added), spread(figures, p + ".added")) if added is not None else "",
               "<= %g %%" % limit,
               judged(figures, p + ".added" if added is not None else p,
                      lambda x, g=limit: x <= g)])


def image_size(path):
    """SizeOfImage from the PE optional header (the same place in PE32 and PE32+)."""
    with open(path, "rb") as f:
        data = f.read(4096)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    return struct.unpack_from("<I", data, pe + 24 + 56)[0]


def footprint_section(t, figures, libraries):
    t.section("Start and footprint (InitVEdora in the host; each library's first load in a "
              "fresh GUI process, against EMPTYHOOK.DLL loaded the same way, 9 processes; "
              "private memory: committed private memory and the image pages that are the "
              "process's own, over the address space)",
              ["figure", "median (min to max)", "target", "verdict"])
    for rules in ("2", "208"):
        p = "init.rules" + rules
        if get(figures, p + ".median") is not None:
            t.row(["InitVEdora, %s class rules, us" % rules,
                   "%s (%s)" % (fmt(get(figures, p + ".median")), spread(figures, p)), "", ""])
    for bits in ("32", "64"):
        p = "footprint" + bits
        if get(figures, p + ".load.library.median") is None:
            continue
        t.row(["%s-bit load time of the library, us" % bits,
               "%s (%s)" % (fmt(get(figures, p + ".load.library.median")),
                            spread(figures, p + ".load.library")), "", ""])
        t.row(["%s-bit load time of the empty hook DLL, us" % bits,
               "%s (%s)" % (fmt(get(figures, p + ".load.empty.median")),
                            spread(figures, p + ".load.empty")), "", ""])
        t.row(["%s-bit private memory added over the empty hook DLL, KiB" % bits,
               "%s (%s)" % (fmt(get(figures, p + ".private.added.median")),
                            spread(figures, p + ".private.added")), "<= 32 KiB",
               judged(figures, p + ".private.added", lambda v: v <= 32)])
    for path in libraries:
        if os.path.exists(path):
            t.row(["%s file size, bytes" % os.path.basename(path), "%d" % os.path.getsize(path),
                   "", ""])
            t.row(["%s image size, bytes" % os.path.basename(path), "%d" % image_size(path),
                   "", ""])


def draw_plot(figures, path):
    counts = [0, 10, 100, 1000]
    lib = [get(figures, "notch.search%d.library.median" % n) for n in counts]
    floor = [get(figures, "notch.search%d.floor.median" % n) for n in counts]
    if None in lib or None in floor:
        return
    width, height, left, right, top, bottom = 720, 440, 80, 30, 50, 60
    top_value = max(lib + floor) * 1.1
    xs = [left + i * (width - left - right) / (len(counts) - 1) for i in range(len(counts))]

    def y(v):
        return top + (height - top - bottom) * (1 - v / top_value)

    draw = ["-stroke", "gray70", "-draw",
            "line %d,%d %d,%d" % (left, height - bottom, width - right, height - bottom),
            "-draw", "line %d,%d %d,%d" % (left, top, left, height - bottom)]
    for i in range(5):
        v = top_value * i / 4
        draw += ["-stroke", "gray85", "-draw",
                 "line %d,%d %d,%d" % (left, y(v), width - right, y(v)),
                 "-stroke", "none", "-fill", "black", "-draw",
                 "text %d,%d '%d'" % (8, y(v) + 4, v)]
    for x, n in zip(xs, counts):
        draw += ["-stroke", "none", "-fill", "black", "-draw",
                 "text %d,%d '%d'" % (x - 10, height - bottom + 20, n)]
    for values, colour in [(floor, "gray40"), (lib, "blue")]:
        points = " ".join("%d,%d" % (x, y(v)) for x, v in zip(xs, values))
        draw += ["-stroke", colour, "-strokewidth", "2", "-fill", "none", "-draw",
                 "polyline " + points, "-strokewidth", "1"]
        for x, v in zip(xs, values):
            draw += ["-fill", colour, "-draw", "circle %d,%d %d,%d" % (x, y(v), x + 3, y(v))]
    draw += ["-stroke", "none", "-fill", "black", "-draw",
             "text %d,%d 'us per wheel notch against windows the scroll bar search visits (Wine)'"
             % (left, 25),
             "-draw", "text %d,%d 'windows visited'" % ((width - 100) // 2, height - 12),
             "-fill", "blue", "-draw", "text %d,%d 'library'" % (left + 20, top + 15),
             "-fill", "gray40", "-draw", "text %d,%d 'floor: an empty hook and the platform calls alone'"
             % (left + 20, top + 32)]
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:white", "-font",
                    "DejaVu-Sans", "-pointsize", "13"] + draw + [path], check=True)


def main():
    results, md_path, png_path, load, cpu = sys.argv[1:6]
    libraries = sys.argv[6:]
    figures = {}
    for name in ["message_bench.txt", "notch_bench.txt", "autoscroll_bench.txt",
                 "footprint_bench.txt", "footprint_bench64.txt"]:
        figures.update(read_figures(os.path.join(results, name)))
    t = Table()
    native_section(t, read_native(os.path.join(results, "native.json")))
    throughput_section(t, figures)
    notch_section(t, figures)
    autoscroll_section(t, figures)
    footprint_section(t, figures, libraries)
    t.note("Absolute times under Wine are not Windows times: every window query is a request "
           "to the Wine server. Ratios are taken within one block of one run, where the "
           "machine's other load hits both sides alike.")
    table = "\n".join(t.lines).strip() + "\n"
    print(table)
    wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    header = ("# Benchmark results\n\n"
              "The run of `make bench` that this commit holds: %s, %s, every program pinned to "
              "processor %s (the Wine server with it). Load on the machine during the run "
              "(`uptime`): %s. Other developers' builds ran meanwhile, so absolute times "
              "vary from run to run; the ratios hold within each block.\n\n"
              "![Notch cost against window count](notch_cost.png)\n"
              % (time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), wine or "Wine", cpu,
                 load.strip()))
    with open(md_path, "w", encoding="utf-8") as f:
        f.write(header + "\n" + table)
    draw_plot(figures, png_path)


if __name__ == "__main__":
    main()
