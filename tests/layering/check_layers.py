#!/usr/bin/env python3
"""check_layers.py -- keeps the #include lines to the module's layers.

The module stands in layers (docs/architecture.md):

    platform < Common/text < Common/system < Common/ui < Common/documents
             < xpath < tools

and the simulated FrameMaker (platform/sim) stands beside it, in folders
of its own:

    core < os < model < ui < files < others < api < user

A file may include its own layer (or folder) and the layers below; nothing
includes the simulation's user/ (the driver and the user's actions) but
user/ itself, and no file stands directly in platform/sim/; the module
never includes the simulation and the simulation never includes the
module; the module's code
uses no POSIX or Linux header (it must still read as a Windows module:
platform/ is where such calls are declared). Of the simulation the host
includes only the driver (user/); the tests, the benchmarks and the fuzz
targets may include anything and are not read.

Every way a directive reaches a file counts: "path" and <path> alike
(the project root is on the include path, so <Common/text/strings.h>
finds the project's header), paths through .. , #include_next and
#import, comments inside the directive and lines continued with a
backslash. A header named through a macro is a finding of its own: the
check cannot tell where it leads.

Usage: check_layers.py [--expect FILE] ROOT
Prints one line per finding, "file:line: what", and exits 1 when there is
one. With --expect, the findings must be exactly the lines of FILE (that is
how the checker's own test shows it fails where it should).
"""
import os
import re
import sys

sys.dont_write_bytecode = True   # leave the source tree as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import source_check  # noqa: E402

# Rank of each layer of the module; platform/client (the API client layer's
# connection) is platform's.
LAYERS = [
    ("platform", 0),
    ("Common/text", 1),
    ("Common/system", 2),
    ("Common/ui", 3),
    ("Common/documents", 4),
    ("xpath", 5),
    ("tools", 6),
]
SIM = "platform/sim"
# The simulation's folders, lowest first; a folder may include its own and
# those before it. user/ (the driver and the user's actions) is the top, so
# no other folder includes it.
SIM_FOLDERS = ["core", "os", "model", "ui", "files", "others", "api", "user"]
FREE = ("host", "tests", "bench", "fuzz", "examples", "resources", "docs", "build")
READ = ("Common", "xpath", "tools", "platform")
# The host is read for one rule only: of the simulation it includes the
# driver (platform/sim/user/) and nothing else.
HOST = "host"
SOURCE_ENDINGS = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc")

# POSIX headers that ISO C does not have, and the Linux/glibc families.
POSIX_HEADERS = set("""
aio.h cpio.h dirent.h dlfcn.h fcntl.h fmtmsg.h fnmatch.h ftw.h glob.h grp.h
iconv.h langinfo.h libgen.h monetary.h mqueue.h ndbm.h netdb.h nl_types.h
poll.h pthread.h pwd.h regex.h sched.h search.h semaphore.h spawn.h strings.h
stropts.h syslog.h tar.h termios.h trace.h ulimit.h unistd.h utime.h utmpx.h
wordexp.h alloca.h byteswap.h crypt.h elf.h endian.h err.h error.h execinfo.h
features.h getopt.h ifaddrs.h link.h malloc.h mntent.h paths.h pty.h shadow.h
utmp.h values.h
""".split())
POSIX_PREFIXES = ("sys/", "linux/", "asm/", "asm-generic/", "bits/", "gnu/",
                  "net/", "netinet/", "netpacket/", "arpa/", "scsi/", "mtd/")

# Every directive that pulls in a file: #include, GCC's #include_next and
# #import; the operand is "path", <path> or anything else (a macro the
# preprocessor expands to a path).
INCLUDE = re.compile(r'^\s*#\s*(include_next|include|import)\b\s*(.*)$')
OPERAND = re.compile(r'^([<"])([^>"]+)[>"]')
# What the scanner steps over whole: a comment, or a string or character
# literal (which may hold "/*" or "//" that start nothing).
TOKEN = re.compile(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def layer_of(path):
    """(name, rank) of a project path, ("sim", None) for the simulation,
    None for what is free or in no layer."""
    if path == SIM or path.startswith(SIM + "/"):
        return ("sim", None)
    best = None
    for name, rank in LAYERS:
        if path.startswith(name + "/") and (best is None or len(name) > len(best[0])):
            best = (name, rank)
    return best


def sim_folder(path):
    """The simulation's folder of a path in platform/sim, or None for a
    file directly in it or in a folder the simulation does not have."""
    parts = path[len(SIM) + 1:].split("/")
    if len(parts) > 1 and parts[0] in SIM_FOLDERS:
        return parts[0]
    return None


def check_sim_include(where, path, target):
    """The finding for an include from one file of the simulation to
    another, or None."""
    here, there = sim_folder(path), sim_folder(target)
    if here is None or there is None:
        return None
    if there == "user" and here != "user":
        return f"{where}: includes {target}: only the simulation's user/ includes user/"
    if SIM_FOLDERS.index(there) > SIM_FOLDERS.index(here):
        return f"{where}: includes {target}: sim/{here} may not include sim/{there} (a later folder)"
    return None


def is_module(path):
    return path.split("/")[0] in ("Common", "xpath", "tools")


def is_posix(header):
    return header in POSIX_HEADERS or header.startswith(POSIX_PREFIXES)


def project_path(root, path):
    """A path as the project names it (relative to ROOT, with / and no
    . or ..), or None when it lies outside the project."""
    if os.path.isabs(path):
        path = os.path.relpath(path, root)
    path = os.path.normpath(path).replace(os.sep, "/")
    if path == ".." or path.startswith("../"):
        return None
    return path


def target_path(root, src, quote, header):
    """The project path an include reaches, or None for a system header.
    The compiler looks for "name" first beside the including file, then,
    as for <name>, on the include path: the project root (for a path such
    as <Common/text/strings.h>). A name written with .. or as an absolute
    path is followed to where it leads."""
    if quote == '"':
        near = project_path(root, os.path.join(os.path.dirname(src), header))
        if near is not None and os.path.exists(os.path.join(root, near)):
            return near
    rooted = project_path(root, header)
    if rooted is not None and rooted.split("/")[0] in READ + FREE:
        return rooted
    if quote == '"' and near is not None and near.split("/")[0] in READ + FREE \
            and (".." in header.split("/") or os.path.isabs(header)):
        return near
    return None


def directives(lines):
    """(line number, directive text) of each preprocessor line that pulls
    in a file, with its comments taken out and its continued lines
    joined."""
    def blank(m):
        token = m.group(0)
        if token.startswith(("/*", "//")):
            return " " + "\n" * token.count("\n")
        return token
    text = TOKEN.sub(blank, "".join(lines))
    joined = text.split("\n")
    number = 0
    while number < len(joined):
        start = number
        line = joined[number]
        while line.endswith("\\") and number + 1 < len(joined):
            number += 1
            line = line[:-1] + joined[number]
        number += 1
        m = INCLUDE.match(line)
        if m:
            yield start + 1, m.group(1), m.group(2).strip()


def check_host(root, path, lines):
    """The host drives the simulation only through its driver (user/);
    everything else it may include."""
    findings = []
    for number, directive, operand in directives(lines):
        m = OPERAND.match(operand)
        target = target_path(root, path, *m.groups()) if m else None
        if target is not None and layer_of(target) == ("sim", None) and sim_folder(target) != "user":
            findings.append(f"{path}:{number}: includes {target}: the host uses only the simulation's "
                            f"driver ({SIM}/user/)")
    return findings


def check_file(root, path):
    findings = []
    here = layer_of(path)
    if is_module(path) and (here is None or here[0] == "platform"):
        findings.append(f"{path}:1: stands in no layer (Common/ code goes in text/, system/, ui/ or documents/)")
        return findings
    if here is not None and here[0] == "sim" and sim_folder(path) is None:
        findings.append(f"{path}:1: stands in no folder of the simulation "
                        f"(it goes in {', '.join(f + '/' for f in SIM_FOLDERS)})")
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    if path.startswith(HOST + "/"):
        return findings + check_host(root, path, lines)
    for number, directive, operand in directives(lines):
        where = f"{path}:{number}"
        m = OPERAND.match(operand)
        if not m:
            operand = operand.split("//")[0].strip()
            if operand:
                findings.append(f"{where}: #{directive} {operand}: names its header through a macro, "
                                f"which the check cannot follow (write the path)")
            continue
        quote, header = m.groups()
        target = target_path(root, path, quote, header)
        if target is None:
            if is_module(path) and is_posix(header):
                findings.append(f"{where}: uses the POSIX/Linux header <{header}>; "
                                f"only platform/ may (declare the call in platform/)")
            continue
        there = layer_of(target)
        if target.split("/")[0] in FREE:
            findings.append(f"{where}: includes {target}: only the host and tests use {target.split('/')[0]}/")
        elif here[0] == "sim":
            if there is not None and there[0] != "sim" and there[0] != "platform":
                findings.append(f"{where}: includes {target}: the simulation never includes the plug-in's code")
            elif there is not None and there[0] == "sim":
                finding = check_sim_include(where, path, target)
                if finding:
                    findings.append(finding)
        elif there is not None and there[0] == "sim":
            findings.append(f"{where}: includes {target}: the plug-in never includes the simulation")
        elif there is not None and there[1] > here[1]:
            findings.append(f"{where}: includes {target}: {here[0]} may not include {there[0]} (a higher layer)")
    return findings


def project_files(root):
    for top in READ + (HOST,):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def findings_of(root):
    findings = []
    for path in project_files(root):
        findings.extend(check_file(root, path))
    return findings


def main(argv):
    return source_check.run(argv, __doc__.split("\n\n")[-1], findings_of, "faults",
                            "layering: every include keeps to its layer")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
