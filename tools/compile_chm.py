#!/usr/bin/env python3
"""Compiles an HTML Help project with chmcmd into a file that is the same
in every build of its sources, wherever it builds and whenever:

- chmcmd writes the folder it compiles in into the compressed contents, so
  the project is compiled in one fixed folder, FIXED_FOLDER, held under a
  lock against other builds of this machine;
- it writes a value of the moment it runs into the ITSF header's time stamp
  and into the #SYSTEM file's time stamp entry (code 10), which nothing in
  HTML Help reads: both are set to 0;
- the keyword index's map takes a byte of whatever memory chmcmd left
  there, which moves with the address space's layout: chmcmd runs with a
  fixed layout (setarch -R, where the system allows it) and an environment
  of its own, so that a preloaded library (faketime) or other variables
  cannot move it.

  compile_chm.py CHMCMD PROJECT_FOLDER PROJECT.HHP OUTPUT.CHM"""
import fcntl
import os
import shutil
import subprocess
import struct
import sys

FIXED_FOLDER = "/tmp/velaroll-help-project"


def fixed_layout():
    """The command prefix that runs a program without address space
    randomisation, or none where the system refuses it (a container may)."""
    try:
        subprocess.run(["setarch", "-R", "true"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return ["setarch", "-R"]
    except (OSError, subprocess.CalledProcessError):
        return []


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


def zero_times(data):
    if data[:4] != b"ITSF":
        sys.exit("no compiled help file")
    struct.pack_into("<I", data, 0x10, 0)
    found = system_file(data)
    if found is None:
        sys.exit("no #SYSTEM file in the compiled help file")
    # #SYSTEM: a version, then entries of a code, a length and the data.
    at, length = found
    end = at + length
    at += 4
    while at + 4 <= end:
        code, size = struct.unpack_from("<HH", data, at)
        if code == 10 and size >= 4:
            struct.pack_into("<I", data, at + 4, 0)
        at += 4 + size


def main():
    chmcmd, project_folder, project, output = sys.argv[1:]
    compiled_name = None
    with open(os.path.join(project_folder, project), "rb") as stream:
        for line in stream.read().decode("latin-1").splitlines():
            if line.startswith("Compiled file="):
                compiled_name = line.split("=", 1)[1].strip()
    if not compiled_name:
        sys.exit("%s: names no compiled file" % project)
    with open(FIXED_FOLDER + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        shutil.rmtree(FIXED_FOLDER, ignore_errors=True)
        shutil.copytree(project_folder, FIXED_FOLDER)
        with open(os.path.join(project_folder, "chmcmd.log"), "wb") as log:
            subprocess.run(fixed_layout() + [chmcmd, "--no-html-scan", "--verbosity", "0", project],
                           cwd=FIXED_FOLDER, env={"PATH": "/usr/bin:/bin"}, stdout=log,
                           stderr=subprocess.STDOUT, check=True)
        with open(os.path.join(FIXED_FOLDER, compiled_name), "rb") as stream:
            data = bytearray(stream.read())
        shutil.rmtree(FIXED_FOLDER, ignore_errors=True)
    zero_times(data)
    with open(output, "wb") as stream:
        stream.write(data)


if __name__ == "__main__":
    main()
