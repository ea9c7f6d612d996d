#!/usr/bin/python3
"""End to end: every text question a screen reader can ask, asked of every
text of QUELIN4's window or the installer's, through AT-SPI (pyatspi) on a
private session bus as a reader asks it: the text at, before and after every
offset (and one past either end) for every kind of boundary (character, word
start and end, sentence start and end, line start and end), the character,
its extents and the attribute run at each offset, the whole text, the
selections and the range's extents. Each field is asked empty and full, with
the caret at its start, middle and end; each result or status line empty and
full. Every question must be answered within a reader's bound and inside the
text, and the program's CPU must then be idle: a question that sets the
program spinning, as Qt 6.4's own answers did, fails here.

  --program quelin4: the four fields and the four results.
  --program install: the two fields and the status line.

Exit code 77 (a skip) only when no virtual X server can be had.
"""

import os
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EFFECT_TIMEOUT, Display, Failure, Machine, ended_early, log, poll, start_installer)
import keyboard_and_reader_test as reader  # noqa: E402
from keyboard_and_reader_test import (  # noqa: E402
    FIELD_NAMES, FIGURES_1990, RESULT_NAMES, AccessibilityBus, descendants, find,
    reader_test_main, start_quelin4, text_of, watched)

ANSWER_BOUND_MS = 5000  # for each question: a reader's patience, to catch a hang
IDLE_WINDOW = 2.0  # seconds over which a spinning program is caught
IDLE_SHARE = 0.5  # of one CPU; the program's own timers take a sliver of it
INSTALL_TITLE = "quelin text sweep"
INSTALLED = "Installation successfully terminated !!"


def boundaries():
    atspi = reader.pyatspi
    return [atspi.TEXT_BOUNDARY_CHAR, atspi.TEXT_BOUNDARY_WORD_START, atspi.TEXT_BOUNDARY_WORD_END,
            atspi.TEXT_BOUNDARY_SENTENCE_START, atspi.TEXT_BOUNDARY_SENTENCE_END,
            atspi.TEXT_BOUNDARY_LINE_START, atspi.TEXT_BOUNDARY_LINE_END]


def ask(label: str, text, question: str, *arguments):
    try:
        return getattr(text, question)(*arguments)
    except Exception as error:  # pyatspi raises GLib's errors for a question not answered
        raise Failure(f"{label}: {question}{arguments} got no answer: {error}")


def sweep(label: str, accessible) -> int:
    """Every question of the text of `accessible`; the number asked."""
    atspi = reader.pyatspi
    text = accessible.queryText()
    try:
        length = text.characterCount
    except Exception as error:
        raise Failure(f"{label}: the length got no answer: {error}")
    whole = ask(label, text, "getText", 0, -1)
    if len(whole) != length:
        raise Failure(f"{label}: {length} characters, but the text is {whole!r}")
    asked = 0
    for offset in range(-1, length + 2):
        for boundary in boundaries():
            for question in ["getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"]:
                segment, start, end = ask(label, text, question, offset, boundary)
                asked += 1
                if not (0 <= start <= end <= length and segment == whole[start:end]):
                    raise Failure(f"{label}: {question}({offset}, {boundary}) of {whole!r} "
                                  f"answered {segment!r} at {start}-{end}")
        ask(label, text, "getCharacterAtOffset", offset)
        ask(label, text, "getCharacterExtents", offset, atspi.DESKTOP_COORDS)
        _, start, end = ask(label, text, "getAttributeRun", offset, True)
        if 0 <= offset < length and not start <= offset < end:
            raise Failure(f"{label}: the attribute run at {offset} of {whole!r} is {start}-{end}")
        asked += 3
    for question, arguments in [("getNSelections", ()), ("getSelection", (0,)),
                                ("getRangeExtents", (0, length, atspi.DESKTOP_COORDS)),
                                ("getDefaultAttributes", ())]:
        ask(label, text, question, *arguments)
        asked += 1
    return asked


def sweep_field(label: str, field) -> int:
    """A field's questions with the caret at its start, middle and end."""
    length = field.queryText().characterCount
    asked = 0
    for caret in sorted({0, length // 2, length}):
        ask(label, field.queryText(), "setCaretOffset", caret)
        asked += sweep(f"{label} (caret at {caret})", field)
    return asked


def cpu_seconds(pid: int) -> float:
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def check_idle(pid: int, label: str) -> None:
    """The program takes no more than a sliver of a CPU once the questions are answered."""
    used = cpu_seconds(pid)
    time.sleep(IDLE_WINDOW)  # a window over which a spin shows, not a wait for an effect
    share = (cpu_seconds(pid) - used) / IDLE_WINDOW
    if share > IDLE_SHARE:
        raise Failure(f"{label}: after the questions the program keeps {share:.0%} of a CPU busy")


def text_objects(app) -> list:
    found = []
    for accessible in descendants(app):
        try:
            accessible.queryText()
        except NotImplementedError:
            continue
        found.append(accessible)
    return found


def set_text(label: str, field, value: str) -> None:
    if not ask(label, field.queryEditableText(), "setTextContents", value):
        raise Failure(f"{label}: the field refused {value!r}")


def press(label: str, button) -> None:
    action = button.queryAction()
    if not ask(label, action, "doAction", 0):
        raise Failure(f"{label}: the button refused to be pressed")


def check_every_text_is_swept(app, swept: list, label: str) -> None:
    others = [f"[{a.getRoleName()}] {a.name!r}" for a in text_objects(app)
              if not any(a == s for s in swept)]
    if others:
        raise Failure(f"{label}: texts the sweep did not ask: {others}")


def calculator(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    reader.pyatspi.setTimeout(ANSWER_BOUND_MS, ANSWER_BOUND_MS)
    program = start_quelin4(args, scratch, bus)
    with watched(display, program):
        def alive():
            ended_early(program, "QUELIN4")

        app = reader.application_on_bus(bus.pump, program.pid, alive)
        fields = [find(app, "text", name) for name in FIELD_NAMES]
        results = [find(app, "label", name, labelled=True) for name in RESULT_NAMES]
        check_every_text_is_swept(app, fields + results, "QUELIN4")
        asked = 0
        for field, name in zip(fields, FIELD_NAMES):
            asked += sweep_field(f"the empty {name} field", field)
        for result, name in zip(results, RESULT_NAMES):
            asked += sweep(f"the empty {name} result", result)

        for field, name, value in zip(fields, FIELD_NAMES, ["1990", "1", "1", "0"]):
            set_text(f"the {name} field", field, value)
        press("calculate", find(app, "push button", "calculate"))
        poll(f"the figures {FIGURES_1990}", EFFECT_TIMEOUT,
             lambda: [text_of(r) for r in results] == FIGURES_1990, alive)
        for field, name in zip(fields, FIELD_NAMES):
            asked += sweep_field(f"the full {name} field", field)
        for result, name in zip(results, RESULT_NAMES):
            asked += sweep(f"the {name} result {text_of(result)!r}", result)
        log(f"ok: QUELIN4 answered {asked} text questions of its fields and results")
        check_idle(program.pid, "QUELIN4")
        alive()
        log("ok: and its CPU is idle afterwards")


def installer(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    reader.pyatspi.setTimeout(ANSWER_BOUND_MS, ANSWER_BOUND_MS)
    machine = Machine(scratch / "user", display)
    machine.env = bus.program_env(machine.env)
    for program_file, name in [(args.install, "install"), (args.progman, "ProgMan")]:
        (machine.drive / name).write_bytes(program_file.read_bytes())
        (machine.drive / name).chmod(0o755)
    (machine.drive / "README.TXT").write_text("Read me.\n", encoding="utf-8")
    (machine.drive / "INSTALL.INI").write_text(
        f"[Install]\nInstallTitle={INSTALL_TITLE}\nDir=~/a long proposed/directory name\n"
        "GroupTitle=Quelin\nExeName=README.TXT\nExetitle=Read me\nPutInSysDir=ProgMan\n",
        encoding="utf-8")
    program, alive = start_installer(machine, "install.log")
    with watched(display, program):
        app = reader.application_on_bus(bus.pump, program.pid, alive)
        directory = find(app, "text", "Directory name")
        group = find(app, "text", "Windows Group")
        status = next(a for a in descendants(app) if a.getRoleName() == "status bar")
        check_every_text_is_swept(app, [directory, group, status], "install")
        asked = sweep_field("the proposed directory", directory) + \
            sweep_field("the proposed group", group) + sweep("the empty status line", status)
        for field, name in [(directory, "directory"), (group, "group")]:
            set_text(f"the {name} field", field, "")
            asked += sweep_field(f"the empty {name} field", field)

        set_text("the directory field", directory, str(machine.target))
        set_text("the group field", group, "Quelin")
        press("INSTALL", find(app, "push button", "INSTALL"))

        def installed():
            status.clearCache()
            return status.name == INSTALLED
        poll(f"the status {INSTALLED!r}", EFFECT_TIMEOUT, installed, alive)
        asked += sweep(f"the status line {INSTALLED!r}", status)
        log(f"ok: the installer answered {asked} text questions of its fields and status line")
        check_idle(program.pid, "the installer")
        alive()
        log("ok: and its CPU is idle afterwards")


def main() -> int:
    return reader_test_main("quelin-sweep-", calculator, installer)


if __name__ == "__main__":
    sys.exit(main())
