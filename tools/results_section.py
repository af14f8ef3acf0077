#!/usr/bin/env python3
"""Rewrites one command's section of a results file with the figures of its run.

usage: results_section.py FILE NAME TITLE < FIGURES

FIGURES, read from standard input, are the lines the command printed; they
replace what the section NAME of FILE held, under the heading TITLE, with
the time of the run and the load on the machine. The
rest of FILE stays as it is; a section not there yet is added at its end,
and a FILE not there yet is made.
"""
import os
import subprocess
import sys
import time


def begin_marker(name):
    return "<!-- %s: rewritten by its command at every run -->" % name


def end_marker(name):
    return "<!-- %s: end -->" % name


def command_output(argv):
    try:
        return subprocess.run(argv, capture_output=True, text=True).stdout.strip()
    except OSError:
        return ""


def section_text(name, title, figures):
    load = command_output(["uptime"]) or "not known"
    lines = [begin_marker(name), "## " + title, "",
             "Run of %s on a machine of %d processors; load during the run "
             "(`uptime` at its end): %s." % (time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()),
                                              os.cpu_count() or 0, load),
             "", "```"]
    lines += [line.rstrip() for line in figures.splitlines()]
    lines += ["```", end_marker(name)]
    return "\n".join(lines) + "\n"


def replace_section(text, name, section):
    begin, end = begin_marker(name), end_marker(name)
    start = text.find(begin)
    stop = text.find(end, start) if start >= 0 else -1
    if start < 0 or stop < 0:
        return text.rstrip("\n") + ("\n\n" if text.strip() else "") + section
    rest = text[stop + len(end):]
    if rest.startswith("\n"):
        rest = rest[1:]
    return text[:start] + section + rest


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    path, name, title = argv
    old = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    new = replace_section(old, name, section_text(name, title, sys.stdin.read()))
    with open(path, "w", encoding="utf-8") as f:
        f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
