#!/usr/bin/env python3
"""dialogs_to_rc.py -- writes the Windows dialog templates (resource type 5,
DIALOGEX) of the module's dialogs, read from resources/dialogs/*.dlg
(docs/dialog-resources.md), as one resource script for windres.

Each dialog becomes a template named as the dialog in capitals (FrameMaker
finds a plug-in's resources by name in capitals): its title, size and
position, and for each item a control with the item's id, a Windows class
and style for its kind, its place, size and text, and its initial states
(disabled, hidden). An item's place in dialog units is the x,y
of the comment that ends its line; an item without one stands at the
left margin below the item before it.

Usage: dialogs_to_rc.py DIALOGS_DIR OUTPUT.rc
"""
import os
import re
import sys

# Kind: (class, style) of the control.
KINDS = {
    "frame": ("Button", "BS_GROUPBOX"),
    "button": ("Button", "BS_PUSHBUTTON | WS_TABSTOP"),
    "checkbox": ("Button", "BS_AUTOCHECKBOX | WS_TABSTOP"),
    "radio": ("Button", "BS_AUTORADIOBUTTON"),
    "image": ("Static", "SS_ETCHEDFRAME"),
    "list": ("ListBox", "LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP"),
    "textbox": ("Edit", "ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP"),
    "tribox": ("Button", "BS_AUTO3STATE | WS_TABSTOP"),
    "label": ("Static", "SS_LEFT"),
    "popup": ("ComboBox", "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP"),
}
PLACE = re.compile(r"#\s*(-?\d+)\s*,\s*(-?\d+)\s*$")


def words(line):
    """The line's words, quoted runs unescaped, up to a "#" that starts a word."""
    out, i, n = [], 0, len(line)
    while i < n:
        while i < n and line[i] in " \t":
            i += 1
        if i >= n or line[i] == "#":
            break
        word = []
        while i < n and line[i] not in " \t":
            if line[i] == '"':
                i += 1
                while i < n and line[i] != '"':
                    if line[i] == "\\" and i + 1 < n:
                        i += 1
                        word.append({"n": "\n"}.get(line[i], line[i]))
                    else:
                        word.append(line[i])
                    i += 1
                i += 1
            else:
                word.append(line[i])
                i += 1
        out.append("".join(word))
    return out


def read_dialog(path):
    dialog = {"name": None, "title": "", "size": (100, 100), "position": (100, 100), "items": []}
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = words(line.rstrip("\n"))
            if not w:
                continue
            if w[0] == "dialog":
                dialog["name"] = w[1]
            elif w[0] == "title":
                dialog["title"] = w[1]
            elif w[0] == "size":
                dialog["size"] = (int(w[1]), int(w[2]))
            elif w[0] == "position":
                dialog["position"] = (int(w[1]), int(w[2]))
            elif w[0] == "item":
                item = {"id": int(w[1]), "kind": w[2], "keys": {}, "flags": set(), "entries": []}
                for word in w[3:]:
                    if "=" in word:
                        key, value = word.split("=", 1)
                        if key == "entry":
                            item["entries"].append(value)
                        else:
                            item["keys"][key] = value
                    else:
                        item["flags"].add(word)
                m = PLACE.search(line)
                item["place"] = (int(m.group(1)), int(m.group(2))) if m else None
                dialog["items"].append(item)
    return dialog


def rc_text(text):
    """A resource-script string: quotes doubled, a line break as \\n."""
    return '"' + text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n") + '"'


def template(dialog):
    width, height = dialog["size"]
    x, y = dialog["position"]
    lines = [f"{dialog['name'].upper()} DIALOGEX {x}, {y}, {width}, {height}",
             "STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU",
             f"CAPTION {rc_text(dialog['title'])}",
             'FONT 8, "MS Shell Dlg"',
             "BEGIN"]
    next_y, groups = 7, set()
    for item in dialog["items"]:
        cls, style = KINDS[item["kind"]]
        size = item["keys"].get("size", "0x0")
        w, h = (int(v) for v in size.split("x"))
        if item["place"]:
            px, py = item["place"]
        elif w == 0 and h == 0:
            px, py = 0, 0
        else:
            px, py = 7, next_y
        if w or h:
            next_y = py + h + 3
        if item["kind"] == "button" and "default" in item["flags"]:
            style = style.replace("BS_PUSHBUTTON", "BS_DEFPUSHBUTTON")
        if item["kind"] == "radio" and item["keys"].get("group") not in groups:
            groups.add(item["keys"].get("group"))
            style += " | WS_GROUP | WS_TABSTOP"
        if "insensitive" in item["flags"]:
            style += " | WS_DISABLED"
        if "hidden" in item["flags"]:
            style += " | NOT WS_VISIBLE"
        text = item["keys"].get("label", item["keys"].get("text", item["keys"].get("image", "")))
        lines.append(f"    CONTROL {rc_text(text)}, {item['id']}, {rc_text(cls)}, {style}, {px}, {py}, {w}, {h}")
    lines.append("END")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    names = sorted(n for n in os.listdir(argv[1]) if n.lower().endswith(".dlg"))
    source = os.path.basename(os.path.normpath(argv[1]))
    parts = [f"/* Made by platform/win32/dialogs_to_rc.py from the dialogs of {source}/: do not edit. */",
             "#include <windows.h>", "#pragma code_page(65001)", ""]
    for name in names:
        parts.append(template(read_dialog(os.path.join(argv[1], name))))
        parts.append("")
    text = "\n".join(parts)
    old = None
    if os.path.exists(argv[2]):
        with open(argv[2], encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(argv[2], "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
