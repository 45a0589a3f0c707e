#!/usr/bin/env python3
"""check_whole_words.py -- keeps every word of a string literal whole.

A message the system shows is written as one string literal where it is
defined, so that searching the sources for any of its words finds it. Two
string literals that stand side by side (only blanks, line ends and
comments between them, so that the compiler joins them) with a word cut
between them ("... speci" "fication ...") hide that word from a search:
the first literal ends in a letter and the second begins with a small
letter. A literal that ends in an escape ("\\xAC" "tail", where the
split ends the escape) cuts no word. Raw literals are left alone.

Usage: check_whole_words.py [--expect FILE] ROOT
Reads the C and C++ sources of every folder of ROOT but build/ and this
check's own samples. Prints one line per finding, "file:line: what", and
exits 1 when there is one. With --expect, the findings must be exactly the
lines of FILE (that is how the checker's own test shows it fails where it
should).
"""
import os
import sys

sys.dont_write_bytecode = True   # leave the source tree as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

SOURCE_ENDINGS = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc")
SKIP = ("build", ".git", "tests/messages/samples")


def literal_units(body):
    """The characters of a literal's body as (text, is_escape) pairs."""
    units, i = [], 0
    while i < len(body):
        if body[i] != "\\":
            units.append((body[i], False))
            i += 1
            continue
        j = i + 2
        kind = body[i + 1] if i + 1 < len(body) else ""
        if kind == "x":
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
        elif kind in "01234567":
            while j < len(body) and j < i + 4 and body[j] in "01234567":
                j += 1
        elif kind == "u":
            j = i + 6
        elif kind == "U":
            j = i + 10
        units.append((body[i:j], True))
        i = j
    return units


def literals(text):
    """(line, body, raw) of each string literal in the text, in order, and
    for each whether only blanks and comments stand between it and the
    one before it."""
    out, i, n, line, joined = [], 0, len(text), 1, False
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c in " \t\r\f\v" or (c == "\\" and text.startswith("\n", i + 1)):
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            joined = False
        elif c == '"' or (c == "R" and text.startswith('R"', i)):
            raw = c == "R"
            start = line
            if raw:
                open_paren = text.find("(", i + 2)
                delim = ")" + text[i + 2:open_paren] + '"'
                end = text.find(delim, open_paren)
                end = n if end < 0 else end + len(delim)
                body = text[open_paren + 1:end - len(delim)]
            else:
                j = i + 1
                while j < n and text[j] != '"' and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                end = j + 1
                body = text[i + 1:j]
            line += text.count("\n", i, end)
            out.append((start, body, raw, joined))
            joined = True
            i = end
        else:
            # An identifier, a number or an operator; a literal's prefix
            # (u8, L, u, U) stands right before its quote and is passed
            # over without ending the run.
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if word in ("u8", "L", "u", "U", "u8R", "LR", "uR", "UR") and j < n and text[j] == '"':
                i = j - (1 if word.endswith("R") else 0)
                continue
            i = max(j, i + 1)
            joined = False
    return out


def cut_word(before, after):
    """The two halves of a word cut between two literals' bodies, or None."""
    left = literal_units(before)
    right = literal_units(after)
    if not left or not right or left[-1][1] or right[0][1]:
        return None
    if not left[-1][0].isascii() or not left[-1][0].isalpha():
        return None
    if not right[0][0].isascii() or not right[0][0].islower():
        return None
    k = len(left)
    while k > 0 and not left[k - 1][1] and left[k - 1][0].isascii() and left[k - 1][0].isalpha():
        k -= 1
    head = "".join(u[0] for u in left[k:])
    m = 0
    while m < len(right) and not right[m][1] and right[m][0].isascii() and right[m][0].isalpha():
        m += 1
    return head, "".join(u[0] for u in right[:m])


def check_file(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    findings, last = [], None
    for line, body, raw, joined in literals(text):
        if joined and last is not None and not raw and not last[2]:
            cut = cut_word(last[1], body)
            if cut:
                findings.append(f"{path}:{last[0]}: the word \"{cut[0]}{cut[1]}\" is cut in two across string "
                                f"literals (\"...{cut[0]}\" \"{cut[1]}...\"); write the text as one literal")
        last = (line, body, raw)
    return findings


def project_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root).replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if (d if rel == "." else rel + "/" + d) not in SKIP)
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def findings_of(root):
    findings = []
    for path in project_files(root):
        findings.extend(check_file(root, path))
    return findings


def main(argv):
    return source_check.run(argv, __doc__.split("\n\n")[-1], findings_of, "cut words",
                            "messages: no word is cut in two across string literals")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
