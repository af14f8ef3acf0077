#!/usr/bin/env python3
"""Checks the properties that make the shipped files of a build the same
in every build of one commit: no time stamp in a PE file's headers or
tables, no path of the build's own folders in any file, and archives whose
entries carry fixed times in a fixed order.

  shipped_files.py FOLDER [--forbid PATH]... [--prebuilt PATTERN=STUB]...

Every file of FOLDER (not its subfolders) is checked; each fault is printed
with its file and the exit code is 1. A file whose name matches PATTERN is
made by a tool from the prebuilt program STUB, whose header it keeps: its
time stamps are those of STUB, the same in every build, and are told as
such."""
import argparse
import fnmatch
import os
import struct
import sys
import zipfile

# Archive entries and MSI summary times are set to this moment, or later
# ones, by the build; a zip's own format cannot hold times before 1980.
ZIP_EARLIEST = (1980, 1, 1, 0, 0, 0)


def pe_time_stamps(data):
    """(where, value) of every time stamp field a PE file holds: the COFF
    header's, and those of the export, resource and debug directories.
    None when data is no PE file."""
    if len(data) < 0x40 or data[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    machine, sections, stamp, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    found = [("COFF header", stamp)]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    count = struct.unpack_from("<I", data, directories - 4)[0]
    table = optional + optional_size
    section_rows = [struct.unpack_from("<8sIIII", data, table + 40 * i) for i in range(sections)]

    def offset_of(rva):
        for _, virtual_size, virtual_address, raw_size, raw_pointer in section_rows:
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                return raw_pointer + rva - virtual_address
        return None

    def directory(index):
        if index >= count:
            return None, 0
        rva, size = struct.unpack_from("<II", data, directories + 8 * index)
        return (offset_of(rva) if rva else None), size

    for index, name in ((0, "export directory"), (2, "resource directory")):
        at, _ = directory(index)
        if at is not None:
            found.append((name, struct.unpack_from("<I", data, at + 4)[0]))
    at, size = directory(6)
    if at is not None:
        for entry in range(size // 28):
            found.append(("debug directory entry %d" % entry,
                          struct.unpack_from("<I", data, at + 28 * entry + 4)[0]))
    return found


def path_forms(path):
    """A folder's path as the bytes a file could hold it in."""
    forms = set()
    for text in (path, path.replace("/", "\\"), "Z:" + path.replace("/", "\\")):
        forms.add(text.encode("utf-8"))
        forms.add(text.encode("utf-16-le"))
    return forms


def check_paths(name, data, forbidden, faults):
    for folder, forms in forbidden:
        if any(form in data for form in forms):
            faults.append("%s: holds the build folder %s" % (name, folder))


def check_zip(name, path, forbidden, faults):
    with zipfile.ZipFile(path) as archive:
        entries = archive.infolist()
        names = [entry.filename for entry in entries]
        if names != sorted(names):
            faults.append("%s: entries not in sorted order" % name)
        times = {entry.date_time for entry in entries}
        if len(times) > 1:
            faults.append("%s: entries carry different times %s" % (name, sorted(times)))
        for entry in entries:
            check_paths("%s!%s" % (name, entry.filename), archive.read(entry), forbidden, faults)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--forbid", action="append", default=[])
    parser.add_argument("--prebuilt", action="append", default=[])
    options = parser.parse_args()
    prebuilt = []
    for given in options.prebuilt:
        pattern, stub = given.split("=", 1)
        with open(stub, "rb") as stream:
            prebuilt.append((pattern, stub, pe_time_stamps(stream.read())))
    forbidden = [(os.path.realpath(folder), path_forms(os.path.realpath(folder)))
                 for folder in options.forbid]
    faults = []
    names = sorted(name for name in os.listdir(options.folder)
                   if os.path.isfile(os.path.join(options.folder, name)))
    if not names:
        faults.append("%s: no files" % options.folder)
    for name in names:
        path = os.path.join(options.folder, name)
        with open(path, "rb") as stream:
            data = stream.read()
        stamps = pe_time_stamps(data)
        kept = [(stub, stub_stamps) for pattern, stub, stub_stamps in prebuilt
                if fnmatch.fnmatch(name, pattern)]
        if kept and stamps and stamps[0] == kept[0][1][0]:
            print("%s: keeps the time stamp 0x%08x of the prebuilt %s, the same in every build"
                  % (name, stamps[0][1], kept[0][0]))
            stamps = stamps[1:]
        for where, value in stamps or ():
            if value != 0:
                faults.append("%s: time stamp 0x%08x in its %s" % (name, value, where))
        check_paths(name, data, forbidden, faults)
        if name.upper().endswith(".ZIP"):
            check_zip(name, path, forbidden, faults)
    for fault in faults:
        print(fault)
    print("%d files checked, %d faults" % (len(names), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
