#!/usr/bin/env python3
"""check_symbols.py -- keeps what the built objects use to their layers.

The include check reads what a file names; a file can still reach a
function or a variable above it by declaring it itself (or by a header
that declares more than it owns). This check reads the built objects
instead: nm lists what each one defines and what it uses, and every use
of a name defined in another object must keep to the order of
check_layers.py:

- a layer of the module uses its own layer and those below; the module's
  connection (platform/client) hands FrameMaker the plug-in's callbacks,
  so it stands above tools/ here;
- the module uses of the simulation only the platform's own names (those
  platform/ declares, F_... and FA_...), as it would use FrameMaker's,
  in whatever folder the simulation defines them;
- the simulation uses nothing of the module's;
- a folder of the simulation uses its own and those before it
  (core < os < model < ui < files < others < api < user);
- the host calls of the simulation only the driver (sim/user) and the
  platform's own names; the objects the driver hands out
  (a document, the dialogs that are up) it uses by their own members.

Only strong definitions count: a name defined weak (an inline function,
a template's instance, a vtable without a key function) stands in every
object that uses it, and the include check already keeps its header in
order. Names no object defines (the C and C++ libraries, ICU, libxml2)
are free.

Usage: check_symbols.py [--expect FILE] [--nm PROGRAM] [--under DIR] OBJECTS
OBJECTS is a file naming one object a line, as CMake builds them
(CMakeFiles/<target>.dir/<source path>.o); the source path tells the
object's layer. --under DIR takes DIR/ off the front of each source
path (the checker's own test builds its small tree below tests/).
Prints one line per finding and exits 1 when there is one. With
--expect, the findings must be exactly the lines of FILE (that is how the
check's own test shows it fails where it should).
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True   # leave the source tree as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import check_layers  # noqa: E402
import source_check  # noqa: E402

NM_LINE = re.compile(r"^(.*?\.o(?:bj)?):\s*([0-9a-fA-F]*)\s+(\S)\s+(.*)$")
STRONG = set("TDBRGSC")        # global definitions nm prints; W, V, u are weak
CONNECTION = "platform/client"
TOP = len(check_layers.LAYERS)  # the connection's rank here
PLATFORM_NAME = re.compile(r"^(F_|FA_)\w+$")


def source_of(obj, under):
    """The source path an object was built from, relative to its target's
    folder, or None when the path is not CMake's."""
    path = obj.replace(os.sep, "/")
    cut = path.rfind(".dir/")
    if cut < 0:
        return None
    source = path[cut + len(".dir/"):]
    source = os.path.normpath(re.sub(r"\.o(bj)?$", "", source)).replace(os.sep, "/")
    if under:
        if not source.startswith(under.rstrip("/") + "/"):
            return None
        source = source[len(under.rstrip("/")) + 1:]
    return source


def unit_of(source):
    """What an object belongs to: ("module", layer, rank), ("sim", folder,
    index), ("host", "host", 0), or None for what the check leaves free."""
    if source.startswith(check_layers.HOST + "/"):
        return ("host", "host", 0)
    if source.startswith(CONNECTION + "/"):
        return ("module", CONNECTION, TOP)
    layer = check_layers.layer_of(source)
    if layer is None:
        return None
    if layer[0] == "sim":
        folder = check_layers.sim_folder(source)
        if folder is None:
            return None
        return ("sim", "sim/" + folder, check_layers.SIM_FOLDERS.index(folder))
    if layer[0] == "platform":
        return None
    return ("module",) + layer


def symbols_of(objects, nm):
    """{object: (defined names, used names)}, demangled."""
    table = {o: (set(), set()) for o in objects}
    for start in range(0, len(objects), 200):
        chunk = objects[start:start + 200]
        out = subprocess.run([nm, "-A", "-C"] + chunk, capture_output=True, text=True, check=True)
        for line in out.stdout.splitlines():
            m = NM_LINE.match(line)
            if not m or m.group(1) not in table:
                continue
            kind, name = m.group(3), m.group(4)
            if kind == "U":
                table[m.group(1)][1].add(name)
            elif kind in STRONG:
                table[m.group(1)][0].add(name)
    return table


def is_member(name):
    """Whether a demangled name belongs to a class (its method, static
    member, vtable or type information) rather than to a namespace."""
    if name.startswith(("typeinfo for ", "typeinfo name for ", "vtable for ", "VTT for ")):
        return True
    scope = re.sub(r"\[abi:\w+\]", "", name.split("(")[0]).split("::")[:-1]
    return bool(scope) and scope[-1][:1].isupper()


def rule_broken(user, owner, name):
    """Why `user` may not use `name`, which `owner` defines, or None."""
    if user == owner:
        return None
    if user[0] == "host":
        if owner[0] == "sim" and owner[1] != "sim/user" and not PLATFORM_NAME.match(name) \
                and not is_member(name):
            return "the host calls only the simulation's driver (sim/user) and the platform's names"
        return None
    if owner[0] == "host":
        return "nothing uses the host"
    if user[0] == "sim" and owner[0] == "module":
        return "the simulation never uses the plug-in's code"
    if user[0] == "module" and owner[0] == "sim":
        if not PLATFORM_NAME.match(name):
            return "the plug-in uses of the simulation only the platform's names (F_..., FA_...)"
        return None
    if owner[2] > user[2]:
        if user[0] == "sim":
            return f"{user[1]} may not use {owner[1]} (a later folder)"
        return f"{user[1]} may not use {owner[1]} (a higher layer)"
    return None


def findings_of(objects, nm, under):
    units = {}
    for obj in objects:
        source = source_of(obj, under)
        unit = unit_of(source) if source else None
        if unit is not None:
            units[obj] = (source, unit)
    table = symbols_of(sorted(units), nm)
    owners = {}
    for obj, (defined, _) in table.items():
        for name in defined:
            owners[name] = obj
    findings = []
    for obj, (_, used) in table.items():
        source, unit = units[obj]
        for name in sorted(used):
            if name not in owners:
                continue
            where, owner = units[owners[name]]
            why = rule_broken(unit, owner, name)
            if why:
                findings.append(f"{source}: uses {name}, defined in {where}: {why}")
    return findings


def main(argv):
    opts, args = source_check.options(argv, {"expect": None, "nm": "nm", "under": None}, 1)
    if args is None:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    with open(args[0], encoding="utf-8") as f:
        objects = [l.strip() for l in f if l.strip()]
    return source_check.report(findings_of(objects, opts["nm"], opts["under"]), opts["expect"], "faults",
                               f"layering: the {len(objects)} objects use nothing above them")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
