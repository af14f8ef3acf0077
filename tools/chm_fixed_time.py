#!/usr/bin/env python3
"""Writes 0 into the two times a compiled help file holds, so that the file
is the same in every build: the ITSF header's time stamp and the #SYSTEM
file's time stamp entry (code 10). chmcmd writes there a value of the
moment it runs, and nothing in HTML Help reads either.

  chm_fixed_time.py FILE.CHM"""
import struct
import sys


def encint(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def system_file(data):
    """(offset, length) of #SYSTEM in the file, None when it has none."""
    directory = struct.unpack_from("<Q", data, 0x48)[0]
    content = struct.unpack_from("<Q", data, 0x58)[0]
    header_length = struct.unpack_from("<I", data, directory + 8)[0]
    chunk_size = struct.unpack_from("<I", data, directory + 0x10)[0]
    chunks = struct.unpack_from("<I", data, directory + 0x2C)[0]
    for chunk in range(chunks):
        start = directory + header_length + chunk * chunk_size
        if data[start:start + 4] != b"PMGL":
            continue
        end = start + chunk_size - struct.unpack_from("<I", data, start + 4)[0]
        at = start + 0x14
        while at < end:
            name_length, at = encint(data, at)
            name = bytes(data[at:at + name_length])
            at += name_length
            section, at = encint(data, at)
            offset, at = encint(data, at)
            length, at = encint(data, at)
            if name == b"/#SYSTEM" and section == 0:
                return content + offset, length
    return None


def main():
    path = sys.argv[1]
    with open(path, "rb") as stream:
        data = bytearray(stream.read())
    if data[:4] != b"ITSF":
        sys.exit("%s: no compiled help file" % path)
    struct.pack_into("<I", data, 0x10, 0)
    found = system_file(data)
    if found is None:
        sys.exit("%s: no #SYSTEM file" % path)
    # #SYSTEM: a version, then entries of a code, a length and the data.
    at, length = found
    end = at + length
    at += 4
    while at + 4 <= end:
        code, size = struct.unpack_from("<HH", data, at)
        if code == 10 and size >= 4:
            struct.pack_into("<I", data, at + 4, 0)
        at += 4 + size
    with open(path, "wb") as stream:
        stream.write(data)


if __name__ == "__main__":
    main()
