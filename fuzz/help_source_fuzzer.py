#!/usr/bin/env python3
"""Fuzzes the help file generator (tools/make_help.py) with mutated sources.

Usage: help_source_fuzzer.py SEED_DIR WORK_DIR SECONDS [--seed N]

Each input is a seed help source, mutated bytewise and by splicing lines of
other seeds. The driver writes it to a file and hands it to the generator's
own reading, checking and writing functions in this process, with help
lists naming some of the context numbers the input's topic lines give.
Either the generator refuses it with its own error (HelpError), or it
writes a WinHelp file that the reader of tests/help/test_make_help.py reads
back with every topic's context number mapped to that topic, and an HTML
Help project. Anything else is a crash: the input is kept in
WORK_DIR/crashes with what went wrong.

Prints one line, executions and crashes, as the other fuzz targets do, and
exits 1 when anything crashed. Runs for SECONDS, and at most MOST_RUNS
inputs.
"""

import argparse
import importlib.util
import os
import random
import re
import shutil
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir))
NAME = 'help_source_fuzzer'
MOST_RUNS = 1000000
LARGEST_INPUT = 64 * 1024

# Pieces that the source's reading gives a meaning to.
TOKENS = [b'@topic ', b'@topic', b'@', b'* ', b'#', b'\n', b'\r\n', b'\r', b' ', b'\t', b'0',
          b'1', b'4294967295', b'4294967296', b'-1', b'99999999999999999999',
          'ヴェラロール'.encode(), '設定'.encode(), '①'.encode(), '\u2028'.encode(),
          '\U0001F600'.encode(), '١٢'.encode(), b'\x00', b'\xff', b'\x81', b'\x82\xa0',
          b'<p>&amp;</p>', b'"', b'IDH_', b'.topic 1\n']


def load(name, path):
    module_spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


make_help = load('make_help', os.path.join(ROOT, 'tools', 'make_help.py'))
reader = load('test_make_help', os.path.join(ROOT, 'tests', 'help', 'test_make_help.py'))


def mutate(data, seeds, rng):
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        choice = rng.randrange(7)
        at = rng.randint(0, len(data))
        if choice == 0 and data:  # flip a bit
            at = rng.randrange(len(data))
            data[at] ^= 1 << rng.randrange(8)
        elif choice == 1:  # a random byte
            data[at:at] = bytes([rng.randrange(256)])
        elif choice == 2:  # a token
            data[at:at] = rng.choice(TOKENS)
        elif choice == 3 and data:  # cut a piece
            data[at:at + rng.randint(1, 64)] = b''
        elif choice == 4 and data:  # repeat a piece
            start = rng.randrange(len(data))
            piece = data[start:start + rng.randint(1, 256)]
            data[at:at] = piece * rng.randint(1, 40)
        elif choice == 5:  # a line of another seed
            lines = rng.choice(seeds).splitlines(keepends=True)
            if lines:
                data[at:at] = rng.choice(lines)
        else:  # a number of a topic line made another
            numbers = list(re.finditer(rb'@topic\s+(\d+)', data))
            if numbers:
                match = rng.choice(numbers)
                data[match.start(1):match.end(1)] = str(rng.choice(
                    [0, 1, 2, 1000, 0xFFFF, 0xFFFFFFFF, 0x100000000,
                     rng.randrange(1 << 33)])).encode()
    return bytes(data[:LARGEST_INPUT])


def lists_for(data, rng):
    """Help lists naming some numbers of the input's topic lines, as the
    generator reads them from the header, and a contents number: mostly one
    the input has, so that most inputs get past the checks to the writing."""
    numbers = [int(n) for n in re.findall(rb'@topic\s+(\d{1,10})\b', data)] or [1]
    if rng.randrange(8) == 0:
        numbers.append(rng.randrange(1, 5000))
    pick = lambda: [rng.choice(numbers) for _ in range(rng.randint(0, 6))]
    contents = rng.choice(numbers)

    lists = {name: [(f'control {100 + i}', n) for i, n in enumerate(pick())]
             for name in make_help.LIST_NAMES}
    return lists, contents


def lists_text(lists, contents):
    """The help lists as a header that make_help.py --tables reads."""
    text = ''
    for name, entries in lists.items():
        text += f'#define {name}(HELP)' + ''.join(
            f' HELP({label.split()[1]}, {n})' for label, n in entries) + '\n'
    return text + f'#define {make_help.CONTENTS_NAME} {contents}\n'


def run_one(data, lists, contents, work):
    """Runs the generator as its main does, with the input as its one
    source and the lists as read; returns a description of a crash, or None."""
    source = os.path.join(work, 'source.txt')
    project = os.path.join(work, 'chm')
    with open(source, 'wb') as out:
        out.write(data)
    shutil.rmtree(project, ignore_errors=True)
    try:
        topics = make_help.read_source(source)
        make_help.check_topics(topics, lists, contents)
        topics.sort(key=lambda topic: topic.number != contents)
        hlp = make_help.build_hlp(topics, contents)
        make_help.build_chm_project(topics, contents, project)
    except make_help.HelpError as error:
        if not str(error):
            return 'refused without a message'
        return None
    except Exception:
        return 'the generator failed:\n' + traceback.format_exc()
    try:
        help_file = reader.HelpFile(hlp)
    except Exception:
        return 'the written help file cannot be read back:\n' + traceback.format_exc()
    for topic in topics:
        if topic.number not in help_file.map:
            return f'context number {topic.number} is not mapped'
        try:
            title = help_file.topic_for_number(topic.number)[1]
        except StopIteration:
            return f'context number {topic.number} maps to no topic'
        if title != topic.title:
            return f'context number {topic.number} maps to {title!r}, not {topic.title!r}'
    if not os.path.isfile(os.path.join(project, 'VELAROLL.HHP')):
        return 'no HTML Help project written'
    return None


def main(argv):
    parser = argparse.ArgumentParser(description='Fuzz the help file generator.')
    parser.add_argument('seeds')
    parser.add_argument('work')
    parser.add_argument('seconds', type=float)
    parser.add_argument('--seed', type=int, default=1)
    args = parser.parse_args(argv)

    seeds = []
    for name in sorted(os.listdir(args.seeds)):
        with open(os.path.join(args.seeds, name), 'rb') as seed:
            seeds.append(seed.read())
    if not seeds:
        print(f'{NAME}: no seeds in {args.seeds}', file=sys.stderr)
        return 1
    shutil.rmtree(args.work, ignore_errors=True)
    crashes_dir = os.path.join(args.work, 'crashes')
    os.makedirs(crashes_dir)

    rng = random.Random(args.seed)
    end = time.monotonic() + args.seconds
    executions, crashes, first = 0, 0, None
    while executions < MOST_RUNS and (executions < len(seeds) or time.monotonic() < end):
        # The seeds themselves first, then mutations of them.
        data = seeds[executions] if executions < len(seeds) else mutate(
            rng.choice(seeds), seeds, rng)
        lists, contents = lists_for(data, rng)
        failure = run_one(data, lists, contents, args.work)
        executions += 1
        if failure:
            crashes += 1
            path = os.path.join(crashes_dir, f'crash-{crashes}')
            with open(path + '.txt', 'wb') as out:
                out.write(data)
            with open(path + '.lists.h', 'w', encoding='utf-8') as out:
                out.write(lists_text(lists, contents))
            with open(path + '.why', 'w', encoding='utf-8') as out:
                out.write(failure)
            first = first or (path, failure)
    print(f'{NAME:<28} {executions:12} executions {crashes:4} crashes')
    if first:
        print(f'inputs that failed are in {crashes_dir}; {os.path.basename(first[0])} says:')
        print('\n'.join(first[1].splitlines()[-3:]))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
