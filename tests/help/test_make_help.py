#!/usr/bin/env python3
"""Checks the help files written by tools/make_help.py.

Reads the WinHelp file back with a reader of its own (internal directory,
B+ trees, |SYSTEM, |CTXOMAP, |CONTEXT, |KWBTREE and |KWDATA, the LZ77-coded
topic blocks and the topic links and jumps in them), for the project's own
help source and for a made-up source with many long topics; reads the HTML
Help project's contents tree and index. Also feeds the script faulty
sources and help lists, which must stop it with a message naming the fault.

Usage: test_make_help.py    (exit status 0 only if every check passes)
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     os.pardir, os.pardir))
SCRIPT = os.path.join(ROOT, 'tools', 'make_help.py')
LISTS = os.path.join(ROOT, 'res', 'resource_ids.h')
SOURCES = [os.path.join(ROOT, 'help', name)
           for name in ('contents.txt', 'settings_dialog.txt', 'key_settings_dialog.txt',
                        'settings_window.txt')]

SETTINGS_NUMBERS = [1000, 1001, 1002, 1003, 1004, 1005, 1007, 1008, 1009, 1010, 1011, 1012,
                    1013, 1014, 1100, 1200]
KEY_SETTINGS_NUMBERS = list(range(1400, 1413)) + [1500 + 10 * row + column
                                                 for row in range(12) for column in range(4)]
SETTINGS_WINDOW_NUMBERS = [1700, 1701, 1702, 1703, 1704, 1710, 1711, 1712, 1713, 1714, 1720, 1721,
                           1722, 1723, 1724, 1725, 1730, 1731, 1732, 1733]
# The topics of the program's use and the two dialogs' own pages.
USE_NUMBERS = list(range(2000, 2008))


# ---------------------------------------------------------------------------
# A reader of WinHelp files

def u16(data, at):
    return struct.unpack_from('<H', data, at)[0]


def u32(data, at):
    return struct.unpack_from('<I', data, at)[0]


def read_btree(data, leaf_entry):
    """(header fields, entries in leaf order) of the B+ tree in data.

    leaf_entry(page, at) returns (entry, next at). The leaves are reached by
    following the first child of each index page from the root, then the
    chain of next pages.
    """
    magic, flags, page_size = struct.unpack_from('<HHH', data, 0)
    assert magic == 0x293B, hex(magic)
    structure = data[6:22].rstrip(b'\0').decode('ascii')
    root, must_be_neg_one, pages, levels, total = struct.unpack_from('<HhHHI', data, 26)
    assert must_be_neg_one == -1
    start = 38
    page = root
    for _ in range(levels - 1):
        page = u16(data, start + page * page_size + 4)
    entries = []
    leaves = 0
    while page != 0xFFFF:
        at = start + page * page_size
        count = u16(data, at + 2)
        position = at + 8
        for _ in range(count):
            entry, position = leaf_entry(data, position)
            entries.append(entry)
        leaves += 1
        page = u16(data, at + 6)
    assert len(entries) == total
    return {'flags': flags, 'page_size': page_size, 'structure': structure,
            'levels': levels, 'pages': pages, 'leaves': leaves}, entries


def btree_search(data, key, index_entry, leaf_entry):
    """Looks key up the way a viewer does: down the index pages, then one leaf."""
    page_size = u16(data, 4)
    root, levels = u16(data, 26), u16(data, 32)
    start = 38
    page = root
    for _ in range(levels - 1):
        at = start + page * page_size
        count = u16(data, at + 2)
        child = u16(data, at + 4)
        position = at + 6
        for _ in range(count):
            entry_key, entry_page, position = index_entry(data, position)
            if entry_key > key:
                break
            child = entry_page
        page = child
    at = start + page * page_size
    position = at + 8
    for _ in range(u16(data, at + 2)):
        (entry_key, value), position = leaf_entry(data, position)
        if entry_key == key:
            return value
    return None


def directory_leaf(data, at):
    end = data.index(b'\0', at)
    return (data[at:end].decode('ascii'), u32(data, end + 1)), end + 5


def keyword_leaf(data, at):
    end = data.index(b'\0', at)
    count, offset = struct.unpack_from('<hI', data, end + 1)
    return (data[at:end].decode('cp932'), count, offset), end + 7


def context_leaf(data, at):
    return struct.unpack_from('<iI', data, at), at + 8


def context_index(data, at):
    key, page = struct.unpack_from('<iH', data, at)
    return key, page, at + 6


def lz77(data):
    out = bytearray()
    at = 0
    while at < len(data):
        flags = data[at]
        at += 1
        for bit in range(8):
            if at >= len(data):
                break
            if flags & (1 << bit):
                code = u16(data, at)
                at += 2
                for _ in range(3 + (code >> 12)):
                    out.append(out[-(code & 0xFFF) - 1])
            else:
                out.append(data[at])
                at += 1
    return bytes(out)


def unsigned_short(data, at):
    if data[at] & 1:
        return u16(data, at) // 2, at + 2
    return data[at] // 2, at + 1


def signed_long(data, at):
    if data[at] & 1:
        return u32(data, at) // 2 - 0x40000000, at + 4
    return u16(data, at) // 2 - 0x4000, at + 2


class HelpFile:
    def __init__(self, data):
        magic, directory, free, size = struct.unpack_from('<IiiI', data, 0)
        assert magic == 0x00035F3F and free == -1 and size == len(data)
        self.directory_header, entries = read_btree(self.internal(data, directory), directory_leaf)
        self.files = {name: self.internal(data, offset) for name, offset in entries}
        self.read_system()
        self.read_topics()
        count = u16(self.files['|CTXOMAP'], 0)
        self.map = dict(struct.unpack_from('<II', self.files['|CTXOMAP'], 2 + 8 * i)
                        for i in range(count))
        self.context_header, self.context = read_btree(self.files['|CONTEXT'], context_leaf)
        _, entries = read_btree(self.files['|KWBTREE'], keyword_leaf)
        data = self.files['|KWDATA']
        self.keywords = {word: [u32(data, offset + 4 * i) for i in range(count)]
                         for word, count, offset in entries}

    @staticmethod
    def internal(data, offset):
        reserved, used, flags = struct.unpack_from('<IIB', data, offset)
        assert reserved >= used + 9 and flags == 4
        return data[offset + 9:offset + 9 + used]

    def read_system(self):
        system = self.files['|SYSTEM']
        magic, minor, major, _, self.flags = struct.unpack_from('<HHHIH', system, 0)
        assert (magic, major) == (0x036C, 1) and minor > 16
        self.records = {}
        at = 12
        while at < len(system):
            kind, size = struct.unpack_from('<HH', system, at)
            self.records[kind] = system[at + 4:at + 4 + size]
            at += 4 + size

    def read_topics(self):
        topic = self.files['|TOPIC']
        assert self.flags == 4  # LZ77-coded 4 KiB blocks, each expanding into 16 KiB
        self.blocks = [topic[at:at + 4096] for at in range(0, len(topic), 4096)]
        contents = [lz77(block[12:]) for block in self.blocks]
        stream = b''.join(contents)
        starts = [sum(len(c) for c in contents[:i]) for i in range(len(contents))]

        def locate(position):
            block, offset = (position - 12) >> 14, (position - 12) & 0x3FFF
            return block, starts[block] + offset

        self.topics = []  # (topic offset, title, [paragraph texts])
        self.jumps = {}   # topic offset: [(hotspot text, context hash)]
        self.spanning_links = 0
        position, counted, last_block = 12, 0, None
        while position != 0xFFFFFFFF:
            block, at = locate(position)
            if block != last_block:
                counted, last_block = 0, block
            size, data_len2, _, following, data_len1, kind = struct.unpack_from(
                '<IIIIIB', stream, at)
            if block + 1 < len(starts) and at + size > starts[block + 1]:
                self.spanning_links += 1
            data1 = stream[at + 21:at + data_len1]
            data2 = stream[at + data_len1:at + size]
            assert len(data2) == data_len2
            if kind == 0x02:
                title = data2.rstrip(b'\0').decode('cp932')
                self.topics.append((block * 0x8000 + counted, title, []))
            else:
                assert kind == 0x20
                _, at1 = signed_long(data1, 0)
                length, at1 = unsigned_short(data1, at1)
                counted += length
                strings = data2.split(b'\0')
                self.topics[-1][2].append(b''.join(strings).decode('cp932'))
                # Each jump: its command with the topic's hash, the hotspot's
                # text between it and the end-of-hotspot command.
                hashes = [struct.unpack('<i', h)[0] for h in re.findall(rb'\xe3(.{4})\x89', data1,
                                                                         re.S)]
                texts = [strings[1 + 2 * i + 1].decode('cp932') for i in range(len(hashes))]
                self.jumps.setdefault(self.topics[-1][0], []).extend(zip(texts, hashes))
            position = following
        # The last topic header only closes the chain.
        assert self.topics[-1][1] == '' and not self.topics[-1][2]
        self.topics.pop()

    def topic_at(self, offset):
        return next(topic for topic in self.topics if topic[0] == offset)

    def topic_for_number(self, number):
        return self.topic_at(self.map[number])


# ---------------------------------------------------------------------------

def run_script(lists, sources, folder):
    hlp = os.path.join(folder, 'OUT.HLP')
    result = subprocess.run([sys.executable, SCRIPT, '--tables', lists, '--hlp', hlp,
                             '--chm-project', os.path.join(folder, 'chm')] + sources,
                            capture_output=True, text=True)
    return result, hlp


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)
    return path


def lists_text(settings, key_settings, contents=1, window=()):
    def help_list(name, numbers):
        return f'#define {name}(HELP)' + ''.join(f' \\\n    HELP({n}, {n})' for n in numbers) + '\n'
    return (help_list('SETTINGS_DIALOG_HELP', settings)
            + help_list('KEY_SETTINGS_DIALOG_HELP', key_settings)
            + help_list('SETTINGS_WINDOW_HELP', window)
            + f'#define CONTEXT_CONTENTS {contents}\n')


class ProjectHelpFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        result, hlp = run_script(LISTS, SOURCES, cls.folder)
        assert result.returncode == 0, result.stderr
        with open(hlp, 'rb') as file:
            cls.help = HelpFile(file.read())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_directory_holds_the_internal_files(self):
        self.assertEqual(['|CONTEXT', '|CTXOMAP', '|FONT', '|KWBTREE', '|KWDATA', '|SYSTEM',
                          '|TOPIC'], sorted(self.help.files))
        self.assertEqual('z4', self.help.directory_header['structure'])
        self.assertEqual(0x0400, self.help.directory_header['page_size'])

    def test_system_gives_title_shift_jis_and_contents(self):
        self.assertEqual('ヴェラロール ヘルプ'.encode('cp932') + b'\0', self.help.records[1])
        self.assertEqual(128, u16(self.help.records[11], 0))
        contents = self.help.topic_at(u32(self.help.records[3], 0))
        self.assertEqual('ヴェラロール ヘルプ', contents[1])
        self.assertIs(contents, self.help.topics[0])

    def test_main_window_is_defined_with_the_title_as_caption(self):
        # A viewer started before the file keeps the caption of a window
        # without definition; the main window's definition gives the title.
        window = self.help.records[6]
        self.assertEqual(90, len(window))
        flags = u16(window, 0)
        self.assertEqual(0x0007, flags)  # type, name and caption
        self.assertEqual(b'main', window[2:12].rstrip(b'\0'))
        self.assertEqual(b'main', window[12:21].rstrip(b'\0'))
        self.assertEqual('ヴェラロール ヘルプ', window[21:72].rstrip(b'\0').decode('cp932'))

    def test_links_jump_to_their_topics_by_context_hash(self):
        contents = self.help.topic_for_number(1)
        jumps = self.help.jumps[contents[0]]
        for number, title in ((2000, '通知領域のアイコンとメニュー'), (2001, '一時停止'),
                              (2005, 'アンインストール'), (2006, '設定ダイアログ')):
            self.assertIn((title, context_hash(f'IDH_{number}')), jumps)
            self.assertEqual(title, self.help.topic_for_number(number)[1])
        # The link text stands in the paragraph's text as it is shown.
        self.assertIn('通知領域のアイコンとメニュー', contents[2])
        self.assertNotIn('[[', ''.join(contents[2]))

    def test_keywords_lead_to_their_topics(self):
        samples = {'一時停止': [2001], 'アンインストール': [2005], 'タッチパッド': [2002],
                   '通知領域のアイコンとメニュー': [2000], '上回転': [1401]}
        for word, numbers in samples.items():
            self.assertEqual([self.help.map[n] for n in numbers], self.help.keywords[word], word)
        # Every topic is in the index under its title.
        for offset, title, _ in self.help.topics:
            self.assertIn(offset, self.help.keywords[title], title)
        words = [word.encode('cp932').upper() for word in self.help.keywords]
        self.assertEqual(sorted(words), words, 'keywords in lookup order')

    def test_every_number_of_both_lists_maps_to_its_topic(self):
        self.assertEqual(sorted(SETTINGS_NUMBERS + KEY_SETTINGS_NUMBERS + SETTINGS_WINDOW_NUMBERS
                                + [1] + USE_NUMBERS),
                         sorted(self.help.map))
        for number in self.help.map:
            self.assertTrue(self.help.topic_for_number(number)[2], number)
        self.assertEqual(len(self.help.topics), len(self.help.map))
        titles = [self.help.topic_for_number(n)[1] for n in self.help.map]
        self.assertEqual(len(titles), len(set(titles)))

    def test_topics_say_what_their_controls_do(self):
        samples = {
            1: ('オートスクロール', '[allkey]', '222'),
            1004: ('0から9',),
            1100: ('閉じます',),
            1400: ('すべてのウィンドウ',),
            1533: ('Shiftを押しながらホイールを手前へ回したとき',),
            1612: ('Altを押しながらホイールボタンを押したとき', 'Alt'),
            1700: ('通知領域', 'ダブルクリック', '64ビット'),
            1722: ('ドラッグ', 'クラス名'),
        }
        for number, phrases in samples.items():
            text = ''.join(self.help.topic_for_number(number)[2])
            for phrase in phrases:
                self.assertIn(phrase, text, number)

    def test_context_names_lead_to_the_same_topics(self):
        by_hash = dict(self.help.context)
        for number, offset in self.help.map.items():
            self.assertEqual(offset, by_hash[context_hash(f'IDH_{number}')], number)

    def test_compiled_help_project_maps_every_number(self):
        with open(os.path.join(self.folder, 'chm', 'VELAROLL.HHP'), 'rb') as file:
            project = file.read().decode('cp932')
        for number in SETTINGS_NUMBERS + KEY_SETTINGS_NUMBERS + SETTINGS_WINDOW_NUMBERS + [1]:
            self.assertIn(f'#define IDH_{number} {number}\r\n', project)
            self.assertIn(f'IDH_{number}=topic{number}.htm\r\n', project)
        self.assertIn('[TEXT POPUPS]\r\npopups.txt\r\n', project)
        self.assertIn('Contents file=VELAROLL.hhc\r\n', project)
        self.assertIn('Index file=VELAROLL.hhk\r\n', project)
        self.assertIn('\r\n[WINDOWS]\r\nmain="ヴェラロール ヘルプ","VELAROLL.hhc","VELAROLL.hhk",',
                      project)
        with open(os.path.join(self.folder, 'chm', 'topic1.htm'), 'rb') as file:
            page = file.read().decode('cp932')
        self.assertIn('<a href="topic2001.htm">一時停止</a>', page)
        with open(os.path.join(self.folder, 'chm', 'popups.txt'), 'rb') as file:
            popups = file.read().decode('cp932')
        self.assertIn('.topic 1100\r\n', popups)
        self.assertIn('閉じます', popups.split('.topic 1100\r\n')[1].split('.topic')[0])

    def test_compiled_help_file_holds_every_page_and_the_popups(self):
        project = os.path.join(self.folder, 'chm')
        result = subprocess.run(['chmcmd', '--no-html-scan', 'VELAROLL.HHP'], cwd=project,
                                capture_output=True, text=True)
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)
        with open(os.path.join(project, 'VELAROLL.CHM'), 'rb') as file:
            names = chm_names(file.read())
        self.assertIn('/popups.txt', names)
        self.assertIn('/VELAROLL.hhc', names)
        self.assertIn('/VELAROLL.hhk', names)
        for number in SETTINGS_NUMBERS + KEY_SETTINGS_NUMBERS + SETTINGS_WINDOW_NUMBERS + [1] + USE_NUMBERS:
            self.assertIn(f'/topic{number}.htm', names)


def chm_names(data):
    """The names in a compiled HTML Help file's directory (its PMGL chunks)."""
    assert data[:4] == b'ITSF'
    directory = struct.unpack_from('<Q', data, 0x48)[0]
    assert data[directory:directory + 4] == b'ITSP'
    chunk_size = u32(data, directory + 0x10)
    chunks = u32(data, directory + 0x2C)
    names = []

    def encint(at):
        value = 0
        while True:
            byte = data[at]
            at += 1
            value = (value << 7) | (byte & 0x7F)
            if not byte & 0x80:
                return value, at

    for number in range(chunks):
        chunk = directory + 0x54 + number * chunk_size
        if data[chunk:chunk + 4] != b'PMGL':
            continue
        end = chunk + chunk_size - u32(data, chunk + 4)
        at = chunk + 20
        while at < end:
            length, at = encint(at)
            names.append(data[at:at + length].decode('utf-8'))
            at += length
            for _ in range(3):  # section, offset, length
                _, at = encint(at)
    return names


def context_hash(name):
    """The context name hash as helpdeco's table gives it, for 0-9, A-Z, a-z, '.', '_'."""
    value = 0
    for char in name:
        code = {'.': 0x0C, '_': 0x0D, '0': 0x0A}.get(char)
        if code is None:
            code = ord(char) - 0x30 if char.isdigit() else ord(char.upper()) - 0x41 + 0x11
        value = (value * 43 + code) & 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


class ManyTopics(unittest.TestCase):
    """A source far larger than the project's: several |CONTEXT pages, topics
    and links across topic blocks."""

    COUNT = 700

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        lines = []
        cls.expected = {}
        for number in range(1, cls.COUNT + 1):
            paragraphs = [f'見出し {number}'] + [
                f'{number} 番の段落 {p}: ' + 'ホイール' * (number % 37 * 3 + 1) for p in range(3)]
            if number % 100 == 0:
                paragraphs.append('長い段落' * 900)
            cls.expected[number] = paragraphs
            lines.append(f'@topic {number} 題名 {number}')
            lines.append(f'* {paragraphs[0]}')
            lines.extend(paragraphs[1:])
        source = write(cls.folder, 'many.txt', '\n'.join(lines) + '\n')
        lists = write(cls.folder, 'lists.h', lists_text([5, 600], [700]))
        result, hlp = run_script(lists, [source], cls.folder)
        assert result.returncode == 0, result.stderr
        with open(hlp, 'rb') as file:
            cls.help = HelpFile(file.read())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_every_number_finds_its_own_text(self):
        self.assertEqual(self.COUNT, len(self.help.map))
        for number, paragraphs in self.expected.items():
            offset, title, texts = self.help.topic_for_number(number)
            self.assertEqual(f'題名 {number}', title)
            self.assertEqual(paragraphs, texts, number)

    def test_context_tree_has_index_pages_and_is_searchable(self):
        self.assertGreater(self.help.context_header['levels'], 1)
        self.assertGreater(self.help.context_header['leaves'], 2)
        self.assertEqual(self.COUNT, len(self.help.context))
        keys = [key for key, _ in self.help.context]
        self.assertEqual(sorted(keys), keys)
        context = self.help.files['|CONTEXT']
        for number in (1, 2, 350, 699, 700):
            self.assertEqual(self.help.map[number],
                             btree_search(context, context_hash(f'IDH_{number}'),
                                          context_index, context_leaf), number)

    def test_topics_span_blocks(self):
        self.assertGreater(len(self.help.blocks), 20)
        self.assertGreater(self.help.spanning_links, 10)
        offsets = [topic[0] for topic in self.help.topics]
        self.assertEqual(len(offsets), len(set(offsets)))
        self.assertGreater(len({offset >> 15 for offset in offsets}), 20)


def sitemap(text):
    """The (depth, names, locals) of each entry of a contents or index file."""
    entries, depth = [], 0
    for token in re.findall(r'<ul>|</ul>|<object type="text/sitemap">.*?</object>', text, re.S):
        if token == '<ul>':
            depth += 1
        elif token == '</ul>':
            depth -= 1
        else:
            params = re.findall(r'<param name="(\w+)" value="([^"]*)">', token)
            entries.append((depth, [v for n, v in params if n == 'Name'],
                            [v for n, v in params if n == 'Local']))
    return entries


class ContentsAndIndex(unittest.TestCase):
    """The HTML Help contents tree and index of a made-up source of three
    files: the contents page's, one of one topic, one of three."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        first = write(cls.folder, 'first.txt', '@topic 1 目次\n本文 [[7]] と [[30|三十番]]\n'
                      '@topic 7 七番\n@keywords 共通; 七\n本文\n')
        single = write(cls.folder, 'single.txt', '@topic 20 二十番\n@keywords 共通\n本文\n')
        book = write(cls.folder, 'book.txt', '@topic 30 本の題\n本文\n@topic 31 三十一番\n本文\n'
                     '@topic 32 三十二番\n本文\n')
        lists = write(cls.folder, 'lists.h', lists_text([31], [32]))
        result, hlp = run_script(lists, [first, single, book], cls.folder)
        assert result.returncode == 0, result.stderr

        def read(name):
            with open(os.path.join(cls.folder, 'chm', name), 'rb') as file:
                return file.read().decode('cp932')
        cls.contents, cls.index = sitemap(read('VELAROLL.hhc')), sitemap(read('VELAROLL.hhk'))
        cls.page = read('topic1.htm')

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_contents_tree_follows_the_files(self):
        self.assertEqual([(1, ['目次'], ['topic1.htm']), (1, ['七番'], ['topic7.htm']),
                          (1, ['二十番'], ['topic20.htm']), (1, ['本の題'], ['topic30.htm']),
                          (2, ['三十一番'], ['topic31.htm']), (2, ['三十二番'], ['topic32.htm'])],
                         self.contents)

    def test_index_holds_titles_and_keywords(self):
        by_word = {names[0]: (names[1:], locals) for _, names, locals in self.index}
        self.assertEqual(([], ['topic7.htm']), by_word['七'])
        self.assertEqual(([], ['topic30.htm']), by_word['本の題'])
        # A keyword of several topics names each by its title.
        self.assertEqual((['七番', '二十番'], ['topic7.htm', 'topic20.htm']), by_word['共通'])
        self.assertEqual(8, len(by_word))

    def test_links_show_the_title_or_their_own_text(self):
        self.assertIn('本文 <a href="topic7.htm">七番</a> と <a href="topic30.htm">三十番</a>',
                      self.page)


class Faults(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def expect_failure(self, source, lists, message):
        source_path = write(self.folder, 'source.txt', source)
        lists_path = write(self.folder, 'lists.h', lists)
        result, hlp = run_script(lists_path, [source_path], self.folder)
        self.assertNotEqual(0, result.returncode)
        self.assertIn(message, result.stderr)
        self.assertFalse(os.path.exists(hlp))

    def test_faults_stop_the_build_with_their_message(self):
        good = '@topic 1 目次\n本文\n@topic 1000 クラス名\n本文\n@topic 1400 範囲\n本文\n'
        cases = [
            (good, lists_text([1000, 1004], [1400]),
             'SETTINGS_DIALOG_HELP: context number 1004 of control 1004 has no topic'),
            (good, lists_text([1000], [1400, 1401]),
             'KEY_SETTINGS_DIALOG_HELP: context number 1401 of control 1401 has no topic'),
            (good, lists_text([1000], [1400], window=[1701]),
             'SETTINGS_WINDOW_HELP: context number 1701 of control 1701 has no topic'),
            (good, '#define ID_WHEEL_DOWN 1010\n' + lists_text([1000], [1400]).replace(
                'HELP(1000, 1000)', 'HELP(1000, 1000) HELP(ID_WHEEL_DOWN, ID_WHEEL_DOWN)'),
             'SETTINGS_DIALOG_HELP: context number 1010 of ID_WHEEL_DOWN has no topic'),
            (good, lists_text([1000], [1400]).replace('HELP(1000, 1000)', 'HELP(ID_GONE, 1000)'),
             'SETTINGS_DIALOG_HELP: ID_GONE: ID_GONE is not defined'),
            (good, lists_text([1000], [1400]).replace('HELP(1000, 1000)', 'HELP(1000, 1000u)'),
             "SETTINGS_DIALOG_HELP: 1000: '1000u' is not a whole number"),
            (good, lists_text([1000], [1400]).replace('HELP(1000, 1000)', 'HELP(0, 1000)'),
             'SETTINGS_DIALOG_HELP: 0: control id 0 is not from 1 to 65535'),
            (good, lists_text([1000], [1400, 1400]),
             'KEY_SETTINGS_DIALOG_HELP: 1400: control id 1400 is listed twice'),
            (good, lists_text([1000], [1400]).replace('HELP(1000, 1000)', 'HELP(1000, 1000),'),
             'SETTINGS_DIALOG_HELP is not a list of HELP(control, context) entries'),
            (good, lists_text([1000], [1400]).replace('#define CONTEXT_CONTENTS 1\n', ''),
             'no CONTEXT_CONTENTS'),
            (good, '#error the lists are broken\n' + lists_text([1000], [1400]),
             'the C preprocessor stopped'),
            (good, lists_text([1000], [1400], contents=2),
             'contents page: context number 2 has no topic'),
            (good + '@topic 1000 二つ目\n本文\n', lists_text([1000], [1400]),
             'context number 1000 already has a topic at'),
            (good + '@topic 題名だけ\n本文\n', lists_text([1000], [1400]),
             'source.txt:7: topic has no context number'),
            (good + '@topic\n本文\n', lists_text([1000], [1400]),
             'source.txt:7: topic has no context number'),
            (good + '@topic 0 零\n本文\n', lists_text([1000], [1400]),
             'source.txt:7: context number 0 is not from 1 to 4294967295'),
            (good + '@topic 1001 空\n', lists_text([1000], [1400]),
             'topic 1001 has no text'),
            (good + '@topic 1001 絵\n\U0001F600\n', lists_text([1000], [1400]),
             'has no Shift-JIS form'),
            (good + '@topic 1001 題名\0\n本文\n', lists_text([1000], [1400]),
             'source.txt:7: NUL character'),
            (good + '@topic 1001 題名\n本\0文\n', lists_text([1000], [1400]),
             'source.txt:8: NUL character'),
            ('本文だけ\n' + good, lists_text([1000], [1400]),
             'source.txt:1: text before the first @topic'),
            (good + '@topic 1001 題名\n本文 [[1002]]\n', lists_text([1000], [1400]),
             'source.txt:8: link to topic 1002, which has no topic'),
            (good + '@topic 1001 題名\n本文 [[千二]]\n', lists_text([1000], [1400]),
             'source.txt:8: a link is written [[NUMBER]] or [[NUMBER|TEXT]]'),
            (good + '@topic 1001 題名\n本文 [[1000| ]]\n', lists_text([1000], [1400]),
             'source.txt:8: link to topic 1000 has an empty text'),
            (good + '@topic 1001 題名\n@keywords 語;; 語\n本文\n', lists_text([1000], [1400]),
             'source.txt:8: an empty keyword'),
            ('@keywords 語\n' + good, lists_text([1000], [1400]),
             'source.txt:1: text before the first @topic'),
            (good + '@topic 1001 ' + '長' * 128 + '\n本文\n', lists_text([1000], [1400]),
             'source.txt:7: title longer than 255 bytes, the longest keyword'),
            (good + '@topic 1001 題名\n@keywords 語; ' + 'a' * 256 + '\n本文\n',
             lists_text([1000], [1400]), 'source.txt:8: keyword longer than 255 bytes'),
            (good, lists_text([1000], [1400]).split('#define KEY')[0]
             + '#define CONTEXT_CONTENTS 1\n', 'no help list KEY_SETTINGS_DIALOG_HELP'),
        ]
        for source, lists, message in cases:
            with self.subTest(message=message):
                self.expect_failure(source, lists, message)

    def test_a_source_not_in_utf8_stops_the_build_at_its_line(self):
        source_path = os.path.join(self.folder, 'source.txt')
        with open(source_path, 'wb') as out:
            out.write('@topic 1 目次\n本文\n@topic 1000 クラス名\n'.encode('utf-8')
                      + '本文\n'.encode('cp932'))
        lists_path = write(self.folder, 'lists.h', lists_text([1000], []))
        result, hlp = run_script(lists_path, [source_path], self.folder)
        self.assertNotEqual(0, result.returncode)
        self.assertIn('source.txt:4: not UTF-8 text', result.stderr)
        self.assertNotIn('Traceback', result.stderr)
        self.assertFalse(os.path.exists(hlp))


if __name__ == '__main__':
    unittest.main()
