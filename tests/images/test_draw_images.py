#!/usr/bin/env python3
"""Checks the cursors, bitmaps and icons drawn by tools/draw_images.py.

Runs the script into a temporary folder, decodes its output independently
and compares every pixel and hot spot with the element geometry below.
Also feeds the script malformed descriptions, which must make it fail.

Usage: test_draw_images.py    (exit status 0 only if every check passes)
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     os.pardir, os.pardir))
SCRIPT = os.path.join(ROOT, 'tools', 'draw_images.py')
IMAGES_DIR = os.path.join(ROOT, 'res', 'images')
HOST_IMAGES_DIR = os.path.join(ROOT, 'host', 'images')

TRANSPARENT, BLACK, WHITE = 'transparent', 'black', 'white'


def arrowhead(direction, box):
    """Black pixels of an arrowhead whose box (outline included) is given.

    The triangle is 7 pixels deep, its rows 2, 4, ... 14 pixels long and
    centred across the box; the tip points in direction.
    """
    x0, x1, y0, y1 = box
    sideways = direction in ('left', 'right')
    if sideways:
        # Drawn as pointing up or down with the axes swapped, then swapped back.
        x0, x1, y0, y1 = y0, y1, x0, x1
    assert (x1 - x0 + 1, y1 - y0 + 1) == (16, 9)
    centre = x0 + 8
    pixels = set()
    for depth in range(7):
        half = depth + 1
        y = y0 + 1 + depth if direction in ('up', 'left') else y1 - 1 - depth
        pixels |= {(x, y) for x in range(centre - half, centre + half)}
    return {(y, x) for x, y in pixels} if sideways else pixels


def dot(box, outline=1):
    """Black pixels of a dot: 4 x 4 with the corners cut."""
    x0, x1, y0, y1 = box
    assert (x1 - x0 + 1, y1 - y0 + 1) == (4 + 2 * outline,) * 2
    left, top = x0 + outline, y0 + outline
    return {(left + x, top + y) for x in range(4) for y in range(4)
            if (x in (0, 3)) + (y in (0, 3)) < 2}


# name: hot spot, [(kind, box as x0, x1, y0, y1)]
CURSORS = {
    'IDC_VERT': ((16, 15), [('up', (8, 23, 3, 11)), ('dot', (13, 18, 13, 18)),
                            ('down', (8, 23, 20, 28))]),
    'IDC_NORTH': ((15, 20), [('up', (7, 22, 8, 16)), ('dot', (12, 17, 18, 23))]),
    'IDC_SOUTH': ((16, 8), [('dot', (13, 18, 6, 11)), ('down', (8, 23, 13, 21))]),
    'IDC_HORZ': ((16, 15), [('left', (3, 11, 8, 23)), ('dot', (13, 18, 13, 18)),
                            ('right', (20, 28, 8, 23))]),
    'IDC_WEST': ((21, 14), [('left', (8, 16, 7, 22)), ('dot', (18, 23, 12, 17))]),
    'IDC_EAST': ((10, 14), [('dot', (7, 12, 12, 17)), ('right', (14, 22, 7, 22))]),
}

def vga_palette():
    """The 16-colour palette in Windows' order, from its rule: the dark
    colours from the three colour bits at 0x80, gray and silver, then the
    bright colours at 0xFF."""
    dark = [tuple(0x80 if i & bit else 0 for bit in (1, 2, 4)) for i in range(7)]
    bright = [tuple(0xFF if i & bit else 0 for bit in (1, 2, 4)) for i in range(1, 8)]
    return dark + [(0x80, 0x80, 0x80), (0xC0, 0xC0, 0xC0)] + bright


VGA_PALETTE = vga_palette()


def vertical_picture():
    """Gray pixels of the vertical picture."""
    gray = set()
    for depth in range(7):
        half = depth + 1
        xs = range(14 - half, 14 + half)
        gray |= {(x, 3 + depth) for x in xs}
        gray |= {(x, 24 - depth) for x in xs}
    return gray | dot((12, 15, 12, 15), outline=0)


PICTURES = {
    'IDG_VERT': vertical_picture(),
    'IDG_HORZ': {(y, x) for x, y in vertical_picture()},
}


def neighbours(x, y):
    return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]


def components(pixels):
    """8-connected components of a pixel set."""
    left = set(pixels)
    found = []
    while left:
        stack = [left.pop()]
        part = set(stack)
        while stack:
            x, y = stack.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    p = (x + dx, y + dy)
                    if p in left:
                        left.remove(p)
                        part.add(p)
                        stack.append(p)
        found.append(part)
    return found


def bounding_box(pixels):
    xs = [x for x, _ in pixels]
    ys = [y for _, y in pixels]
    return min(xs), max(xs), min(ys), max(ys)


def decode_cursor(data):
    """Return (hot spot, {(x, y): colour}) of a one-image monochrome .cur."""
    reserved, kind, count = struct.unpack_from('<HHH', data, 0)
    assert (reserved, kind, count) == (0, 2, 1), (reserved, kind, count)
    width, height, _, _, hx, hy, size, offset = struct.unpack_from(
        '<BBBBHHII', data, 6)
    assert (width, height) == (32, 32)
    assert offset == 22 and offset + size == len(data)
    (header_size, bi_width, bi_height, planes, bits, compression,
     *_) = struct.unpack_from('<IiiHHIIiiII', data, offset)
    assert (header_size, bi_width, bi_height) == (40, 32, 64)
    assert (planes, bits, compression) == (1, 1, 0)
    palette = data[offset + 40:offset + 48]
    assert palette == bytes([0, 0, 0, 0, 255, 255, 255, 0]), palette
    masks = data[offset + 48:]
    assert len(masks) == 2 * 32 * 4
    xor_mask, and_mask = masks[:128], masks[128:]

    def bit(mask, x, y):
        row = 31 - y
        return (mask[row * 4 + x // 8] >> (7 - x % 8)) & 1

    pixels = {}
    for y in range(32):
        for x in range(32):
            pair = (bit(and_mask, x, y), bit(xor_mask, x, y))
            assert pair != (1, 1), f'inverting pixel at {(x, y)}'
            pixels[(x, y)] = {(1, 0): TRANSPARENT, (0, 0): BLACK,
                              (0, 1): WHITE}[pair]
    return (hx, hy), pixels


def decode_bitmap(data):
    """Return (palette, {(x, y): index}) of a 28 x 28 4-bit BMP."""
    magic, file_size, _, _, offset = struct.unpack_from('<2sIHHI', data, 0)
    assert magic == b'BM' and file_size == len(data)
    (header_size, width, height, planes, bits, compression, image_size,
     _, _, used, _) = struct.unpack_from('<IiiHHIIiiII', data, 14)
    assert (header_size, width, height) == (40, 28, 28)
    assert (planes, bits, compression) == (1, 4, 0)
    assert used in (0, 16)
    assert offset == 14 + 40 + 64
    palette = [tuple(data[54 + 4 * i:54 + 4 * i + 3][::-1]) for i in range(16)]
    stride = 16
    assert image_size in (0, stride * 28) and len(data) == offset + stride * 28
    pixels = {}
    for y in range(28):
        row = data[offset + (27 - y) * stride:offset + (28 - y) * stride]
        for x in range(28):
            byte = row[x // 2]
            pixels[(x, y)] = byte >> 4 if x % 2 == 0 else byte & 0x0F
    return palette, pixels


def decode_icon(data):
    """Return [(width, palette, {(x, y): colour index or TRANSPARENT})] of
    a 4-bit .ico, one item per image in file order."""
    reserved, kind, count = struct.unpack_from('<HHH', data, 0)
    assert (reserved, kind) == (0, 1), (reserved, kind)
    images = []
    end = 6 + 16 * count
    for number in range(count):
        width, height, colours, _, planes, bits, size, offset = struct.unpack_from(
            '<BBBBHHII', data, 6 + 16 * number)
        assert width == height and (colours, planes, bits) == (16, 1, 4)
        assert offset == end, (offset, end)
        end = offset + size
        (header_size, bi_width, bi_height, bi_planes, bi_bits, compression,
         *_) = struct.unpack_from('<IiiHHIIiiII', data, offset)
        assert (header_size, bi_width, bi_height) == (40, width, 2 * width)
        assert (bi_planes, bi_bits, compression) == (1, 4, 0)
        palette = [tuple(data[offset + 40 + 4 * i:offset + 43 + 4 * i][::-1])
                   for i in range(16)]
        pixel_stride = (width * 4 + 31) // 32 * 4
        mask_stride = (width + 31) // 32 * 4
        colour_start = offset + 40 + 64
        mask_start = colour_start + pixel_stride * width
        assert mask_start + mask_stride * width == end
        pixels = {}
        for y in range(width):
            row = width - 1 - y
            for x in range(width):
                byte = data[colour_start + row * pixel_stride + x // 2]
                index = byte >> 4 if x % 2 == 0 else byte & 0x0F
                masked = (data[mask_start + row * mask_stride + x // 8]
                          >> (7 - x % 8)) & 1
                if masked:
                    assert index == 0, (x, y)
                pixels[(x, y)] = TRANSPARENT if masked else index
        images.append((width, palette, pixels))
    assert end == len(data)
    return images


def run_script(out_dir, script=SCRIPT, images_dir=None):
    extra = [images_dir] if images_dir else []
    return subprocess.run([sys.executable, script, out_dir] + extra,
                          capture_output=True, text=True)


class DrawnImages(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.out = os.path.join(cls.tmp, 'out')
        result = run_script(cls.out)
        if result.returncode != 0:
            raise AssertionError(f'draw_images.py failed: {result.stderr}')

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def read(self, name):
        with open(os.path.join(self.out, name), 'rb') as f:
            return f.read()

    def test_output_files(self):
        expected = sorted([n + '.cur' for n in CURSORS] +
                          [n + '.bmp' for n in PICTURES])
        self.assertEqual(sorted(os.listdir(self.out)), expected)

    def test_cursor_pixels(self):
        for name, (_, elements) in CURSORS.items():
            with self.subTest(name=name):
                _, pixels = decode_cursor(self.read(name + '.cur'))
                black = set()
                for kind, box in elements:
                    black |= dot(box) if kind == 'dot' else arrowhead(kind, box)
                white = {n for p in black for n in neighbours(*p)} - black
                for p, colour in pixels.items():
                    want = (BLACK if p in black else
                            WHITE if p in white else TRANSPARENT)
                    self.assertEqual(colour, want, f'pixel {p}')

    def test_cursor_boxes(self):
        for name, (_, elements) in CURSORS.items():
            with self.subTest(name=name):
                _, pixels = decode_cursor(self.read(name + '.cur'))
                drawn = {p for p, c in pixels.items() if c != TRANSPARENT}
                boxes = sorted(bounding_box(c) for c in components(drawn))
                self.assertEqual(boxes, sorted(box for _, box in elements))

    def test_cursor_hot_spots(self):
        for name, (hotspot, elements) in CURSORS.items():
            with self.subTest(name=name):
                found, pixels = decode_cursor(self.read(name + '.cur'))
                self.assertEqual(found, hotspot)
                self.assertEqual(pixels[hotspot], BLACK)
                (box,) = [b for kind, b in elements if kind == 'dot']
                self.assertIn(hotspot, dot(box))

    def test_picture_pixels(self):
        for name, gray in PICTURES.items():
            with self.subTest(name=name):
                palette, pixels = decode_bitmap(self.read(name + '.bmp'))
                self.assertEqual(palette, VGA_PALETTE)
                for p, index in pixels.items():
                    self.assertEqual(index, 7 if p in gray else 15, f'pixel {p}')

    def test_picture_dots_on_the_origin(self):
        # The marker's centre pixel (16, 16) lies on the origin; the picture
        # is drawn at (2, 2), so its dot must cover picture pixel (14, 14).
        for name in PICTURES:
            with self.subTest(name=name):
                _, pixels = decode_bitmap(self.read(name + '.bmp'))
                self.assertEqual(pixels[(14, 14)], 7)
                self.assertIn((14, 14), dot((12, 15, 12, 15), outline=0))


class HostIcon(unittest.TestCase):
    """The host's notification icons, running and paused: each of their
    16 x 16 and 32 x 32 images, each pixel as its description draws it."""

    COLOURS = {'.': TRANSPARENT, '#': 0, 'o': 15, 'b': 12}
    NAMES = ('VELAHOST', 'VELAPAUS')

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        out = os.path.join(cls.tmp, 'out')
        result = run_script(out, images_dir=HOST_IMAGES_DIR)
        if result.returncode != 0:
            raise AssertionError(f'draw_images.py failed: {result.stderr}')
        cls.files = sorted(os.listdir(out))
        cls.images, cls.rows = {}, {}
        for name in cls.NAMES:
            with open(os.path.join(out, name + '.ico'), 'rb') as f:
                cls.images[name] = decode_icon(f.read())
            with open(os.path.join(HOST_IMAGES_DIR, name + '.txt')) as f:
                lines = f.read().split('\n')
            cls.rows[name] = {16: lines[1:17], 32: lines[18:50]}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_two_icons_of_two_sizes(self):
        self.assertEqual(self.files, ['VELAHOST.ico', 'VELAPAUS.ico'])
        for name in self.NAMES:
            self.assertEqual([width for width, _, _ in self.images[name]], [16, 32], name)

    def test_pixels_as_described(self):
        for name in self.NAMES:
            for width, palette, pixels in self.images[name]:
                with self.subTest(name=name, width=width):
                    self.assertEqual(palette, VGA_PALETTE)
                    self.assertEqual(palette[12], (0, 0, 0xFF))
                    for (x, y), colour in pixels.items():
                        want = self.COLOURS[self.rows[name][width][y][x]]
                        self.assertEqual(colour, want, f'pixel {(x, y)}')

    def test_paused_icon_differs_inside_the_same_outline(self):
        for width in (16, 32):
            running = {p: c for p, c in self.images['VELAHOST'][width // 16 - 1][2].items()}
            paused = {p: c for p, c in self.images['VELAPAUS'][width // 16 - 1][2].items()}
            with self.subTest(width=width):
                self.assertEqual({p for p, c in running.items() if c == TRANSPARENT},
                                 {p for p, c in paused.items() if c == TRANSPARENT})
                self.assertNotIn(12, paused.values(), 'no blue wheel while paused')
                self.assertNotEqual(running, paused)

    def test_corners_transparent_and_body_outlined(self):
        for name in self.NAMES:
            for width, _, pixels in self.images[name]:
                with self.subTest(name=name, width=width):
                    for corner in ((0, 0), (width - 1, 0), (0, width - 1),
                                   (width - 1, width - 1)):
                        self.assertEqual(pixels[corner], TRANSPARENT)
                    drawn = {p for p, c in pixels.items() if c != TRANSPARENT}
                    # Every drawn pixel next to a transparent one is black.
                    for p in drawn:
                        if any(n not in drawn for n in neighbours(*p)):
                            self.assertEqual(pixels[p], 0, f'edge pixel {p}')


class MalformedDescriptions(unittest.TestCase):

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        os.mkdir(os.path.join(self.tmp, 'tools'))
        shutil.copy(SCRIPT, os.path.join(self.tmp, 'tools'))
        shutil.copytree(IMAGES_DIR, os.path.join(self.tmp, 'res', 'images'))
        self.script = os.path.join(self.tmp, 'tools', 'draw_images.py')
        self.out = os.path.join(self.tmp, 'out')

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def description(self, name):
        return os.path.join(self.tmp, 'res', 'images', name + '.txt')

    def edit(self, name, change):
        with open(self.description(name)) as f:
            lines = f.read().split('\n')
        with open(self.description(name), 'w') as f:
            f.write('\n'.join(change(lines)))

    def assert_fails(self, message_part):
        result = run_script(self.out, self.script)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(message_part, result.stderr)
        self.assertFalse(os.path.exists(self.out))

    def test_copy_is_accepted(self):
        self.assertEqual(run_script(self.out, self.script).returncode, 0)

    def test_missing_row(self):
        self.edit('IDC_VERT', lambda lines: lines[:5] + lines[6:])
        self.assert_fails('31 pixel rows, expected 32')

    def test_long_row(self):
        self.edit('IDG_HORZ', lambda lines: lines[:3] + [lines[3] + '.'] + lines[4:])
        self.assert_fails('IDG_HORZ.txt:4: 29 pixels, expected 28')

    def test_unknown_character(self):
        self.edit('IDC_EAST', lambda lines: lines[:2] + ['x' + lines[2][1:]] + lines[3:])
        self.assert_fails("IDC_EAST.txt:3: unknown character 'x'")

    def test_bitmap_character_in_cursor(self):
        self.edit('IDC_WEST', lambda lines: lines[:2] + ['g' + lines[2][1:]] + lines[3:])
        self.assert_fails("unknown character 'g'")

    def test_wrong_declared_size(self):
        self.edit('IDG_VERT', lambda lines: ['bitmap 32x32'] + lines[1:])
        self.assert_fails('size 32x32, expected 28x28')

    def test_hot_spot_outside(self):
        self.edit('IDC_NORTH', lambda lines: ['cursor 32x32 hotspot 32,0'] + lines[1:])
        self.assert_fails('outside the cursor')

    def test_unknown_header(self):
        self.edit('IDC_SOUTH', lambda lines: ['icon 32x32'] + lines[1:])
        self.assert_fails('unknown header')

    def copy_icon(self):
        shutil.copy(os.path.join(HOST_IMAGES_DIR, 'VELAHOST.txt'),
                    self.description('VELAHOST'))

    def test_icon_without_the_empty_line(self):
        self.copy_icon()
        self.edit('VELAHOST', lambda lines: lines[:17] + lines[18:])
        self.assert_fails('VELAHOST.txt:18: expected the empty line')

    def test_icon_large_image_short(self):
        self.copy_icon()
        self.edit('VELAHOST', lambda lines: lines[:20] + lines[21:])
        self.assert_fails('31 pixel rows, expected 32')

    def test_icon_small_row_long(self):
        self.copy_icon()
        self.edit('VELAHOST', lambda lines: lines[:5] + [lines[5] + '.'] + lines[6:])
        self.assert_fails('VELAHOST.txt:6: 17 pixels, expected 16')

    def test_icon_unknown_character(self):
        self.copy_icon()
        self.edit('VELAHOST', lambda lines: lines[:30] + ['g' + lines[30][1:]] + lines[31:])
        self.assert_fails("VELAHOST.txt:31: unknown character 'g'")


class CountingResult(unittest.TextTestResult):
    passed = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1


def main():
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    result = unittest.TextTestRunner(stream=sys.stdout, resultclass=CountingResult,
                                     verbosity=2).run(suite)
    failed = suite.countTestCases() - result.passed
    print(f'{result.passed} passed, {failed} failed')
    return 0 if failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
