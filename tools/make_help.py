#!/usr/bin/env python3
"""Build the help files from their readable source.

Usage: make_help.py --tables FILE --hlp OUT.HLP --chm-project DIR SOURCE...

SOURCE files are UTF-8 text.  A topic begins with a line

    @topic NUMBER TITLE

and runs to the next such line.  Each further non-empty line of the topic
is one paragraph; a line beginning with '* ' is a heading.  Lines beginning
with '#' are comments, blank lines are ignored.  A line

    @keywords WORD; WORD...

adds words of the keyword index that lead to the topic (every topic's
title is one of them too).  In a paragraph, [[NUMBER]] is a link to the
topic of that number, shown as its title, and [[NUMBER|TEXT]] one shown as
TEXT; a link to a number without a topic stops the script.

The contents tree is made from the sources in their order: the contents
page and the other topics of its file at the top, then each other file as a
book named for its first topic and holding the rest, or as one page when it
holds one topic.

FILE is the header (res/resource_ids.h) holding the two dialogs' help
lists, SETTINGS_DIALOG_HELP and KEY_SETTINGS_DIALOG_HELP, whose entries
HELP(control id, context number) the code expands into its help tables,
and CONTEXT_CONTENTS, the context number of the contents page.  It goes
through the C preprocessor (cpp), as it does for the compiler and the
resource compiler, so the lists may use the header's defines and macros;
the ids and numbers must be sums and products of whole numbers.  Every
context number of both lists must have a topic, and so must the contents
page; every topic needs a number of its own.  Any fault stops the script
with a message before anything is written.

Writes OUT.HLP, a WinHelp 4 file, and in DIR the project of the HTML Help
file (VELAROLL.HHP with its pages, contents tree, keyword index and the text
popups file) for chmcmd.
"""

import argparse
import ast
import html
import operator
import os
import re
import struct
import subprocess
import sys

TITLE = 'ヴェラロール ヘルプ'
LIST_NAMES = ('SETTINGS_DIALOG_HELP', 'KEY_SETTINGS_DIALOG_HELP', 'SETTINGS_WINDOW_HELP')
CONTENTS_NAME = 'CONTEXT_CONTENTS'
# The ids of the Windows headers that the lists may name: the header is
# read here without the Windows headers.
WINDOWS_IDS = {'IDOK': 1, 'IDCANCEL': 2}
POPUP_FILE = 'popups.txt'
CHM_NAME = 'VELAROLL.CHM'
FONT_FACE = 'ＭＳ Ｐゴシック'
SHIFTJIS_CHARSET = 128
LONGEST_PARAGRAPH = 8000  # bytes: keeps character counts within 15 bits
# bytes: WinHelp's longest keyword. Every title is a keyword too; the limit
# keeps each entry of the keyword tree well within one of its pages.
LONGEST_KEYWORD = 255


class HelpError(Exception):
    pass


# ---------------------------------------------------------------------------
# Reading the source and the help tables

class Topic:
    def __init__(self, number, title, where, source):
        self.number = number
        self.title = title
        self.where = where
        self.source = source
        self.paragraphs = []  # (is_heading, [(text, linked topic number or None)], where)
        self.keywords = []


TOPIC_LINE = re.compile(r'@topic(?:\s+(\d+))?(?:\s+(.*))?$')
KEYWORDS_LINE = re.compile(r'@keywords(?:\s+(.*))?$')
LINK = re.compile(r'\[\[(\d+)(?:\|([^\[\]]*))?\]\]')


def segments_of(text, where):
    """The paragraph as (text, linked topic number or None) pieces; a link
    without a text of its own gets its topic's title once all are read."""
    segments, at = [], 0
    for match in LINK.finditer(text):
        if match.start() > at:
            segments.append((text[at:match.start()], None))
        label = match.group(2)
        if label is not None and not label.strip():
            raise HelpError(f'{where}: link to topic {match.group(1)} has an empty text')
        segments.append((label.strip() if label else None, int(match.group(1))))
        at = match.end()
    if at < len(text):
        segments.append((text[at:], None))
    for piece, number in segments:
        if number is None and ('[[' in piece or ']]' in piece):
            raise HelpError(f'{where}: a link is written [[NUMBER]] or [[NUMBER|TEXT]]')
    return segments


def plain(segments):
    return ''.join(text for text, _ in segments)


def encode(text, where):
    # The help file ends its strings with NUL: one inside would cut the text.
    if '\0' in text:
        raise HelpError(f'{where}: NUL character')
    try:
        return text.encode('cp932')
    except UnicodeEncodeError as error:
        raise HelpError(f'{where}: {text[error.start]!r} has no Shift-JIS form')


def read_source(path):
    topics = []
    with open(path, 'rb') as source:
        data = source.read()
    try:
        lines = data.decode('utf-8').splitlines()
    except UnicodeDecodeError as error:
        # Counted as the lines below are: the text before the fault is whole.
        line = len((data[:error.start].decode('utf-8') + '.').splitlines())
        raise HelpError(f'{path}:{line}: not UTF-8 text')
    for number, line in enumerate(lines, start=1):
        where = f'{path}:{number}'
        line = line.rstrip()
        if not line or line.startswith('#'):
            continue
        keywords = KEYWORDS_LINE.match(line)
        if keywords:
            if not topics:
                raise HelpError(f'{where}: text before the first @topic')
            words = [word.strip() for word in (keywords.group(1) or '').split(';')]
            if not all(words):
                raise HelpError(f'{where}: an empty keyword')
            for word in words:
                if len(encode(word, where)) > LONGEST_KEYWORD:
                    raise HelpError(f'{where}: keyword longer than {LONGEST_KEYWORD} bytes')
            topics[-1].keywords += words
            continue
        if line.startswith('@'):
            match = TOPIC_LINE.match(line)
            if not match:
                raise HelpError(f'{where}: unknown directive {line.split()[0]}')
            if match.group(1) is None:
                raise HelpError(f'{where}: topic has no context number')
            title = (match.group(2) or '').strip()
            if not title:
                raise HelpError(f'{where}: topic {match.group(1)} has no title')
            if len(encode(title, where)) > LONGEST_KEYWORD:
                raise HelpError(f'{where}: title longer than {LONGEST_KEYWORD} bytes, '
                                'the longest keyword')
            topics.append(Topic(int(match.group(1)), title, where, path))
            continue
        if not topics:
            raise HelpError(f'{where}: text before the first @topic')
        heading = line.startswith('* ')
        text = line[2:].strip() if heading else line.strip()
        segments = segments_of(text, where)
        for piece, _ in segments:
            if piece:
                encode(piece, where)
        topics[-1].paragraphs.append((heading, segments, where))
    for topic in topics:
        if not topic.paragraphs:
            raise HelpError(f'{topic.where}: topic {topic.number} has no text')
    return topics


# Each entry of a list comes out of the preprocessor as
# @pair "SPELLING" @ CONTROL @ CONTEXT @end, the contents number as @contents N.
PAIR = re.compile(r'@pair\s*"((?:[^"\\]|\\.)*)"\s*@([^@]*)@([^@]*)@end')
OPERATORS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul}


def evaluate(text, where):
    """The value of an id or number as the preprocessor left it: whole
    numbers joined by +, - and *, in parentheses or not."""
    def value(node):
        if isinstance(node, ast.Constant) and type(node.value) is int:
            return node.value
        if isinstance(node, ast.Name):
            raise HelpError(f'{where}: {node.id} is not defined')
        if isinstance(node, ast.BinOp) and type(node.op) in OPERATORS:
            return OPERATORS[type(node.op)](value(node.left), value(node.right))
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -value(node.operand)
        raise HelpError(f'{where}: {text.strip()!r} is not a whole number')
    try:
        return value(ast.parse(text.strip(), mode='eval').body)
    except SyntaxError:
        raise HelpError(f'{where}: {text.strip()!r} is not a whole number')


def preprocess(path):
    """The lines the C preprocessor makes of the header's lists and contents number."""
    probe = f'#include "{os.path.basename(path)}"\n'
    probe += '#define HELP(control, context) @pair #control @ control @ context @end\n'
    probe += ''.join(f'@list {name} {name}(HELP)\n' for name in LIST_NAMES)
    probe += f'@contents {CONTENTS_NAME}\n'
    command = ['cpp', '-P', '-undef', '-nostdinc', '-I', os.path.dirname(os.path.abspath(path))]
    command += [f'-D{name}={value}' for name, value in WINDOWS_IDS.items()]
    try:
        result = subprocess.run(command + ['-'], input=probe, capture_output=True, text=True)
    except OSError as error:
        raise HelpError(f'the C preprocessor cpp cannot run: {error.strerror}')
    if result.returncode:
        raise HelpError(f'{path}: the C preprocessor stopped:\n{result.stderr.strip()}')
    return result.stdout.splitlines()


def read_tables(path):
    """The entries (control as spelled, context number) of each help list,
    and the contents number."""
    tables, contents = {}, None
    for line in preprocess(path):
        words = line.split(None, 2)
        if words[:1] == ['@contents']:
            if words[1:] == [CONTENTS_NAME]:
                raise HelpError(f'{path}: no {CONTENTS_NAME}')
            contents = evaluate(line.split(None, 1)[1], f'{path}: {CONTENTS_NAME}')
        if words[:1] != ['@list']:
            continue
        name, body = words[1], words[2] if len(words) > 2 else ''
        if body.startswith(f'{name}('):
            raise HelpError(f'{path}: no help list {name}')
        if PAIR.sub('', body).strip():
            raise HelpError(f'{path}: {name} is not a list of HELP(control, context) entries')
        entries, controls = [], {}
        for spelling, control, context in PAIR.findall(body):
            where = f'{path}: {name}: {spelling}'
            control = evaluate(control, where)
            if not 0 < control <= 0xFFFF:
                raise HelpError(f'{where}: control id {control} is not from 1 to 65535')
            if control in controls:
                raise HelpError(f'{where}: control id {control} is listed twice')
            controls[control] = spelling
            label = spelling if re.fullmatch(r'[A-Za-z_]\w*', spelling) else f'control {control}'
            entries.append((label, evaluate(context, where)))
        tables[name] = entries
    return tables, contents


MOST_TOPICS = 0xFFFF  # |CTXOMAP counts its entries in 16 bits


def check_topics(topics, tables, contents):
    if len(topics) > MOST_TOPICS:
        raise HelpError(f'{len(topics)} topics: a help file holds at most {MOST_TOPICS}')
    seen = {}
    for topic in topics:
        if not 0 < topic.number <= 0xFFFFFFFF:
            raise HelpError(f'{topic.where}: context number {topic.number} '
                            'is not from 1 to 4294967295')
        if topic.number in seen:
            raise HelpError(f'{topic.where}: context number {topic.number} already has a topic '
                            f'at {seen[topic.number].where}')
        seen[topic.number] = topic
    for name, entries in tables.items():
        for control, number in entries:
            if number not in seen:
                raise HelpError(f'{name}: context number {number} of {control} has no topic')
    if contents not in seen:
        raise HelpError(f'contents page: context number {contents} has no topic')
    for topic in topics:
        for number, (heading, segments, where) in enumerate(topic.paragraphs):
            for linked in (target for _, target in segments if target is not None):
                if linked not in seen:
                    raise HelpError(f'{where}: link to topic {linked}, which has no topic')
            segments = [(seen[target].title if text is None else text, target)
                        for text, target in segments]
            if len(encode(plain(segments), where)) > LONGEST_PARAGRAPH:
                raise HelpError(f'{where}: paragraph longer than {LONGEST_PARAGRAPH} bytes')
            topic.paragraphs[number] = (heading, segments, where)


# ---------------------------------------------------------------------------
# WinHelp 4 file: an internal file system of B+ trees and internal files

TOPIC_BLOCK_SIZE = 4096
TOPIC_BLOCK_HEADER = 12
# Topic blocks are stored LZ77-coded with literals only: a flag byte 0 before
# every eight bytes. The coded part of a block (4084 bytes) then holds 453
# groups and one of six bytes, so every full block carries 3630 bytes, and a
# topic position never needs more than the 16 KiB a block may expand to.
BLOCK_CAPACITY = 453 * 8 + 6
NO_POSITION = 0xFFFFFFFF

LINK_TOPIC_HEADER = 0x02
LINK_DISPLAY = 0x20
JUMP_TO_TOPIC = 0xE3    # followed by the topic's context hash
END_OF_HOTSPOT = 0x89

FONT_TEXT, FONT_HEADING = 0, 1


def file_header(content):
    return struct.pack('<IIB', len(content) + 9, len(content), 4) + content


def context_hash(name):
    """The hash WinHelp gives a context name (letters, digits, '.', '_')."""
    value = 0
    for char in name:
        if 'A' <= char <= 'Z' or 'a' <= char <= 'z':
            code = ord(char.upper()) - ord('A') + 17
        elif '1' <= char <= '9':
            code = ord(char) - ord('0')
        elif char == '0':
            code = 10
        elif char == '.':
            code = 12
        elif char == '_':
            code = 13
        else:
            raise HelpError(f'context name {name!r}: character {char!r}')
        value = (value * 43 + code) & 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


def btree(entries, page_size, structure, flags, index_key):
    """A B+ tree of (leaf entry bytes, key) in key order.

    index_key(key) is the key as an index page stores it.  Leaf pages are
    filled in order; index levels are added above them until one page, the
    root, remains.
    """
    built = []  # [entry bytes, entry count, first key] per leaf page
    for data, key in entries:
        if not built or len(built[-1][0]) + len(data) > page_size - 8:
            built.append([bytearray(), 0, key])
        built[-1][0] += data
        built[-1][1] += 1
    leaves = len(built)
    pages = [(data, count) for data, count, _ in built]
    level = [(number, first) for number, (_, _, first) in enumerate(built)]
    levels = 1
    while len(level) > 1:
        built = []  # [entry bytes, entry count, first child, first key] per index page
        for number, key in level:
            entry = index_key(key) + struct.pack('<H', number)
            if not built or len(built[-1][0]) + len(entry) > page_size - 6:
                built.append([bytearray(), 0, number, key])
                continue
            built[-1][0] += entry
            built[-1][1] += 1
        level = []
        for data, count, child, first in built:
            pages.append((data, count, child))
            level.append((len(pages) - 1, first))
        levels += 1

    out = bytearray(struct.pack('<HHH16shhhhhhI', 0x293B, flags, page_size,
                                structure.encode('ascii'), 0, len(pages) - 1,
                                len(pages) - 1, -1, len(pages), levels, len(entries)))
    for number, stored in enumerate(pages):
        if number < leaves:
            data, count = stored
            previous = number - 1 if number > 0 else -1
            following = number + 1 if number + 1 < leaves else -1
            head = struct.pack('<Hhhh', page_size - 8 - len(data), count, previous, following)
        else:
            data, count, child = stored
            head = struct.pack('<Hhh', page_size - 6 - len(data), count, child)
        out += head + data + bytes(page_size - len(head) - len(data))
    return bytes(out)


def compressed_unsigned_short(value):
    if value < 0x80:
        return bytes([value * 2])
    return struct.pack('<H', value * 2 + 1)


def compressed_long(value):
    if -0x4000 <= value < 0x4000:
        return struct.pack('<H', (value + 0x4000) * 2)
    return struct.pack('<I', (value + 0x40000000) * 2 + 1)


def display_link_data(heading, pieces):
    """LinkData1 and LinkData2 of one paragraph: font, text, end of paragraph.

    pieces are (Shift-JIS text, context hash of the linked topic or None);
    a linked piece is a hotspot that jumps to that topic. Each text string
    of LinkData2 is followed by one command of LinkData1."""
    strings = b'\0'
    jumps = b''
    for text, target in pieces:
        if target is None:
            strings += text
            continue
        # The text so far ends before the jump command; the hotspot's text
        # ends at the end-of-hotspot command.
        strings += b'\0' + text + b'\0'
        jumps += bytes([JUMP_TO_TOPIC]) + struct.pack('<i', target) + bytes([END_OF_HOTSPOT])
    strings += b'\0' + b'\0'
    # Spacing above (headings only) and below, in half points, as compressed
    # signed shorts of one byte.
    if heading:
        bits, spacing = 0x0006, bytes([0x80 + 12 * 2, 0x80 + 4 * 2])
    else:
        bits, spacing = 0x0004, bytes([0x80 + 6 * 2])
    paragraph = (compressed_long(len(strings)) + compressed_unsigned_short(len(strings))
                 + bytes([0x00, 0x80]) + struct.pack('<HH', 0, bits) + spacing)
    commands = bytes([0x80]) + struct.pack('<H', FONT_HEADING if heading else FONT_TEXT)
    commands += jumps + bytes([0x82, 0xFF])
    return paragraph + commands, strings, len(strings)


class Link:
    def __init__(self, kind, data1, data2, characters=0):
        self.kind = kind
        self.data1 = data1  # for topic headers: filled in once positions are known
        self.data2 = data2
        self.characters = characters
        self.offset = 0     # in the stream of all blocks' contents

    def size(self):
        return 21 + (28 if self.kind == LINK_TOPIC_HEADER else len(self.data1)) + len(self.data2)


def topic_position(offset):
    return TOPIC_BLOCK_HEADER + (offset // BLOCK_CAPACITY) * 0x4000 + offset % BLOCK_CAPACITY


def build_topic_file(topics):
    """|TOPIC and the topic offset of each topic, in topic order."""
    links, headers = [], []
    for topic in topics:
        headers.append(len(links))
        links.append(Link(LINK_TOPIC_HEADER, None, encode(topic.title, topic.where) + b'\0'))
        for heading, segments, where in topic.paragraphs:
            pieces = [(encode(text, where),
                       None if target is None else context_hash(context_name(target)))
                      for text, target in segments]
            data1, data2, characters = display_link_data(heading, pieces)
            links.append(Link(LINK_DISPLAY, data1, data2, characters))
    # A last, empty topic header closes the chain, as help compilers leave it.
    headers.append(len(links))
    links.append(Link(LINK_TOPIC_HEADER, None, b'\0'))

    offset = 0
    for link in links:
        link.offset = offset
        offset += link.size()
    total = offset

    # A topic offset counts the characters of the display links that begin
    # in the same block before it.
    offsets, counted, block = {}, 0, -1
    for index, link in enumerate(links):
        if link.offset // BLOCK_CAPACITY != block:
            block, counted = link.offset // BLOCK_CAPACITY, 0
        if link.kind == LINK_TOPIC_HEADER:
            offsets[index] = block * 0x8000 + counted
        counted += link.characters

    for number, start in enumerate(headers):
        end = headers[number + 1] if number + 1 < len(headers) else len(links)
        size = sum(link.size() for link in links[start:end])
        scroll = topic_position(links[start + 1].offset) if end > start + 1 else NO_POSITION
        following = topic_position(links[end].offset) if end < len(links) else NO_POSITION
        links[start].data1 = struct.pack('<IiiIIII', size, -1, -1, number, NO_POSITION,
                                         scroll, following)

    stream = bytearray()
    for index, link in enumerate(links):
        previous = topic_position(links[index - 1].offset) if index else NO_POSITION
        following = (topic_position(links[index + 1].offset) if index + 1 < len(links)
                     else NO_POSITION)
        stream += struct.pack('<IIIIIB', link.size(), len(link.data2), previous, following,
                              21 + len(link.data1), link.kind)
        stream += link.data1 + link.data2
    assert len(stream) == total

    out = bytearray()
    for block in range((total + BLOCK_CAPACITY - 1) // BLOCK_CAPACITY):
        start, end = block * BLOCK_CAPACITY, (block + 1) * BLOCK_CAPACITY
        begun = [link for link in links if link.offset < start]
        inside = [link for link in links if start <= link.offset < end]
        last_header = [link for link in begun if link.kind == LINK_TOPIC_HEADER]
        out += struct.pack('<III',
                           topic_position(begun[-1].offset) if begun else NO_POSITION,
                           topic_position(inside[0].offset) if inside else NO_POSITION,
                           topic_position(last_header[-1].offset) if last_header else NO_POSITION)
        content = stream[start:end]
        coded = bytearray()
        for group in range(0, len(content), 8):
            coded += b'\0' + content[group:group + 8]
        out += coded + bytes(TOPIC_BLOCK_SIZE - TOPIC_BLOCK_HEADER - len(coded))
    return bytes(out), [offsets[start] for start in headers[:-1]]


def build_font_file():
    face = encode(FONT_FACE, 'font face')
    faces = face + bytes(32 - len(face))
    descriptors = b''
    for bold, half_points in ((0, 18), (1, 20)):
        descriptors += struct.pack('<BBBH3s3s', bold, half_points, 0x03, 0, b'\0\0\0',
                                   b'\xff\xff\xff')
    return struct.pack('<HHHH', 1, 2, 8, 8 + len(faces)) + faces + descriptors


def main_window_record():
    """A definition of the main window whose caption is the title: a viewer
    that started without a file keeps the caption it made then for a window
    of no definition (Wine's winhlp32 shows its own name)."""
    caption = encode(TITLE, 'title')
    if len(caption) > 50:
        raise HelpError(f'title {TITLE!r} is longer than a window caption of 50 bytes')
    flags = 0x0001 | 0x0002 | 0x0004  # type, name and caption given
    return (struct.pack('<H', flags) + b'main'.ljust(10, b'\0') + b'main'.ljust(9, b'\0')
            + caption.ljust(51, b'\0') + bytes(18))


def build_system_file(contents_offset):
    title = encode(TITLE, 'title') + b'\0'
    records = [(1, title), (3, struct.pack('<I', contents_offset)),
               (6, main_window_record()), (11, struct.pack('<H', SHIFTJIS_CHARSET))]
    out = struct.pack('<HHHIH', 0x036C, 33, 1, 0, 4)
    for kind, data in records:
        out += struct.pack('<HH', kind, len(data)) + data
    return out


def context_name(number):
    return f'IDH_{number}'


def keyword_index(topics):
    """Each keyword of the index with the topics it leads to, in topic order:
    every title, and the words of every @keywords line."""
    index = {}
    for topic in topics:
        for word in [topic.title] + topic.keywords:
            if topic not in index.setdefault(word, []):
                index[word].append(topic)
    return index


def keyword_order(word):
    # WinHelp looks keywords up without regard to the case of ASCII letters.
    return encode(word, 'keyword').upper()


def build_keyword_files(topics, by_number):
    """|KWBTREE (keyword, count of topics, where its topics begin in |KWDATA)
    and |KWDATA (the topic offsets of every keyword, one after another)."""
    entries, data = [], bytearray()
    index = keyword_index(topics)
    for word in sorted(index, key=keyword_order):
        key = encode(word, 'keyword')
        entries.append((key + b'\0' + struct.pack('<hI', len(index[word]), len(data)), key))
        for topic in index[word]:
            data += struct.pack('<I', by_number[topic.number])
    tree = btree(entries, 0x0800, 'z24', 0x0002, lambda key: key + b'\0')
    return tree, bytes(data)


def build_hlp(topics, contents):
    topic_file, offsets = build_topic_file(topics)
    by_number = {topic.number: offset for topic, offset in zip(topics, offsets)}

    hashes = {}
    for topic in topics:
        value = context_hash(context_name(topic.number))
        if value in hashes:
            raise HelpError(f'context names {context_name(topic.number)} and '
                            f'{context_name(hashes[value])} have the same hash')
        hashes[value] = topic.number
    context = btree([(struct.pack('<iI', value, by_number[hashes[value]]), value)
                     for value in sorted(hashes)],
                    0x0800, 'L4', 0x0002, lambda key: struct.pack('<i', key))
    mapping = struct.pack('<H', len(topics)) + b''.join(
        struct.pack('<II', number, by_number[number]) for number in sorted(by_number))

    keywords, keyword_data = build_keyword_files(topics, by_number)
    files = {
        '|CONTEXT': context,
        '|CTXOMAP': mapping,
        '|FONT': build_font_file(),
        '|KWBTREE': keywords,
        '|KWDATA': keyword_data,
        '|SYSTEM': build_system_file(by_number[contents]),
        '|TOPIC': topic_file,
    }
    body = bytearray()
    places = {}
    for name in sorted(files):
        places[name] = 16 + len(body)
        body += file_header(files[name])
    directory = btree([(name.encode('ascii') + b'\0' + struct.pack('<I', places[name]),
                        name.encode('ascii')) for name in sorted(files)],
                      0x0400, 'z4', 0x0402, lambda key: key + b'\0')
    directory_start = 16 + len(body)
    body += file_header(directory)
    return struct.pack('<IiiI', 0x00035F3F, directory_start, -1, 16 + len(body)) + body


# ---------------------------------------------------------------------------
# HTML Help project for chmcmd

def page_name(topic):
    return f'topic{topic.number}.htm'


CONTENTS_FILE = 'VELAROLL.hhc'
INDEX_FILE = 'VELAROLL.hhk'
WINDOW_TYPE = 'main'
SITEMAP_HEAD = ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<html>\n<head>\n'
                '<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">\n'
                '</head>\n<body>\n')


def contents_tree(topics, contents):
    """The contents tree as (topic, [child topics]) entries: the contents
    page and the other topics of its file, then each other source file as a
    book of its first topic holding the rest."""
    files = {}
    for topic in topics:
        files.setdefault(topic.source, []).append(topic)
    page = next(topic for topic in topics if topic.number == contents)
    tree = [(page, [])] + [(topic, []) for topic in files[page.source] if topic is not page]
    for source, members in files.items():
        if source != page.source:
            tree.append((members[0], members[1:]))
    return tree


def sitemap_entry(name, local, indent):
    return (f'{indent}<li><object type="text/sitemap">'
            f'<param name="Name" value="{html.escape(name)}">'
            f'<param name="Local" value="{local}"></object>\n')


def build_contents_file(tree):
    text = SITEMAP_HEAD + '<ul>\n'
    for topic, children in tree:
        text += sitemap_entry(topic.title, page_name(topic), '  ')
        if children:
            text += '  <ul>\n' + ''.join(sitemap_entry(child.title, page_name(child), '    ')
                                         for child in children) + '  </ul>\n'
    return text + '</ul>\n</body>\n</html>\n'


def build_index_file(topics):
    """One entry a keyword; a keyword of several topics names each of them."""
    text = SITEMAP_HEAD + '<ul>\n'
    index = keyword_index(topics)
    for word in sorted(index, key=keyword_order):
        if len(index[word]) == 1:
            text += sitemap_entry(word, page_name(index[word][0]), '  ')
            continue
        text += (f'  <li><object type="text/sitemap"><param name="Name" value="{html.escape(word)}">'
                 + ''.join(f'<param name="Name" value="{html.escape(topic.title)}">'
                           f'<param name="Local" value="{page_name(topic)}">'
                           for topic in index[word]) + '</object>\n')
    return text + '</ul>\n</body>\n</html>\n'


def page_body(topic):
    def shown(segments):
        return ''.join(html.escape(text) if target is None else
                       f'<a href="topic{target}.htm">{html.escape(text)}</a>'
                       for text, target in segments)
    return ''.join(f'<h2>{shown(segments)}</h2>\n' if heading else f'<p>{shown(segments)}</p>\n'
                   for heading, segments, _ in topic.paragraphs)


def build_chm_project(topics, contents, directory):
    os.makedirs(directory, exist_ok=True)
    written = []

    def write(name, text):
        with open(os.path.join(directory, name), 'wb') as out:
            out.write(encode(text, name).replace(b'\n', b'\r\n'))
        written.append(name)

    ordered = sorted(topics, key=lambda topic: topic.number != contents)
    for topic in ordered:
        write(page_name(topic),
              '<html>\n<head>\n'
              '<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">\n'
              f'<title>{html.escape(topic.title)}</title>\n</head>\n'
              f'<body>\n{page_body(topic)}</body>\n</html>\n')
    # A text popup shows its lines as they stand; a blank line parts paragraphs.
    write(POPUP_FILE, ''.join(
        f'.topic {topic.number}\n'
        + '\n\n'.join(plain(segments) for _, segments, _ in topic.paragraphs) + '\n\n'
        for topic in ordered))
    write(CONTENTS_FILE, build_contents_file(contents_tree(topics, contents)))
    write(INDEX_FILE, build_index_file(topics))
    # chmcmd stores the contents and index files it is told of on its own;
    # listed among the files too, each would be stored twice.
    written.remove(CONTENTS_FILE)
    written.remove(INDEX_FILE)

    contents_page = page_name(next(t for t in topics if t.number == contents))
    # The window type names the contents tree and the index, which a viewer
    # then shows beside the page; the options name them for viewers that
    # read them there.
    project = ['[OPTIONS]', 'Compatibility=1.1 or later', f'Compiled file={CHM_NAME}',
               f'Contents file={CONTENTS_FILE}', f'Index file={INDEX_FILE}',
               f'Default topic={contents_page}', f'Default Window={WINDOW_TYPE}',
               'Language=0x411 Japanese', f'Title={TITLE}', '',
               '[WINDOWS]',
               f'{WINDOW_TYPE}="{TITLE}","{CONTENTS_FILE}","{INDEX_FILE}","{contents_page}",'
               f'"{contents_page}",,,,,0x2520,,0x3006,,,,,,,,0',
               '', '[FILES]'] + written + ['', '[ALIAS]']
    project += [f'{context_name(t.number)}={page_name(t)}' for t in ordered]
    project += ['', '[MAP]'] + [f'#define {context_name(t.number)} {t.number}' for t in ordered]
    project += ['', '[TEXT POPUPS]', POPUP_FILE, '']
    with open(os.path.join(directory, 'VELAROLL.HHP'), 'wb') as out:
        out.write(encode('\n'.join(project), 'project').replace(b'\n', b'\r\n'))


def main(argv):
    parser = argparse.ArgumentParser(description='Build the help files from their source.')
    parser.add_argument('--tables', required=True)
    parser.add_argument('--hlp', required=True)
    parser.add_argument('--chm-project', required=True)
    parser.add_argument('sources', nargs='+')
    args = parser.parse_args(argv)
    try:
        topics = [topic for path in args.sources for topic in read_source(path)]
        tables, contents = read_tables(args.tables)
        check_topics(topics, tables, contents)
        # The contents page comes first: a viewer that knows no contents
        # record opens the first topic.
        topics.sort(key=lambda topic: topic.number != contents)
        data = build_hlp(topics, contents)
        build_chm_project(topics, contents, args.chm_project)
    except HelpError as error:
        print(f'make_help.py: {error}', file=sys.stderr)
        return 1
    with open(args.hlp, 'wb') as out:
        out.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
