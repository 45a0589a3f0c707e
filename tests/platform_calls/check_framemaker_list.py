#!/usr/bin/env python3
"""check_framemaker_list.py -- keeps the list of FrameMaker's functions the
Windows build links against (platform/win32/framemaker-api.def) to the
FrameMaker rows of docs/simulation.md's table of platform calls.

The table ("The platform calls the module makes") lists, under
"FrameMaker's API" and "FrameMaker's utility layer", every FrameMaker call
the module makes, and under "The Windows runtime and shell" the runtime's,
which the module implements itself on Windows. The list must hold exactly
the FrameMaker rows, each once; a runtime row in it is a finding too.

Usage: check_framemaker_list.py [--expect FILE] DEF DOC
Prints one line per finding and exits 1 when there is one. With --expect,
the findings must be exactly the lines of FILE.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

SECTION = "## The platform calls the module makes"
ROW = re.compile(r"^\|\s*`(\w+)`\s*\|")
PARTS = {"**FrameMaker's API": "framemaker", "**FrameMaker's utility layer": "framemaker",
         "**The Windows runtime": "runtime"}


def table_rows(doc):
    """Each row's name with its part (framemaker or runtime)."""
    rows, inside, part = {}, False, None
    with open(doc, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == SECTION
                continue
            if not inside:
                continue
            for start, name in PARTS.items():
                if line.startswith(start):
                    part = name
            m = ROW.match(line)
            if m and part:
                rows.setdefault(m.group(1), part)
    return rows


def listed_names(def_path):
    """The names the list exports, with their line numbers."""
    names, in_exports = [], False
    with open(def_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split(";", 1)[0].split()
            if not words:
                continue
            if words[0] == "EXPORTS":
                in_exports = True
            elif in_exports:
                names.append((words[0], number))
    return names


def findings_of(def_path, doc):
    rows = table_rows(doc)
    def_name, doc_name = os.path.basename(def_path), os.path.basename(doc)
    found, seen = [], {}
    for name, number in listed_names(def_path):
        if name in seen:
            found.append(f"{def_name}:{number}: {name} is listed twice (first on line {seen[name]})")
            continue
        seen[name] = number
        part = rows.get(name)
        if part == "runtime":
            found.append(f"{def_name}:{number}: {name} is the Windows runtime's, which the module implements itself")
        elif part is None:
            found.append(f"{def_name}:{number}: {name} is not a FrameMaker call of {doc_name}'s table")
    for name in sorted(n for n, p in rows.items() if p == "framemaker" and n not in seen):
        found.append(f"{doc_name}: the table's FrameMaker call {name} is not in {def_name}")
    return found


def main(argv):
    opts, args = source_check.options(argv, {"expect": None}, 2)
    if args is None:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    clean = f"{os.path.basename(args[0])} lists exactly the table's {len(listed_names(args[0]))} FrameMaker calls"
    return source_check.report(findings_of(args[0], args[1]), opts["expect"], "findings", clean)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
