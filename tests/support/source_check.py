"""source_check.py -- the command line the repository's source checks share.

    check.py [--expect FILE] ROOT

Each check reads ROOT's files and gives one line per finding, "file:line:
what". The run prints the findings and exits 1 when there is one; with
--expect, the findings must be exactly the lines of FILE, which is how a
check's own test shows that it fails where it should.
"""
import sys


def run(argv, usage, findings_of, expected_name, clean_message):
    expect = None
    args = argv[1:]
    if len(args) == 3 and args[0] == "--expect":
        expect, args = args[1], args[2:]
    if len(args) != 1:
        print(usage, file=sys.stderr)
        return 2
    return report(findings_of(args[0]), expect, expected_name, clean_message)


def options(argv, defaults, count):
    """The "--name VALUE" options before a check's own arguments, by name
    (each starting from its default), and those arguments; None for the
    arguments when there are not `count` of them."""
    values = dict(defaults)
    args = argv[1:]
    while len(args) > count and args[0].startswith("--") and args[0][2:] in values:
        values[args[0][2:]] = args[1]
        args = args[2:]
    return values, (args if len(args) == count else None)


def report(findings, expect, expected_name, clean_message):
    """Prints the findings (exit status 1 when there is one), or, with
    expect naming a file, compares them with its lines."""
    if expect is not None:
        with open(expect, encoding="utf-8") as f:
            wanted = [l.rstrip("\n") for l in f if l.strip()]
        if sorted(findings) == sorted(wanted):
            print(f"the check finds exactly the {len(wanted)} expected {expected_name}")
            return 0
        print("expected:", *wanted, "found:", *findings, sep="\n  ")
        return 1
    for line in findings:
        print(line)
    if findings:
        return 1
    print(clean_message)
    return 0
