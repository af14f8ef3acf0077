#!/usr/bin/env python3
"""Draw the cursors, bitmaps and icons from their text descriptions.

Usage: draw_images.py OUTDIR [IMAGES_DIR]

Every IMAGES_DIR/NAME.txt (default res/images) becomes OUTDIR/NAME.cur,
OUTDIR/NAME.bmp or OUTDIR/NAME.ico.  A description is a header line
followed by one line of characters per pixel row, top row first:

    cursor 32x32 hotspot X,Y    '#' black, 'o' white, '.' transparent
    bitmap 28x28                'g' gray, '.' white
    icon 16x16 32x32            '#' black, 'o' white, 'b' blue,
                                '.' transparent

An icon holds two images: the 16 rows of the small one, an empty line,
then the 32 rows of the large one.  Cursors become monochrome .cur files,
bitmaps 4-bit BMP files with the 16-colour VGA palette, icons .ico files
of two 4-bit images with that palette.  Any deviation from this format
stops the script with an error naming the file and line before any output
is written.
"""

import os
import re
import struct
import sys

IMAGES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          os.pardir, 'res', 'images')

CURSOR_SIZE = (32, 32)
BITMAP_SIZE = (28, 28)
ICON_SIZES = ((16, 16), (32, 32))

# Cursor pixels as (AND bit, XOR bit).
CURSOR_PIXELS = {'.': (1, 0), '#': (0, 0), 'o': (0, 1)}

# Bitmap pixels as palette indices: white ground, gray shapes.
BITMAP_PIXELS = {'.': 15, 'g': 7}

# Icon pixels as (AND bit, palette index).
ICON_PIXELS = {'.': (1, 0), '#': (0, 0), 'o': (0, 15), 'b': (0, 12)}

# The 16-colour VGA palette in index order, as (red, green, blue).
VGA_PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00),
    (0x80, 0x80, 0x00), (0x00, 0x00, 0x80), (0x80, 0x00, 0x80),
    (0x00, 0x80, 0x80), (0x80, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF),
    (0xFF, 0xFF, 0xFF),
]

CURSOR_HEADER = re.compile(r'cursor (\d+)x(\d+) hotspot (\d+),(\d+)')
BITMAP_HEADER = re.compile(r'bitmap (\d+)x(\d+)')
ICON_HEADER = 'icon 16x16 32x32'


class DescriptionError(Exception):
    pass


def read_rows(path, lines, size, alphabet, first=2):
    """Check the pixel rows (file line numbers from first) against size
    and alphabet."""
    width, height = size
    rows = lines[first - 1:]
    if len(rows) != height:
        raise DescriptionError(
            f'{path}: {len(rows)} pixel rows, expected {height}')
    for number, row in enumerate(rows, start=first):
        if len(row) != width:
            raise DescriptionError(
                f'{path}:{number}: {len(row)} pixels, expected {width}')
        for column, char in enumerate(row):
            if char not in alphabet:
                raise DescriptionError(
                    f'{path}:{number}: unknown character {char!r} '
                    f'in column {column}')
    return rows


def check_size(path, match, expected):
    size = (int(match.group(1)), int(match.group(2)))
    if size != expected:
        raise DescriptionError(
            f'{path}:1: size {size[0]}x{size[1]}, '
            f'expected {expected[0]}x{expected[1]}')


def read_icon(path, lines):
    """The two images of an icon, small one first."""
    small = ICON_SIZES[0][1]
    if len(lines) <= small + 1 or lines[small + 1] != '':
        raise DescriptionError(
            f'{path}:{small + 2}: expected the empty line after the '
            f'{small} rows of the small image')
    return [read_rows(path, lines[:small + 1], ICON_SIZES[0], ICON_PIXELS),
            read_rows(path, lines, ICON_SIZES[1], ICON_PIXELS,
                      first=small + 3)]


def parse(path):
    """Return ('cursor', rows, hotspot), ('bitmap', rows, None) or
    ('icon', [small rows, large rows], None)."""
    try:
        with open(path, encoding='ascii') as f:
            text = f.read()
    except UnicodeDecodeError as error:
        raise DescriptionError(f'{path}: not ASCII ({error.reason} '
                               f'at byte {error.start})') from None
    if not text.endswith('\n'):
        raise DescriptionError(f'{path}: last line lacks its newline')
    lines = text[:-1].split('\n')

    match = CURSOR_HEADER.fullmatch(lines[0])
    if match:
        check_size(path, match, CURSOR_SIZE)
        hotspot = (int(match.group(3)), int(match.group(4)))
        if hotspot[0] >= CURSOR_SIZE[0] or hotspot[1] >= CURSOR_SIZE[1]:
            raise DescriptionError(
                f'{path}:1: hot spot {hotspot} outside the cursor')
        rows = read_rows(path, lines, CURSOR_SIZE, CURSOR_PIXELS)
        return 'cursor', rows, hotspot

    match = BITMAP_HEADER.fullmatch(lines[0])
    if match:
        check_size(path, match, BITMAP_SIZE)
        rows = read_rows(path, lines, BITMAP_SIZE, BITMAP_PIXELS)
        return 'bitmap', rows, None

    if lines[0] == ICON_HEADER:
        return 'icon', read_icon(path, lines), None

    raise DescriptionError(f'{path}:1: unknown header {lines[0]!r}')


def pack_mask(rows, bit_of):
    """A 1-bit mask, bottom row first, rows padded to 4 bytes."""
    stride = (len(rows[0]) + 31) // 32 * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, char in enumerate(row):
            if bit_of(char):
                line[x // 8] |= 0x80 >> (x % 8)
        data += line
    return bytes(data)


def bitmap_info_header(width, height, bit_count, image_size, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bit_count,
                       0, image_size, 0, 0, colours, 0)


def rgbquads(colours):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in colours)


def cursor_file(rows, hotspot):
    width, height = len(rows[0]), len(rows)
    xor_mask = pack_mask(rows, lambda c: CURSOR_PIXELS[c][1])
    and_mask = pack_mask(rows, lambda c: CURSOR_PIXELS[c][0])
    # The image height counts the XOR and the AND mask together.
    image = (bitmap_info_header(width, 2 * height, 1,
                                len(xor_mask) + len(and_mask), 2)
             + rgbquads([(0, 0, 0), (0xFF, 0xFF, 0xFF)])
             + xor_mask + and_mask)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', width, height, 2, 0,
                        hotspot[0], hotspot[1], len(image),
                        len(directory) + 16)
    return directory + entry + image


def pack_pixels(rows, index_of):
    """4-bit palette indices, two pixels a byte, bottom row first, rows
    padded to 4 bytes."""
    stride = (len(rows[0]) * 4 + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, char in enumerate(row):
            line[x // 2] |= index_of(char) << (4 if x % 2 == 0 else 0)
        pixels += line
    return bytes(pixels)


def bitmap_file(rows):
    width, height = len(rows[0]), len(rows)
    pixels = pack_pixels(rows, lambda c: BITMAP_PIXELS[c])
    info = (bitmap_info_header(width, height, 4, len(pixels), 16)
            + rgbquads(VGA_PALETTE))
    offset = 14 + len(info)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + pixels


def icon_image(rows):
    """One image of an .ico file: header, palette, pixels, AND mask."""
    width, height = len(rows[0]), len(rows)
    pixels = pack_pixels(rows, lambda c: ICON_PIXELS[c][1])
    and_mask = pack_mask(rows, lambda c: ICON_PIXELS[c][0])
    # The image height counts the colour pixels and the AND mask together.
    return (bitmap_info_header(width, 2 * height, 4,
                               len(pixels) + len(and_mask), 16)
            + rgbquads(VGA_PALETTE) + pixels + and_mask)


def icon_file(images):
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b'', b''
    for rows in images:
        image = icon_image(rows)
        entries += struct.pack('<BBBBHHII', len(rows[0]), len(rows), 16, 0,
                               1, 4, len(image), offset + len(data))
        data += image
    return directory + entries + data


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(f'usage: {os.path.basename(argv[0])} OUTDIR [IMAGES_DIR]')
    out_dir = argv[1]
    images_dir = argv[2] if len(argv) == 3 else IMAGES_DIR

    names = sorted(n for n in os.listdir(images_dir) if n.endswith('.txt'))
    if not names:
        sys.exit(f'{images_dir}: no image descriptions')

    # Parse everything first so that a bad description leaves no partial set.
    images = []
    try:
        for name in names:
            kind, rows, hotspot = parse(os.path.join(images_dir, name))
            stem = name[:-len('.txt')]
            if kind == 'cursor':
                images.append((stem + '.cur', cursor_file(rows, hotspot)))
            elif kind == 'icon':
                images.append((stem + '.ico', icon_file(rows)))
            else:
                images.append((stem + '.bmp', bitmap_file(rows)))
    except DescriptionError as error:
        sys.exit(f'draw_images: {error}')

    os.makedirs(out_dir, exist_ok=True)
    for file_name, data in images:
        with open(os.path.join(out_dir, file_name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main(sys.argv)
