#!/usr/bin/env python3
"""check_constants.py -- keeps platform/'s constants to FrameMaker's own.

The module is written against FrameMaker 2019's API, so every constant the
declarations in platform/*.h give a value must be the one FrameMaker
documents, under FrameMaker's name. The project carries FrameMaker's
documented constants as data of its own (platform/constants/): the
constants (framemaker-constants.tsv) and the function codes
(framemaker-fcodes.tsv), each line "name TAB value". What FrameMaker has no
constant for (the Windows runtime's values, the utility layer's own
flags, ...) keeps a name of ours, and each such name is listed in
platform/constants/ours.tsv, "name TAB reason".

Every "#define NAME VALUE" of platform/*.h is read whose name is an F
constant (F, up to two capitals and a digit, then "_": FP_, FV_, FE_,
FA_Note_, FS_, FF_, FO_, FT_, FTI_, FTI2_, FR_, F_RT_ ...) or a name of the
tables (the function codes have names of their own). The value is a whole
number (decimal, 0x hex or octal, with u/l suffixes, signed, in
parentheses), an expression of them (| & ^ ~ << >> + - *), or a constant
defined before; function-like macros and anything else (strings,
attributes) are not constants and are left alone. Values are compared as
FrameMaker's 32-bit integers (0xFFFFFFFFu is -1). A finding is

  - a constant the tables have with another value;
  - a constant the tables lack that ours.tsv does not list;
  - a name ours.tsv lists that the tables have: it is FrameMaker's, so it
    takes FrameMaker's value and leaves the list (reported where it is
    defined, else at its line of ours.tsv);
  - a line of ours.tsv that gives no reason.

Usage: check_constants.py [--table FILE] [--fcodes FILE] [--ours FILE] [--expect FILE] ROOT
The tables and the list default to ROOT/platform/constants/. Prints one
line per finding, "file:line: what", and exits 1 when there is one. With
--expect, the findings must be exactly the lines of FILE (that is how the
checker's own test shows it fails where it should).
"""
import ast
import glob
import os
import re
import sys

sys.dont_write_bytecode = True   # leave the source tree as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

CONSTANT_NAME = re.compile(r'^F[A-Z]{0,2}[0-9]?_\w+$')
DEFINE = re.compile(r'^\s*#\s*define\s+([A-Za-z_]\w*)(\(?)(.*)$')
# What the scanner steps over whole: a comment, or a string or character
# literal (which may hold "/*" or "//" that start nothing).
TOKEN = re.compile(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
INTEGER = re.compile(r'\b(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*\b')
WORD = 1 << 32


def read_table(path):
    """{name: (value, line number)} of a file of "name TAB value" lines
    ("#" lines are comments)."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, _, value = line.partition("\t")
            table[name.strip()] = (int(value.strip(), 0), number)
    return table


def read_ours(path):
    """{name: (reason, line number)} of the ours-list."""
    ours = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, _, reason = line.partition("\t")
            ours[name.strip()] = (reason.strip(), number)
    return ours


def defines(text):
    """(line number, name, value text or None for a function-like macro)
    of each #define, with comments taken out and continued lines joined."""
    def blank(m):
        token = m.group(0)
        if token.startswith(("/*", "//")):
            return " " + "\n" * token.count("\n")
        return token
    lines = TOKEN.sub(blank, text).split("\n")
    number = 0
    while number < len(lines):
        start = number
        line = lines[number]
        while line.endswith("\\") and number + 1 < len(lines):
            number += 1
            line = line[:-1] + lines[number]
        number += 1
        m = DEFINE.match(line)
        if m:
            yield start + 1, m.group(1), None if m.group(2) else m.group(3).strip()


def evaluate(node, known):
    """The integer an expression of whole numbers and known constants
    stands for, or None when it is not one."""
    if isinstance(node, ast.Expression):
        return evaluate(node.body, known)
    if isinstance(node, ast.Constant) and type(node.value) is int:
        return node.value
    if isinstance(node, ast.Name):
        return known.get(node.id)
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd, ast.Invert)):
        v = evaluate(node.operand, known)
        if v is None:
            return None
        return -v if isinstance(node.op, ast.USub) else v if isinstance(node.op, ast.UAdd) else ~v
    if isinstance(node, ast.BinOp):
        a, b = evaluate(node.left, known), evaluate(node.right, known)
        if a is None or b is None:
            return None
        ops = {ast.BitOr: lambda: a | b, ast.BitAnd: lambda: a & b, ast.BitXor: lambda: a ^ b,
               ast.Add: lambda: a + b, ast.Sub: lambda: a - b, ast.Mult: lambda: a * b,
               ast.LShift: lambda: a << b if 0 <= b < 64 else None,
               ast.RShift: lambda: a >> b if 0 <= b < 64 else None}
        op = ops.get(type(node.op))
        return op() if op else None
    return None


def value_of(text, known):
    """The integer a #define's value text stands for, or None when it is
    no constant (a string, an attribute, an expression of unknown names)."""
    if not text or text.startswith(('"', "L\"", "'")):
        return None
    # C's integers as Python reads them: suffixes off, octal as 0o.
    def number(m):
        digits = m.group(1)
        if len(digits) > 1 and digits[0] == "0" and digits[1] not in "xX":
            return "0o" + digits[1:]
        return digits
    try:
        tree = ast.parse(INTEGER.sub(number, text), mode="eval")
    except SyntaxError:
        return None
    return evaluate(tree, known)


def shown(value):
    return f"0x{value:X}" if value > 0xFFFF else str(value)


def findings_of(root, table_path, fcodes_path, ours_path):
    table = read_table(table_path)
    for name, entry in read_table(fcodes_path).items():
        table.setdefault(name, entry)
    ours = read_ours(ours_path)
    ours_shown = os.path.relpath(ours_path, root).replace(os.sep, "/")
    if ours_shown.startswith("../"):
        ours_shown = ours_path
    found = []   # (where, name, value text) of each #define read
    for path in sorted(glob.glob(os.path.join(root, "platform", "*.h"))):
        shown_path = os.path.relpath(path, root).replace(os.sep, "/")
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for number, name, text_value in defines(text):
            if text_value is not None and (CONSTANT_NAME.match(name) or name in table):
                found.append((f"{shown_path}:{number}", name, text_value))
    # A constant may be written with others, defined in any header.
    known, values = {}, {}
    while True:
        before = len(values)
        for entry in found:
            if entry not in values:
                value = value_of(entry[2], known)
                if value is not None:
                    values[entry] = known[entry[1]] = value
        if len(values) == before:
            break
    findings = []
    defined = set()
    for entry in found:
        if entry not in values:
            continue
        where, name, value = entry[0], entry[1], values[entry]
        defined.add(name)
        documented = table.get(name)
        if name in ours and documented is not None:
            mend = "it leaves the list" if (value - documented[0]) % WORD == 0 else \
                "it takes FrameMaker's value and leaves the list"
            findings.append(f"{where}: {name} is {shown(value)} here and listed as ours ({ours_shown}), "
                            f"but FrameMaker documents it as {shown(documented[0])}: {mend}")
        elif documented is not None and (value - documented[0]) % WORD != 0:
            findings.append(f"{where}: {name} is {shown(value)} here, FrameMaker's is {shown(documented[0])}")
        elif documented is None and name not in ours:
            findings.append(f"{where}: {name} is {shown(value)} here; FrameMaker documents no such "
                            f"constant and {ours_shown} does not list it as ours")
    for name, (reason, number) in sorted(ours.items(), key=lambda item: item[1][1]):
        if name in table and name not in defined:
            findings.append(f"{ours_shown}:{number}: {name} is listed as ours, but FrameMaker documents it as "
                            f"{shown(table[name][0])}: it leaves the list")
        if not reason:
            findings.append(f"{ours_shown}:{number}: {name} is listed as ours without a reason")
    return findings


def main(argv):
    usage = __doc__.split("\n\n")[-1]
    values, args = source_check.options(argv, {"table": None, "fcodes": None, "ours": None, "expect": None}, 1)
    if args is None:
        print(usage, file=sys.stderr)
        return 2
    root = args[0]
    here = os.path.join(root, "platform", "constants")
    table = values["table"] or os.path.join(here, "framemaker-constants.tsv")
    fcodes = values["fcodes"] or os.path.join(here, "framemaker-fcodes.tsv")
    ours = values["ours"] or os.path.join(here, "ours.tsv")
    return source_check.report(findings_of(root, table, fcodes, ours), values["expect"], "findings",
                               "constants: every constant of platform/ is FrameMaker's or listed as ours")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
