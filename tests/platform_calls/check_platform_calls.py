#!/usr/bin/env python3
"""check_platform_calls.py -- keeps docs/simulation.md's table of platform
calls to the calls the module makes.

The module reaches FrameMaker, its utility layer and the Windows runtime
only through the functions platform/ declares, and it is loaded as a
shared library whose calls are resolved against the program that loads
it: so the names it calls are its undefined symbols of the platform's
(those beginning "F_" or "FA_"). The table ("The platform calls the module
makes" in docs/simulation.md) must list each of them once, and nothing
the module does not call.

Usage: check_platform_calls.py [--expect FILE] [--nm PROGRAM] CALLS DOC
CALLS is the built module (read with nm) or a text file of names, one a
line. Prints one line per finding and exits 1 when there is one. With
--expect, the findings must be exactly the lines of FILE (that is how the
check's own test shows it fails where it should).
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

SECTION = "## The platform calls the module makes"
PLATFORM_NAME = re.compile(r"^(F_|FA_)\w+$")
ROW = re.compile(r"^\|\s*`(\w+)`\s*\|")


def calls_of(path, nm):
    if path.endswith(".txt"):
        with open(path, encoding="utf-8") as f:
            names = [l.strip() for l in f]
    else:
        out = subprocess.run([nm, "-D", "--undefined-only", path], capture_output=True, text=True, check=True)
        names = [l.split()[-1].split("@")[0] for l in out.stdout.splitlines() if l.strip()]
    return {n for n in names if PLATFORM_NAME.match(n)}


def rows_of(doc):
    """The names the table lists, with their line numbers."""
    rows = []
    inside = False
    with open(doc, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("## "):
                inside = line.strip() == SECTION
                continue
            m = ROW.match(line) if inside else None
            if m:
                rows.append((m.group(1), number))
    return rows


def findings_of(calls_path, doc, nm):
    calls = calls_of(calls_path, nm)
    rows = rows_of(doc)
    doc_name = os.path.basename(doc)
    found = []
    if not rows:
        return [f"{doc_name}: no table under \"{SECTION[3:]}\""]
    seen = {}
    for name, number in rows:
        if name in seen:
            found.append(f"{doc_name}:{number}: {name} is listed twice (first on line {seen[name]})")
        else:
            seen[name] = number
        if name not in calls:
            found.append(f"{doc_name}:{number}: {name} is listed, but the module does not call it")
    for name in sorted(calls - set(seen)):
        found.append(f"{os.path.basename(calls_path)}: the module calls {name}, which the table does not list")
    return found


def main(argv):
    opts, args = source_check.options(argv, {"expect": None, "nm": "nm"}, 2)
    if args is None:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    expect, nm = opts["expect"], opts["nm"]
    clean = f"the table lists each of the module's {len(calls_of(args[0], nm))} platform calls once"
    return source_check.report(findings_of(args[0], args[1], nm), expect, "findings", clean)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
