#!/usr/bin/env python3
"""check_dll_tables.py -- reads a built DLL's export and import tables
(objdump -p) and keeps them to what a FrameMaker plug-in may have.

The DLL must export the connection entry point, F_ClientConnect, and
nothing else; it may import from FrameMaker's API client DLL only the
names of the list (platform/win32/framemaker-api.def, whose LIBRARY line
names that DLL), and otherwise only from the Windows system DLLs it needs
(KERNEL32, SHELL32, USER32) and the C runtime. A DLL it would have to
find beside it (the compiler's libstdc++ or libgcc, say) is a finding.

Usage: check_dll_tables.py [--expect FILE] [--objdump PROGRAM] DLL DEF
Prints one line per finding and exits 1 when there is one. With --expect,
the findings must be exactly the lines of FILE (that is how the check's
own test shows it fails where it should).
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

ENTRY_POINT = "F_ClientConnect"
SYSTEM_DLLS = {"kernel32.dll", "shell32.dll", "user32.dll"}
C_RUNTIME = re.compile(r"^(msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$")


def framemaker_list(def_path):
    """The DLL the list names and the names it lists."""
    library, names, in_exports = None, set(), False
    with open(def_path, encoding="utf-8") as f:
        for line in f:
            line = line.split(";", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "LIBRARY":
                library = words[1]
            elif words[0] == "EXPORTS":
                in_exports = True
            elif in_exports:
                names.add(words[0])
    return library, names


def tables_of(objdump_text):
    """The exported names and, by DLL, the imported ones."""
    exports, imports = [], {}
    dll, section = None, None
    for line in objdump_text.splitlines():
        if line.startswith("The "):
            section = {"The Import Tables": "imports", "The Export Tables": "exports"}.get(
                line.split(" (")[0].strip())
            continue
        if section == "imports":
            m = re.match(r"^\s*DLL Name:\s*(\S+)", line)
            if m:
                dll = m.group(1)
                imports.setdefault(dll, [])
                continue
            m = re.match(r"^\s+[0-9a-fA-F]+\s+\d+\s+(\S+)\s*$", line)
            if m and dll:
                imports[dll].append(m.group(1))
        elif section == "exports" and line.startswith("[Ordinal/Name Pointer] Table"):
            section = "export names"
        elif section == "export names":
            m = re.match(r"^\s+\[\s*\d+\]\s+(\S+)\s*$", line)
            if m:
                exports.append(m.group(1))
            elif not line.strip():
                section = None
    return exports, imports


def findings_of(dll_path, def_path, objdump):
    library, listed = framemaker_list(def_path)
    text = subprocess.run([objdump, "-p", dll_path], capture_output=True, text=True, check=True).stdout
    exports, imports = tables_of(text)
    name = os.path.basename(dll_path)
    found = []
    if ENTRY_POINT not in exports:
        found.append(f"{name}: does not export {ENTRY_POINT}")
    for e in sorted(set(exports) - {ENTRY_POINT}):
        found.append(f"{name}: exports {e}, not only {ENTRY_POINT}")
    for dll in sorted(imports, key=str.lower):
        key = dll.lower()
        if library and key == library.lower():
            for n in sorted(set(imports[dll]) - listed):
                found.append(f"{name}: imports {n} from {dll}, which FrameMaker's list does not have")
        elif key not in SYSTEM_DLLS and not C_RUNTIME.match(key):
            found.append(f"{name}: imports from {dll}, not FrameMaker, KERNEL32, SHELL32, USER32 or the C runtime")
    return found


def main(argv):
    opts, args = source_check.options(argv, {"expect": None, "objdump": "objdump"}, 2)
    if args is None:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    clean = (f"{os.path.basename(args[0])} exports {ENTRY_POINT} only and imports FrameMaker's "
             "listed names, Windows' system DLLs and the C runtime only")
    return source_check.report(findings_of(args[0], args[1], opts["objdump"]), opts["expect"],
                               "findings", clean)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
