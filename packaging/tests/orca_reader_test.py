#!/usr/bin/python3
"""End to end with Orca, the screen reader blind users run: QUELIN4 and
install on a virtual X server with openbox and a private session bus, Orca
started on that bus (orca_launch.py), every key sent through xdotool. What
Orca says is read from its debug log, where it writes each utterance as it
speaks it; no speech server runs (Orca speaks to none, and says so).

  --program quelin4 (run as its tick host, --tick-host): the four figures of
    1990-01-01 0 h spoken after Calculate, with the focus left on the button; a
    field read whole when the focus comes back to it from a box; Ctrl+Left,
    Ctrl+Right, Ctrl+Home and Ctrl+End in each field, each question Orca asks of
    the field answered, and the window then still taking a key and painting it
    within a second; an auto-time walk of two ticks whose steps are spoken, 0 h
    and then 1 h, and no other; the button named "calculate" again when the
    focus comes back to it.
  --program install: the floppy question and the end of a run spoken, and
    the error box of a settings file whose floppy count is not a number.

Orca's log holds no change of a name or a description it could not speak.
Every wait is bounded, and none is for a timer: the calculator is QUELIN4's
tick host (calculator/tests/host: QUELIN4's own main and window, its walk's
timers held), and each step of the walk is a "tick" line the test writes to
its standard input.

Exit code 77 (a skip) only when no virtual X server can be had.
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EFFECT_TIMEOUT, WINDOW_TIMEOUT, Display, Failure, Machine, ended_early, log, poll,
    start_installer, stop)
from keyboard_and_reader_test import (  # noqa: E402
    FIELD_NAMES, TOLD_1990, AccessibilityBus, Window, close_from_the_menu, find,
    reader_test_main, start_quelin4, text_of, wait_for_focus, watched)

LAUNCHER = Path(__file__).resolve().parent / "orca_launch.py"
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+?)?\s*(\{.*\})?$")
# What Orca logs for a change of a name or description that it could not
# speak: Qt 6.4's bridge gives it the object where it speaks the text.
UNPRESENTABLE = ("ERROR: Could not process object:property-change:accessible-name",
                 "ERROR: Could not process object:property-change:accessible-description",
                 "SPEECH: bad content sent to speak()")
TOLD_1990_1H = "age 3.64, phase 15.75, right ascension 21.93, declination -11.76"
WALK_STEPS = [f"day 1, time 0: {TOLD_1990}", f"day 1, time 1: {TOLD_1990_1H}"]
WALK_STEP = re.compile(r"day \S+, time \S+: ")
TICK = b"tick\n"
FIELD_VALUES = ["1990", "1", "1", "0"]
# Keys that move the caret of a field of one word, after which Orca asks the
# field for the text around it: the key, the modifier held with it, and where
# the caret goes (0, the end, or nowhere: a field takes Ctrl+Home and Ctrl+End
# for nothing, which Orca only hears).
TO_START, TO_END, UNMOVED = "start", "end", None
CARET_CHORDS = [("Home", "", TO_START), ("End", "", TO_END), ("Left", "ctrl", TO_START),
                ("Right", "ctrl", TO_END), ("Home", "ctrl", UNMOVED), ("End", "ctrl", UNMOVED)]
ANSWER_TIMEOUT = 1.0  # seconds for the window to take a key and paint it: a hang, not a speed
CARET_EVENT_DONE = "^^^^^ PROCESS OBJECT EVENT object:text-caret-moved ^^^^^"
KEY_PROCESSED = "PROCESS ATSPI_KEY_PRESSED_EVENT: '{key}'"
KEY_DONE = "^^^^^ " + KEY_PROCESSED
INSTALL_TITLE = "quelin reader test"
FLOPPY_QUESTION = "Insert floppy 2 into drive please..."
INSTALLED = "Installation successfully terminated !!"
COUNT_ERROR = "'x' is not a valid integer value."


class Orca:
    """Orca on the test's session bus, its debug log in the scratch directory."""

    def __init__(self, scratch: Path):
        self.log_path = scratch / "orca-debug.log"
        self.scratch = scratch
        self.process = None

    def __enter__(self):
        if not shutil.which("orca"):
            raise Failure("Orca is not installed (Debian package orca)")
        home = self.scratch / "orca-home"
        runtime = self.scratch / "orca-run"
        for directory in [home, runtime]:
            directory.mkdir(parents=True, exist_ok=True)
        runtime.chmod(0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "SPEECHD_"))}
        env.update(HOME=str(home), XDG_DATA_HOME=str(home / ".local/share"),
                   XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
                   XDG_RUNTIME_DIR=str(runtime),
                   # No speech server is started for it: the log says what it speaks.
                   SPEECHD_CMD="/bin/false")
        with open(self.scratch / "orca.out", "wb") as out:
            self.process = subprocess.Popen(["/usr/bin/python3", str(LAUNCHER), str(self.log_path)],
                                            env=env, stdout=out, stderr=subprocess.STDOUT)
        self.wait_for_speech("Screen reader on.", 0)
        return self

    def __exit__(self, *_):
        stop(self.process)

    def alive(self) -> None:
        ended_early(self.process, "Orca",
                    lambda: (self.scratch / "orca.out").read_text(errors="replace")[-2000:])

    def lines(self) -> list[str]:
        try:
            return self.log_path.read_text(encoding="utf-8", errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def utterances(self) -> list[str]:
        return [m.group(1) for m in (SPOKEN.search(line) for line in self.lines()) if m]

    def said(self) -> int:
        """A mark: how many utterances there are so far."""
        return len(self.utterances())

    def wait_for_speech(self, text: str, since: int, watch=None, timeout=WINDOW_TIMEOUT) -> int:
        """Waits for Orca to say `text` (one whole utterance) after the mark `since`;
        returns the mark just after it."""
        def spoken():
            self.alive()
            if watch:
                watch()
            said = self.utterances()
            for index in range(since, len(said)):
                if said[index] == text:
                    return index + 1
            return None
        try:
            return poll(f"Orca to say {text!r}", timeout, spoken)
        except Failure as failure:
            raise Failure(f"{failure}; it said {self.utterances()[since:]}")

    def next_utterance(self, since: int, watch=None) -> str:
        def spoken():
            self.alive()
            if watch:
                watch()
            said = self.utterances()
            return said[since] if len(said) > since else None
        return poll("Orca to say something more", WINDOW_TIMEOUT, spoken)

    def wait_for_dealt_with(self, what: str, first: str, done: str, since: int,
                            watch=None) -> None:
        """Waits until the log shows, after its line `since`, a line holding `first`
        and after that one starting with `done`."""
        def dealt_with():
            self.alive()
            if watch:
                watch()
            lines = self.lines()[since:]
            start = next((i for i, line in enumerate(lines) if first in line), None)
            return start is not None and any(line.startswith(done) for line in lines[start:])
        poll(f"Orca to deal with {what}", WINDOW_TIMEOUT, dealt_with)

    def check_spoke_every_change(self) -> None:
        failed = [line for line in self.lines()
                  if line.split(" - ", 1)[-1].startswith(UNPRESENTABLE)]
        if failed:
            raise Failure(f"Orca could not speak {len(failed)} changes: {failed[:3]}")


def window_pixels(display: Display, window: str) -> str:
    env = dict(os.environ, DISPLAY=display.name)
    shot = subprocess.run(["import", "-window", window, "rgb:-"], env=env, capture_output=True,
                          timeout=WINDOW_TIMEOUT)
    if shot.returncode != 0:
        raise Failure(f"import could not read the window: {shot.stderr.decode(errors='replace')}")
    return hashlib.sha256(shot.stdout).hexdigest()


def check_answers_and_paints(display: Display, window: Window, field, label: str) -> None:
    """The window takes a typed key into `field` and paints it within a second, and
    takes it back the same way."""
    try:
        before_text = text_of(field)
    except Exception as error:  # the question got no answer
        raise Failure(f"{label}: the window does not answer a reader: {error}")
    for key, changed in [("7", lambda text: text != before_text),
                         ("BackSpace", lambda text: text == before_text)]:
        before = window_pixels(display, window.id)
        display.xdotool("key", key)
        deadline = time.monotonic() + ANSWER_TIMEOUT
        while True:
            late = time.monotonic() > deadline  # this look is the last
            try:
                answered = changed(text_of(field)) and window_pixels(display, window.id) != before
            except Exception:  # a reader's question that gets no answer
                answered = False
            if answered:
                break
            if late:
                raise Failure(f"{label}: the window did not take {key!r} and paint it within "
                              f"{ANSWER_TIMEOUT:.0f} s")


def tick(program: subprocess.Popen, alive) -> None:
    """One interval of the walk's timers in the tick host."""
    try:
        program.stdin.write(TICK)
        program.stdin.flush()
    except BrokenPipeError:
        alive()
        raise Failure("the tick host no longer reads its standard input")


def calculator(args, scratch: Path, display: Display, bus: AccessibilityBus, orca: Orca) -> None:
    if args.tick_host is None:
        raise Failure("--tick-host is needed: the test ticks the walk of QUELIN4's test host")
    program = start_quelin4(args, scratch, bus, program=args.tick_host, stdin=subprocess.PIPE)
    with watched(display, program):
        def alive():
            ended_early(program, "QUELIN4")
            orca.alive()

        mark = orca.wait_for_speech("year text.", 0, alive)
        window = Window(display, program.pid, "quelin", alive)
        app = bus.application(program.pid)
        fields = [find(app, "text", name) for name in FIELD_NAMES]

        # A calculation typed; the figures are heard with the focus on the button.
        for value in FIELD_VALUES:
            window.type(value)
            window.keys("Tab")
        mark = orca.wait_for_speech("calculate push button.", mark, alive)
        window.keys("Return")
        mark = orca.wait_for_speech(TOLD_1990, mark, alive)
        log("ok: Orca speaks the four figures of 1990-01-01 0 h after Calculate")

        # Back from a box, the year field (its text not selected, as Tab selects
        # it) is read whole.
        window.keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        mark = orca.wait_for_speech("year text.", mark, alive)
        window.keys("End")
        mark = orca.wait_for_speech("Text unselected.", mark, alive)
        window.keys("alt+h", "Return")
        mark = orca.wait_for_speech("OK push button.", mark, alive)
        display.press(window.box("Information"), "Escape")
        mark = orca.wait_for_speech("year text.", mark, alive)
        read = orca.next_utterance(mark, alive)
        if read != "1990.":
            raise Failure(f"Orca read the year field holding '1990' as {read!r}")
        log("ok: Orca reads the year field whole, '1990'")

        # The caret moved by word and to either end in every field: Orca asks the
        # field each time, and the window goes on taking keys and painting.
        for index, (field, name, value) in enumerate(zip(fields, FIELD_NAMES, FIELD_VALUES)):
            if index:
                window.keys("Tab")
                mark = orca.wait_for_speech(f"{name} text.", mark, alive)
            for key, modifier, caret in CARET_CHORDS:
                since = len(orca.lines())
                if modifier:
                    # Held until Orca has dealt with the caret's move, as a person
                    # holds it: Orca then asks for the word, not the character.
                    display.xdotool("keydown", modifier)
                try:
                    display.xdotool("key", key)
                    if caret is UNMOVED:
                        orca.wait_for_dealt_with(
                            f"the key {key}", KEY_PROCESSED.format(key=key),
                            KEY_DONE.format(key=key), since, alive)
                    else:
                        offset = len(value) if caret == TO_END else 0
                        orca.wait_for_dealt_with(
                            f"the caret at {offset} in the {name} field",
                            f"Dequeued object:text-caret-moved [text | {name}] ({offset},0,",
                            CARET_EVENT_DONE, since, alive)
                finally:
                    if modifier:
                        display.xdotool("keyup", modifier)
                label = f"{modifier + '+' if modifier else ''}{key} in the {name} field"
                check_answers_and_paints(display, window, field, label)
        log("ok: Ctrl+Left, Ctrl+Right, Ctrl+Home and Ctrl+End in each field, each question "
            "of Orca's answered, and the window still takes a key and paints it within a second")

        # An auto-time walk, a tick at a time: each step is heard where the focus is.
        window.keys("Tab", "Tab")  # from the time field to enable auto time
        mark = orca.wait_for_speech("enable auto time push button.", mark, alive)
        window.keys("Return")
        # The walk is on once the greyed button has handed the focus on, and
        # Orca is there to hear what the focused button tells.
        mark = orca.wait_for_speech("disable auto time push button.", mark, alive)
        for step in WALK_STEPS:
            tick(program, alive)
            mark = orca.wait_for_speech(step, mark, alive)
        log("ok: Orca speaks the walk's steps, 0 h and then 1 h, where the focus is")
        window.keys("Return")  # disable auto time, which has the focus

        # The news gone, the button is "calculate" again.
        window.keys("shift+Tab", "shift+Tab")
        orca.wait_for_speech("calculate push button.", mark, alive)
        log("ok: back on the button, Orca reads 'calculate'")
        steps = [said for said in orca.utterances() if WALK_STEP.match(said)]
        if steps != WALK_STEPS:
            raise Failure(f"two ticks of the walk were heard as {steps}")
        log("ok: the walk took a step for each tick, and no other")

        orca.check_spoke_every_change()
        close_from_the_menu(window, program, "QUELIN4")
        log("ok: Orca could speak every change of a name or description")


def write_floppy(folder: Path, args, floppies: str) -> None:
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy2(args.install, folder / "install")
    shutil.copy2(args.progman, folder / "ProgMan")
    (folder / "README.TXT").write_text("Read me.\n", encoding="utf-8")
    (folder / "INSTALL.INI").write_text(
        f"[Install]\nInstallTitle={INSTALL_TITLE}\nDir=~/quelin\nGroupTitle=Quelin\n"
        f"ExeName=README.TXT\nExetitle=Read me\nPutInSysDir=ProgMan\nNumberOfFloppys={floppies}\n",
        encoding="utf-8")


def installer(args, scratch: Path, display: Display, bus: AccessibilityBus, orca: Orca) -> None:
    machine = Machine(scratch / "user", display)
    machine.env = bus.program_env(machine.env)
    write_floppy(scratch / "disk1", args, "2")
    second = scratch / "disk2"
    second.mkdir()
    (second / "NOTES.TXT").write_text("Notes.\n", encoding="utf-8")
    machine.insert_floppy(scratch / "disk1")

    # A run of two floppies: the question for the second, and the end.
    program, alive_installer = start_installer(machine, "install.log")
    with watched(display, program):
        def alive():
            alive_installer()
            orca.alive()

        mark = orca.wait_for_speech("Directory name text.", 0, alive)
        window = Window(display, program.pid, INSTALL_TITLE, alive)
        window.keys("Return")
        mark = orca.wait_for_speech(FLOPPY_QUESTION, mark, alive)
        machine.insert_floppy(second)
        display.press(window.box("Information"), "Return")
        mark = orca.wait_for_speech(INSTALLED, mark, alive, EFFECT_TIMEOUT)
        if not (machine.home / "quelin/NOTES.TXT").is_file():
            raise Failure("the second floppy's file was not installed")
        log("ok: Orca speaks the floppy question and the end of the run")
        close_from_the_menu(window, program, "the installer")

    # Settings whose floppy count is no number: the error box.
    write_floppy(machine.drive, args, "x")
    program, alive_installer = start_installer(machine, "install-error.log")
    with watched(display, program):
        def alive():
            alive_installer()
            orca.alive()

        box = Window(display, program.pid, "installation windows", alive)
        orca.wait_for_speech(COUNT_ERROR, mark, alive)
        display.press(box.id, "Return")
        window = Window(display, program.pid, INSTALL_TITLE, alive)
        app = bus.application(program.pid)
        wait_for_focus(bus, find(app, "text", "Directory name"), "the directory field", alive)
        log("ok: Orca speaks the error box")
        orca.check_spoke_every_change()
        close_from_the_menu(window, program, "the installer")


def main() -> int:
    return reader_test_main("quelin-orca-", calculator, installer, Orca)


if __name__ == "__main__":
    sys.exit(main())
