#!/usr/bin/env python3
"""The export and import tables of a built library or program, read with
objdump -p.

  check_binary_tables.py OBJDUMP library BITS FILE   the library of BITS (32 or
      64) exports EndVEdora @1, InitVEdora @2, QueryEnd @3,
      OpenSettingsWindow @4, SetPause @5, ReloadSettings @6 and
      FollowSettings @7 by these names, without stdcall decorations, under its own file name, imports
      system DLLs only, and carries no debug sections and no formatting code
      of the C library
  check_binary_tables.py OBJDUMP program FILE        the program imports
      system DLLs (the shell and the version reader among them) only
"""
import re
import subprocess
import sys

EXPORTS = {"EndVEdora": 1, "InitVEdora": 2, "QueryEnd": 3, "OpenSettingsWindow": 4,
           "SetPause": 5, "ReloadSettings": 6, "FollowSettings": 7}
LIBRARY_FILE = {"32": "VELAROLL.DLL", "64": "VELARO64.DLL"}
# What a bare Windows system has; the C and C++ run-times are linked in.
SYSTEM_DLLS = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "COMCTL32.DLL", "ADVAPI32.DLL",
               "MSVCRT.DLL", "PSAPI.DLL"}
# The shell too, for a program (the host's notification icon, folders and
# editor), and the version reader for its version information; never for
# the library, which every process maps.
PROGRAM_DLLS = SYSTEM_DLLS | {"SHELL32.DLL", "VERSION.DLL"}
# MinGW's own printf-family code, linked in by any snprintf, is the only
# part of the library that asks for the locale's decimal point.
FORMATTING_IMPORTS = {"localeconv"}


def tables(objdump, path):
    text = subprocess.run([objdump, "-p", path], check=True, capture_output=True,
                          text=True).stdout
    imports = sorted(name.upper() for name in re.findall(r"^\s*DLL Name: (\S+)", text, re.M))
    functions = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\S+)\s*$", text, re.M))
    exports = {}
    name = None
    part = text.split("The Export Tables", 1)
    if len(part) == 2:
        export_text = part[1].split("\nThe ", 1)[0]
        found = re.search(r"^Name\s+\S+\s+(\S+)", export_text, re.M)
        name = found.group(1) if found else None
        base = int(re.search(r"^Ordinal Base\s+(\d+)", export_text, re.M).group(1))
        names = export_text.split("[Ordinal/Name Pointer] Table", 1)[1]
        for index, export in re.findall(r"^\s*\[\s*(\d+)\]\s+(\S+)\s*$", names, re.M):
            exports[export] = int(index) + base
    return name, exports, imports, functions


def sections(objdump, path):
    text = subprocess.run([objdump, "-h", path], check=True, capture_output=True,
                          text=True).stdout
    return re.findall(r"^\s*\d+\s+(\S+)", text, re.M)


def main(argv):
    faults = []
    if len(argv) == 5 and argv[2] == "library":
        objdump, bits, path = argv[1], argv[3], argv[4]
        name, exports, imports, functions = tables(objdump, path)
        debug = [section for section in sections(objdump, path) if section.startswith(".debug")]
        if debug:
            faults.append(f"carries debug sections {debug}")
        formatting = sorted(functions & FORMATTING_IMPORTS)
        if formatting:
            faults.append(f"carries the C library's formatting code (imports {formatting})")
        if name != LIBRARY_FILE[bits]:
            faults.append(f"export table names {name}, not {LIBRARY_FILE[bits]}")
        if exports != EXPORTS:
            faults.append(f"exports {exports}, not {EXPORTS}")
    elif len(argv) == 4 and argv[2] == "program":
        objdump, path = argv[1], argv[3]
        _, _, imports, _ = tables(objdump, path)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    allowed = SYSTEM_DLLS if argv[2] == "library" else PROGRAM_DLLS
    foreign = [dll for dll in imports if dll not in allowed]
    if not imports:
        faults.append("no import table found")
    if foreign:
        faults.append(f"imports DLLs that are not the system's: {foreign}")
    for fault in faults:
        print(f"{path}: {fault}")
    if not faults:
        print(f"{path}: imports {', '.join(imports)}" +
              (f"; exports {exports}" if argv[2] == "library" else ""))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
