#!/usr/bin/env python3
"""The fault sweep: every failable call of a writing command, refused once.

A scenario (tests/sweep/scenarios/*.sweep, docs/fault-sweep.md) sets up
files and documents, runs one command in one form, and reads back what
the user would find. The sweep runs it once clean, counting the failable
calls of each kind (`dump fault-calls`), then once per call with that one
call refused (`fault next OP after=N`), and judges every point by one rule:

 1. the run ends: no crash, no hang, no sanitizer report;
 2. every file on disk is as it was before the command or as the clean run
    left it, unless a message named that file;
 3. when the end state differs from the clean run's, the user was told: an
    alert or console message the clean run did not give, or another client
    answer than the clean run's;
 4. every change the user had not saved is still in its window, unsaved,
    unless the user asked for it to be saved;
 5. a setting stored before the command reads the same after a restart
    (the files after it, and the scenario's read-back), unless the command
    was to change it: then what reads otherwise than after the clean run
    is held to rules 2 and 3.

A point listed in the scenario's exceptions is reported, not failed; a
pending one that holds is noted so that its entry can go.

    sweep.py --host HOST [--module MODULE] [--jobs N] [--sample N] [--sample-other N] SCENARIO...
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

TIMEOUT = 60
SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
HANDLE = re.compile(r"0x[0-9a-fA-F]+")


class Scenario:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.options = {}
        self.sections = {k: [] for k in ("setup", "command", "cancel", "readback", "user-changes", "exceptions")}
        section = None
        with open(path, encoding="utf-8") as f:
            for raw in f:
                line = raw.rstrip("\r\n")
                if line.startswith("#") or not line.strip():
                    continue
                m = re.fullmatch(r"\[([a-z-]+)\]", line.strip())
                if m:
                    section = m.group(1)
                    if section != "scenario" and section not in self.sections:
                        raise SystemExit(f"{path}: unknown section [{section}]")
                    continue
                if section == "scenario":
                    key, _, value = line.partition(":")
                    self.options[key.strip()] = value.strip()
                elif section is None:
                    raise SystemExit(f"{path}: a line before any section: {line}")
                else:
                    self.sections[section].append(line)
        self.running = self.options.get("session", "running") == "running"
        self.restart = self.options.get("restart", "yes") == "yes"
        self.changes_settings = self.options.get("changes-settings", "no") == "yes"
        self.saves = {p.lower() for p in self.options.get("saves", "").split()}
        self.folders = self.options.get("folders", "C:\\").split()
        # The command's first form is swept whole everywhere; another form
        # may be sampled where runs are slow (--sample-other).
        self.other_form = self.options.get("form", "first") == "other"
        self.user_changes = []
        for entry in self.sections["user-changes"]:
            doc, _, text = entry.partition("|")
            self.user_changes.append((doc.strip(), text.strip()))
        self.exceptions = {}
        for entry in self.sections["exceptions"]:
            parts = [p.strip() for p in entry.split("|")]
            if len(parts) != 3 or not re.fullmatch(r"[a-z-]+ \d+", parts[0]):
                raise SystemExit(f"{path}: an exception is 'OP N | reason | what the user was told': {entry}")
            self.exceptions[parts[0]] = (parts[1], parts[2])
        if not self.sections["command"]:
            raise SystemExit(f"{path}: no [command]")

    def script(self, fault=None, command=None, baseline=False, answers=0, closes=0):
        """The session script of one run: the set-up, the files before the
        command, the fault, the command and what the user then finds."""
        out = []
        trees = [f"file tree {d}" for d in self.folders]
        placed = False
        for line in self.sections["setup"]:
            if line.strip() == "@before":
                out += trees
                placed = True
            else:
                out.append(line)
        if not placed:
            out += trees
        if not baseline or not self.running:
            if fault:
                out.append(f"fault next {fault[0]} after={fault[1]}")
            if self.running:
                out.append("fault count")
            out.append("@command")
            out += ["answer yes"] * answers
            lines = list(command if command is not None else self.sections["command"])
            # A dialog kept up after what the clean run did: the user closes
            # it by its close box, which every dialog takes as Cancel.
            lines[-1:-1] = ["dialog close next"] * closes
            out += lines
            out.append("dump fault-calls")
        out.append("@after")
        out.append("dump alerts")
        out.append("dump open-documents")
        out += trees
        if self.restart:
            out += ["answer no"] * 8
            out.append("restart")
            out.append("@restarted")
            out += trees
            out += self.sections["readback"]
        out += ["answer no"] * 8
        return out


class Run:
    """One run of the host and what its transcript shows."""

    def __init__(self, host, module, scenario, lines):
        marks = {}
        script = []
        for line in lines:
            if line.startswith("@"):
                marks[line[1:]] = len(script)
            else:
                script.append(line)
        self.lines = script
        # From standard input, so that the scenario's fixtures are read from
        # its own folder and nothing is written beside it.
        cmd = [host] + (["--module", module] if module else []) + ["-"]
        try:
            p = subprocess.run(cmd, input=("\n".join(script) + "\n").encode("utf-8"), capture_output=True,
                               timeout=TIMEOUT, cwd=os.path.dirname(os.path.abspath(scenario.path)))
            self.code, self.out, self.err = p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode(
                "utf-8", "replace")
            self.hung = False
        except subprocess.TimeoutExpired as e:
            self.code, self.hung = None, True
            self.out = (e.stdout or b"").decode("utf-8", "replace")
            self.err = (e.stderr or b"").decode("utf-8", "replace")
        # The transcript, action by action, matched to the script's lines.
        self.actions = []
        for line in self.out.split("\n"):
            if line.startswith("> "):
                self.actions.append([line[2:], ""])
            elif self.actions:
                self.actions[-1][1] += line + "\n"
        self.marks = marks
        self.stopped_at = None
        m = re.search(r":(\d+): (.*)", self.err)
        if self.code == 2 and m:
            self.stopped_at = (int(m.group(1)) - 1, m.group(2))

    def printed(self, index):
        return self.actions[index][1] if index < len(self.actions) else None

    def between(self, start_mark, end_mark):
        """What the actions from one mark to the next printed."""
        a = self.marks.get(start_mark)
        b = self.marks.get(end_mark)
        if a is None or b is None:
            return None
        return "".join(self.printed(i) or "" for i in range(a, b))

    def output_of(self, action, nth_from_mark, mark):
        """What the nth action of that text after the mark printed."""
        start = self.marks.get(mark, 0)
        seen = 0
        for i in range(start, len(self.lines)):
            if self.lines[i] == action:
                if seen == nth_from_mark:
                    return self.printed(i)
                seen += 1
        return None


def parse_tree(text):
    files = {}
    if text is None:
        return None
    for line in text.split("\n"):
        m = re.fullmatch(r"  (.*) (\d+ bytes [0-9a-f]{16})", line)
        if m:
            files[m.group(1)] = m.group(2)
    return files


def parse_alerts(text):
    """The alerts as their texts (numbers and answers aside)."""
    if text is None:
        return None
    alerts, cur = [], None
    for line in text.split("\n"):
        if re.match(r"  \d+\. ", line):
            cur = [line.split(" ", 3)[-1]]
            alerts.append(cur)
        elif cur is not None and line.strip():
            cur.append(line.strip())
    return ["\n".join(a) for a in alerts]


def split_documents(text):
    docs, cur = {}, None
    if text is None:
        return None
    for line in text.split("\n"):
        m = re.fullmatch(r"  (document|book) (.*?)((?: \[hidden\])?)((?: \[changed\])?)", line)
        if m:
            cur = m.group(2).lower()
            docs[cur] = {"changed": bool(m.group(4)), "body": ""}
        elif cur is not None:
            docs[cur]["body"] += line + "\n"
    return docs


class State:
    """What the user finds after one run."""

    def __init__(self, scenario, run, baseline=False):
        self.run = run
        folders = scenario.folders
        after = "after"
        # Trees: first before the command, then after it, then after the restart.
        self.before = {d: parse_tree(run.output_of(f"file tree {d}", 0, None)) for d in folders}
        self.after = {d: parse_tree(run.output_of(f"file tree {d}", 0, after)) for d in folders}
        self.restarted = {d: parse_tree(run.output_of(f"file tree {d}", 0, "restarted")) for d in folders}
        self.alerts = parse_alerts(run.output_of("dump alerts", 0, after))
        self.documents = split_documents(run.output_of("dump open-documents", 0, after))
        self.documents_text = HANDLE.sub("0x?", run.output_of("dump open-documents", 0, after) or "")
        self.command_text = run.between("command", "after") or ""
        self.console = re.findall(r"\[console\][^\n]*(?:\n    [^\n]*)*", self.command_text)
        self.answers = re.findall(r"the plug-in answered (-?\d+)", self.command_text)
        if run.marks.get("restarted") is not None:
            start = run.marks["restarted"] + len(folders)
            self.readback = "".join(run.printed(i) or "" for i in range(start, len(run.lines) - 8))
            self.readback = HANDLE.sub("0x?", self.readback)
        else:
            self.readback = ""
        calls = run.output_of("dump fault-calls", 0, None) or ""
        self.calls = [(m.group(1), int(m.group(2))) for m in re.finditer(r"  ([a-z-]+): (\d+)", calls)]


def told_text(state, clean):
    """What the point's run told the user beyond what the clean run told."""
    new_alerts = [a for a in (state.alerts or []) if a not in (clean.alerts or [])]
    new_console = [c for c in state.console if c not in clean.console]
    return new_alerts + new_console


def judge(scenario, clean, baseline, state, point, cancelled=False):
    """The rule's findings for one point: a list of what breaks it. A
    run the user cancelled at a greyed item is held to the files before
    the command and to the dialog saying why, not to the clean run's end."""
    found = []
    run = state.run
    # 1. The run ends.
    if run.hung:
        return [f"rule 1: the run did not end within {TIMEOUT} s"]
    if SANITIZER.search(run.err) or SANITIZER.search(run.out):
        found.append("rule 1: a sanitizer report: " + SANITIZER.search(run.err + run.out).group(0))
    if run.code not in (0, 2, 3):
        return found + [f"rule 1: the host ended with code {run.code}: {run.err.strip()[-300:]}"]
    if run.code == 2:
        where = run.stopped_at
        msg = where[1] if where else run.err.strip()[-300:]
        return found + [f"the script stopped: {msg}"]
    told = told_text(state, clean)
    told_all = "\n".join(told).lower()
    answered_otherwise = state.answers != clean.answers

    def named(path):
        base = path.split("\\")[-1].lower()
        return base in told_all

    # 2. Every file as before or as the clean run left it, unless named.
    for d in scenario.folders:
        for phase, mine, theirs, first in (("after the command", state.after[d], clean.after[d], state.before[d]),
                                           ("after the restart", state.restarted[d], clean.restarted[d],
                                            baseline.restarted[d])):
            if mine is None or theirs is None or first is None:
                if scenario.restart or phase == "after the command":
                    found.append(f"the end state could not be read ({phase})")
                continue
            for path in sorted(set(mine) | set(theirs) | set(first)):
                now = mine.get(path)
                if now in (first.get(path), theirs.get(path)):
                    continue
                if named(path):
                    continue
                what = lambda v: "missing" if v is None else v
                found.append(f"rule 2: {d}{path} {phase} is {what(now)}: before {what(first.get(path))}, "
                             f"clean run {what(theirs.get(path))}; no message named it")
    # 3. A different end state is told.
    differs = []
    for d in scenario.folders:
        if state.after[d] != clean.after[d]:
            differs.append("files on disk")
        if state.restarted[d] != clean.restarted[d]:
            differs.append("files after the restart")
    if state.documents_text != clean.documents_text:
        differs.append("open documents")
    if state.readback != clean.readback:
        differs.append("settings read back after the restart")
    if cancelled:
        if not told:
            found.append("a dialog item was greyed and neither the dialog nor an alert said why")
    elif differs and not told and not answered_otherwise:
        found.append("rule 3: the end state differs from the clean run's (" + ", ".join(sorted(set(differs))) +
                     ") and the user was not told")
    # 4. The user's unsaved changes are still in their windows.
    for doc, text in scenario.user_changes:
        d = (state.documents or {}).get(doc.lower())
        if d is None:
            found.append(f"rule 4: {doc} with the user's unsaved change is no longer open")
        elif text not in d["body"]:
            found.append(f"rule 4: {doc} no longer holds the user's change {text!r}")
        elif not d["changed"] and doc.lower() not in scenario.saves:
            found.append(f"rule 4: {doc} holds the user's change but is no longer marked changed")
    # 5. Settings read back after a restart.
    if scenario.sections["readback"]:
        if not scenario.changes_settings and state.readback != baseline.readback:
            found.append("rule 5: a setting stored before reads otherwise after the restart")
        # A command that is to change settings: what it stored otherwise
        # than the clean run is held to rule 3 (told) and rule 2 (the file).
    return found


def unanswered(run):
    return run.stopped_at is not None and "no answer queued" in run.stopped_at[1]


def unqueued(run):
    return run.stopped_at is not None and "no action queued for the modal dialog" in run.stopped_at[1]


def cancelled_at(scenario, run):
    """The command's lines with the action on the greyed item, and the
    dialog actions after it, replaced by the dialog's close box."""
    command = scenario.sections["command"]
    m = re.search(r"item (\d+) is greyed", run.stopped_at[1])
    k = len(command) - 1
    for i, line in enumerate(command[:-1]):
        words = line.split()
        if m and len(words) > 2 and words[0] == "dialog" and words[2] == m.group(1):
            k = i
            break
    return command[:k] + ["dialog close next", command[-1]]


def greyed(run):
    return run.stopped_at is not None and "greyed" in run.stopped_at[1]


def sweep(args, scenario):
    host = os.path.abspath(args.host)
    module = os.path.abspath(args.module) if args.module else None
    baseline_run = Run(host, module, scenario, scenario.script(baseline=True))
    clean_run = Run(host, module, scenario, scenario.script())
    problems = []
    if clean_run.code != 0 or baseline_run.code != 0:
        bad = clean_run if clean_run.code != 0 else baseline_run
        return [f"{scenario.name}: the clean run fails (code {bad.code}): {bad.err.strip()[-500:]}\n{bad.out[-2000:]}"], 0, []
    baseline = State(scenario, baseline_run, baseline=True)
    clean = State(scenario, clean_run)
    points = [(op, n) for op, count in clean.calls for n in range(count)]
    sample = args.sample or (args.sample_other if scenario.other_form else 0)
    if sample and len(points) > sample:
        # A fixed sample: every kth point, the same in every run.
        step = len(points) / sample
        points = [points[int(i * step)] for i in range(sample)]

    def one(point):
        run = Run(host, module, scenario, scenario.script(fault=point))
        note = ""
        answers = 0
        closes = 0
        while (unanswered(run) or unqueued(run)) and answers + closes < 4:
            # A question the clean run never asked: the user answers it
            # as the first button (Yes, OK, Continue), and it has told. A
            # dialog that stays up: the user closes it.
            if unanswered(run):
                answers += 1
            else:
                closes += 1
            run = Run(host, module, scenario, scenario.script(fault=point, answers=answers, closes=closes))
            note = f" (answered {answers} question(s) yes, closed {closes} dialog(s))"
        if greyed(run):
            # A dialog item greyed by the refused call: the user does what
            # the clean run did up to it, then closes the dialog (Cancel);
            # the point holds when the dialog or an alert said why.
            command = scenario.sections["cancel"] or cancelled_at(scenario, run)
            run = Run(host, module, scenario, scenario.script(fault=point, command=command))
            note = " (a greyed item: cancelled)"
            return point, judge(scenario, clean, baseline, State(scenario, run), point, cancelled=True), note
        state = State(scenario, run)
        return point, judge(scenario, clean, baseline, state, point), note

    if args.show:
        op, n = args.show.split(":")
        run = Run(host, module, scenario, scenario.script(fault=(op, int(n))))
        print("\n".join(run.lines))
        print(run.out)
        print(run.err)
        print("found:", judge(scenario, clean, baseline, State(scenario, run), None))
        return [], 0, []
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(one, points))
    notes = []
    for (op, n), found, note in results:
        key = f"{op} {n}"
        where = f"{scenario.name}: {op} call #{n + 1} (fault next {op} after={n}){note}"
        if found and key in scenario.exceptions:
            reason, told = scenario.exceptions[key]
            notes.append(f"excepted {where}: {reason} [told: {told}]")
        elif found:
            problems.append(where + "\n    " + "\n    ".join(found))
        elif key in scenario.exceptions:
            notes.append(f"holds now, its exception can go: {where}")
    for key in scenario.exceptions:
        op, n = key.split()
        if (op, int(n)) not in points and len(points) == sum(c for _, c in clean.calls):
            notes.append(f"{scenario.name}: exception {key} names no failable call of the clean run")
    return problems, len(points), notes


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--host", required=True)
    ap.add_argument("--module")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("HV_SWEEP_JOBS", "1")))
    ap.add_argument("--sample", type=int, default=0, help="run only this many points, spread evenly")
    ap.add_argument("--sample-other", type=int, default=0,
                    help="run only this many points of a scenario of a command's other form")
    ap.add_argument("--propose", action="store_true", help="print the failing points as exception lines")
    ap.add_argument("--expect-failure", action="store_true",
                    help="succeed only when some point breaks the rule (the test of the rule itself)")
    ap.add_argument("--show", help="OP:N -- print that point's script, transcript and findings")
    ap.add_argument("scenarios", nargs="+")
    args = ap.parse_args()
    failed = False
    points_failed = False   # a point broke the rule (not the clean run)
    for path in args.scenarios:
        scenario = Scenario(path)
        problems, count, notes = sweep(args, scenario)
        print(f"{scenario.name}: {count} points, {len(problems)} breaking the rule")
        for n in notes:
            print("  " + n)
        for p in problems:
            print("  FAIL " + p)
            if args.propose:
                m = re.search(r": ([a-z-]+) call #(\d+) ", p)
                if m:
                    first = p.split("\n")[1].strip()
                    print(f"    proposed: {m.group(1)} {int(m.group(2)) - 1} | pending: {first} | ")
        failed = failed or bool(problems)
        points_failed = points_failed or (bool(problems) and count > 0)
    if args.expect_failure:
        if not points_failed:
            print("no point broke the rule, but this scenario's command breaks it on purpose")
        return 0 if points_failed else 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
