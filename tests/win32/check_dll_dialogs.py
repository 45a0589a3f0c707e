#!/usr/bin/env python3
"""check_dll_dialogs.py -- lists a built DLL's resources (objdump -p) and
finds every shipped dialog among them: for each resources/dialogs/*.dlg, a
dialog template (resource type 5) under the dialog's name in capitals,
as FrameMaker looks a plug-in's dialog up.

Usage: check_dll_dialogs.py [--expect FILE] [--objdump PROGRAM] DLL DIALOGS_DIR
Prints one line per dialog not found and exits 1 when there is one. With
--expect, the findings must be exactly the lines of FILE.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

DIALOG_TYPE = 5
ENTRY = re.compile(r"^[0-9a-fA-F]+( +)Entry: (?:ID: 0x([0-9a-fA-F]+)|name: \[[^\]]*\]: ([^,]+)),")


def resources_of(objdump_text):
    """The resources' names by type (types by number)."""
    by_type, inside, current, type_depth = {}, False, None, None
    for line in objdump_text.splitlines():
        if line.startswith("The .rsrc Resource Directory"):
            inside = True
            continue
        if not inside:
            continue
        if not line.strip():
            break
        m = ENTRY.match(line)
        if not m:
            continue
        depth = len(m.group(1))
        if type_depth is None or depth == type_depth:
            type_depth = depth
            current = int(m.group(2), 16) if m.group(2) else m.group(3)
            by_type.setdefault(current, set())
        elif depth > type_depth and current is not None and m.group(3) and depth == type_depth + 2:
            by_type[current].add(m.group(3))
    return by_type


def shipped_dialogs(folder):
    """Each .dlg file's dialog name (its first statement)."""
    found = []
    for name in sorted(os.listdir(folder)):
        if not name.lower().endswith(".dlg"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                words = line.split("#", 1)[0].split()
                if words:
                    if words[0] == "dialog" and len(words) > 1:
                        found.append((words[1], name))
                    break
    return found


def findings_of(dll_path, folder, objdump):
    text = subprocess.run([objdump, "-p", dll_path], capture_output=True, text=True, check=True).stdout
    dialogs = resources_of(text).get(DIALOG_TYPE, set())
    dll = os.path.basename(dll_path)
    return [f"{dll}: no dialog template {name.upper()} ({file})"
            for name, file in shipped_dialogs(folder) if name.upper() not in dialogs]


def main(argv):
    opts, args = source_check.options(argv, {"expect": None, "objdump": "objdump"}, 2)
    if args is None:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    clean = (f"{os.path.basename(args[0])} holds the dialog template of each of the "
             f"{len(shipped_dialogs(args[1]))} shipped dialogs")
    return source_check.report(findings_of(args[0], args[1], opts["objdump"]), opts["expect"],
                               "findings", clean)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
