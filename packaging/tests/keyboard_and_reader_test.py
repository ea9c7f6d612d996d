#!/usr/bin/python3
"""End to end: QUELIN4 and install for keyboard and screen-reader users.

A virtual X server with openbox hosts the real program, with a private session
bus and the accessibility bus on it, as a desktop with a screen reader has
them. Every key goes to the windows through xdotool; nothing is clicked. What
a screen reader would say is read through AT-SPI (pyatspi): the name of every
field and which caption labels it, the calculate button, the results with
their figures, the installer's gauge and status line, and the events that tell
a reader of each new figure and status.

  --program quelin4, with a stale WAYLAND_DISPLAY beside the X server (it
    runs on X11): a calculation, whose new figures are told to the reader
    through the focused button, which keeps its name; the pictures as images
    (of the phases only the one seen), the chart as a chart that tells its
    readings, no frame under the window and no button that claims to control
    it; Alt chords in a field open the menus with their
    first item marked and type nothing; Escape on a check's box ends the
    command; an auto-time walk started and stopped; the program closed from
    its menu.
  --program install: the fields named by their captions, the hidden gauge
    not there; Escape on the help box; an installation run typed and started
    from the keyboard, its end told to the reader; the program closed from
    its menu.

Both windows say in their hints that they cannot be maximised. Every wait is
bounded; nothing waits for a timer.

Exit code 77 (a skip) only when no virtual X server can be had.
"""

import argparse
import os
import shutil
import subprocess
import sys
from contextlib import contextmanager
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EFFECT_TIMEOUT, WINDOW_TIMEOUT, Display, Failure, Machine, ended_early, log, poll,
    run_on_display, start_installer, stop, wait_for_exit)

FIGURES_1990 = ["    3.60", "   15.43", "   21.90", "  -11.99"]
RESULT_NAMES = ["age", "phase", "right ascension", "declination"]
RESULT_CAPTIONS = ["age", "phase", "ra", "dec"]
FIELD_NAMES = ["year", "month", "day", "time"]
YEAR_MESSAGE = "the year must be between 1600 and 2050"
USAGE_MESSAGE = ("enter full year, month(1-12),day(1-31),time(1-24),get age in days,phase in % "
                 "illumination")
TOLD_1990 = "age 3.60, phase 15.43, right ascension 21.90, declination -11.99"
PHASE_PICTURES = ["new moon", "waxing crescent", "first quarter", "waxing gibbous", "full moon",
                  "waning gibbous", "last quarter", "waning crescent"]
DESCRIPTION_CHANGED = "object:property-change:accessible-description"
NAME_CHANGED = "object:property-change:accessible-name"
# Where no compositor listens: QUELIN4 must pass it by for the X server.
STALE_WAYLAND_DISPLAY = "quelin-no-compositor"
INSTALL_TITLE = "quelin keyboard test"
INSTALLED = "Installation successfully terminated !!"
# _MOTIF_WM_HINTS: flags, functions, decorations, ...; the maximise bits.
MWM_HINTS_FUNCTIONS = 1 << 0
MWM_FUNC_ALL = 1 << 0
MWM_FUNC_MAXIMIZE = 1 << 4

WALKS_TO_SETTLE = 5  # walks of the window, at most, until two in a row agree
# The AT-SPI modules, bound by AccessibilityBus once its bus is up.
pyatspi = None
GLib = None


def load_pyatspi():
    """pyatspi and GLib, once DBUS_SESSION_BUS_ADDRESS names the private bus:
    pyatspi binds to the session bus it finds at import. Returns when the
    accessibility registry answers, so that each program started later finds it."""
    try:
        import pyatspi as atspi
        from gi.repository import GLib as glib
    except ImportError as missing:
        raise Failure(f"pyatspi cannot be imported ({missing}; Debian package "
                      "python3-pyatspi)")
    poll("the accessibility registry", WINDOW_TIMEOUT,
         lambda: atspi.Registry.getDesktop(0) is not None)
    return atspi, glib


def application_on_bus(pump, pid: int, alive=None):
    """The program `pid` on the accessibility bus once it shows something there;
    `pump` delivers the bus's messages, `alive` may raise to stop early. Called
    once load_pyatspi has bound pyatspi to the bus, by this test or another."""
    import pyatspi as atspi

    def found():
        pump()
        desktop = atspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid and app.childCount:
                return app
        return None
    return poll(f"the program {pid} on the accessibility bus", WINDOW_TIMEOUT, found, alive)


class AccessibilityBus:
    """A private session bus with the accessibility bus on it, and pyatspi reading it."""

    EVENTS = ("object:text-changed:insert", NAME_CHANGED, DESCRIPTION_CHANGED)

    def __init__(self, display: Display, scratch: Path):
        self.display = display
        self.scratch = scratch
        self.daemon = None
        self.address = None
        self.events = []

    def __enter__(self):
        for tool, package in [("dbus-daemon", "dbus-daemon"),
                              ("/usr/libexec/at-spi-bus-launcher", "at-spi2-core")]:
            if not shutil.which(tool):
                raise Failure(f"{tool} is not installed (Debian package {package})")
        env = dict(os.environ, DISPLAY=self.display.name)
        with open(self.scratch / "dbus.log", "wb") as log_file:  # the child keeps its own copy
            self.daemon = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                stdout=subprocess.PIPE, stderr=log_file)
        try:
            self.address = self.daemon.stdout.readline().decode().strip()
            if not self.address:
                raise Failure("the session bus did not start (see dbus.log)")
            # pyatspi finds the accessibility bus through the session bus.
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
            os.environ["DISPLAY"] = self.display.name
            global pyatspi, GLib
            pyatspi, GLib = load_pyatspi()
            pyatspi.Registry.registerEventListener(self.record, *self.EVENTS)
        except BaseException:
            stop(self.daemon)  # no __exit__ follows a failed __enter__
            raise
        return self

    def __exit__(self, *_):
        try:
            pyatspi.Registry.deregisterEventListener(self.record, *self.EVENTS)
        except Exception:  # the bus may be gone already
            pass
        stop(self.daemon)

    def record(self, event) -> None:
        try:
            if event.type.startswith(NAME_CHANGED):
                # News rides on a change of the name: the control's own name is
                # the one it has now, not the one the event carries.
                event.source.clearCache()
            name = event.source.name
            # Qt 6.4's bridge sends the object, not its new description, with
            # the change: the description is read from the object as it comes.
            if event.type == DESCRIPTION_CHANGED:
                data = event.source.description
            elif isinstance(event.any_data, str):
                data = event.any_data
            else:
                data = None  # a change that asks for the object's own text
        except Exception:
            name, data = "", ""
        self.events.append((event.type, name, data))

    def pump(self) -> None:
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def program_env(self, base: dict) -> dict:
        env = {k: v for k, v in base.items() if k not in ("QT_ACCESSIBILITY",)}
        env.update(DBUS_SESSION_BUS_ADDRESS=self.address, DISPLAY=self.display.name,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return env

    def application(self, pid: int):
        return application_on_bus(self.pump, pid)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def settled_descendants(app) -> list:
    """Every object under `app`, from a walk that the window did not change while it
    went (a picture the cycle shows moves nothing, but the first one adds a child):
    the walk is made again until two in a row meet the same objects."""
    app.clearCache()
    walk = list(descendants(app))
    for _ in range(WALKS_TO_SETTLE):
        app.clearCache()
        again = list(descendants(app))
        if again == walk:
            break
        walk = again
    return walk


def find(app, role: str, name: str, labelled: bool = False):
    """The one control of the role and name (and with a label of its own when asked);
    a failure that lists what is there otherwise."""
    found = [a for a in settled_descendants(app) if a.getRoleName() == role and a.name == name
             and (not labelled or labelled_by(a))]
    if len(found) != 1:
        there = sorted({f"[{a.getRoleName()}] {a.name!r}" for a in descendants(app)})
        raise Failure(f"{len(found)} controls [{role}] {name!r}; the window holds {there}")
    return found[0]


def labelled_by(accessible) -> list[str]:
    return [relation.getTarget(i).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def text_of(accessible) -> str:
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def state(accessible, which) -> bool:
    return accessible.getState().contains(which)


class Window:
    """The program's main window for xdotool, found by its title."""

    def __init__(self, display: Display, pid: int, title: str, alive):
        self.display = display
        self.pid = pid
        self.alive = alive
        self.id = poll(f"the window titled {title!r}", WINDOW_TIMEOUT, lambda: next(
            (w for w in display.windows(pid) if display.title(w) == title), None), alive)

    def keys(self, *keys: str) -> None:
        for key in keys:
            self.display.press(self.id, key)

    def type(self, text: str) -> None:
        self.display.xdotool("windowactivate", "--sync", self.id)
        self.display.xdotool("type", "--delay", "20", text)

    def box(self, title: str) -> str:
        return poll(f"a box titled {title!r}", WINDOW_TIMEOUT, lambda: next(
            (w for w in self.display.windows(self.pid)
             if w != self.id and self.display.title(w) == title), None), self.alive)

    def gone(self, window: str) -> None:
        poll("the box to close", WINDOW_TIMEOUT,
             lambda: window not in self.display.windows(self.pid), self.alive)


def check_no_image_plugins(pid: int) -> None:
    """QUELIN4 reads no image through Qt's plugins before it is used: its
    pictures are built in, and the menu bar's overflow icon waits until it is
    drawn. So neither an image-format plugin nor the SVG module is loaded."""
    maps = Path(f"/proc/{pid}/maps").read_text().splitlines()
    loaded = sorted({line.split()[-1] for line in maps
                     if "/imageformats/" in line or "libQt6Svg" in line})
    if loaded:
        raise Failure(f"QUELIN4 loaded at start: {', '.join(loaded)}")
    log("ok: QUELIN4 starts without image-format plugins or the SVG module")


def check_cannot_be_maximised(display: Display, window: str, label: str) -> None:
    env = dict(os.environ, DISPLAY=display.name)
    done = subprocess.run(["xprop", "-id", window, "-notype", "_MOTIF_WM_HINTS"], env=env,
                          capture_output=True, text=True, timeout=WINDOW_TIMEOUT)
    _, _, values = done.stdout.partition("=")
    try:
        flags, functions = (int(v, 0) for v in values.split(",")[:2])
    except ValueError:
        raise Failure(f"{label}: no window-manager hints: {done.stdout!r} {done.stderr!r}")
    maximisable = not flags & MWM_HINTS_FUNCTIONS or functions & MWM_FUNC_ALL or \
        functions & MWM_FUNC_MAXIMIZE
    if maximisable:
        raise Failure(f"{label}: the hints let the window be maximised: {done.stdout.strip()}")


def close_from_the_menu(window: "Window", program: subprocess.Popen, label: str) -> None:
    """File and its one item, by keys: the program ends with exit code 0."""
    window.keys("alt+f", "Down", "Return")
    wait_for_exit(program, label, "from its File menu")
    log(f"ok: the File menu's item, by keys, ends {label}")


def wait_for_focus(bus: AccessibilityBus, accessible, what: str, alive) -> None:
    def focused():
        bus.pump()
        accessible.clearCache()
        return state(accessible, pyatspi.STATE_FOCUSED)
    try:
        poll(f"the focus on {what}", WINDOW_TIMEOUT, focused, alive)
    except Failure as failure:
        app = accessible.get_application()
        app.clearCache()
        where = [f"[{a.getRoleName()}] {a.name!r}" for a in descendants(app)
                 if state(a, pyatspi.STATE_FOCUSED)]
        texts = [f"{a.name!r}={text_of(a)!r}" for a in descendants(app)
                 if a.getRoleName() == "text"]
        raise Failure(f"{failure}; the focus is on {where}; the fields hold {texts}")


def carried(bus: AccessibilityBus, kind: str, name: str) -> list[str]:
    """What the events of `kind` from controls named `name` carried, in order."""
    bus.pump()
    return [text for event_kind, event_name, text in bus.events
            if event_kind == kind and event_name == name]


def check_reader_tree(app) -> None:
    """Pictures are images (of the stacked phase pictures only the one seen),
    the chart a chart with its readings, nothing under the window a frame, and
    no button claims to control the window."""
    find(app, "image", "emblem")
    phases = [a for a in descendants(app) if a.getRoleName() == "image" and a.name != "emblem"]
    if len(phases) > 1 or any(a.name not in PHASE_PICTURES for a in phases) or \
            not all(state(a, pyatspi.STATE_SHOWING) for a in phases):
        raise Failure(f"a reader meets the phase pictures {[a.name for a in phases]}, "
                      "not the one a person sees")
    chart = find(app, "chart", "age/phase")
    if not chart.description.startswith("age 0 days, phase 0 %"):
        raise Failure(f"the chart is described as {chart.description!r}")
    window = find(app, "frame", "quelin")
    frames = [f"{a.name!r}" for a in descendants(window) if a.getRoleName() == "frame"]
    if frames:
        raise Failure(f"{len(frames)} frames under the window: {frames}")
    for button in ["calculate", "enable auto time", "disable auto time"]:
        relations = [r.getRelationType() for r in find(app, "push button", button).getRelationSet()]
        if pyatspi.RELATION_CONTROLLER_FOR in relations:
            raise Failure(f"the button {button!r} claims to control something: {relations}")
    log("ok: pictures are images, the chart a chart, no frame under the window")


def start_quelin4(args, scratch: Path, bus: AccessibilityBus, program: Path = None, stdin=None,
                  **env) -> subprocess.Popen:
    """QUELIN4 (or `program`, its tick host) on the bus's display and accessibility
    bus, with `stdin` and `env` besides, its errors in QUELIN4.log."""
    environment = bus.program_env({k: v for k, v in os.environ.items()
                                   if not k.startswith("QT_")})
    environment.update(env)
    with open(scratch / "QUELIN4.log", "wb") as log_file:  # the child keeps its own copy
        return subprocess.Popen([str(program or args.quelin4)], cwd=scratch, env=environment,
                                stdin=stdin, stdout=subprocess.DEVNULL, stderr=log_file)


def calculator(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    program = start_quelin4(args, scratch, bus, WAYLAND_DISPLAY=STALE_WAYLAND_DISPLAY)
    with watched(display, program):
        def alive():
            ended_early(program, "QUELIN4")

        window = Window(display, program.pid, "quelin", alive)
        app = bus.application(program.pid)
        check_cannot_be_maximised(display, window.id, "QUELIN4")
        check_no_image_plugins(program.pid)

        # Every field and result by its caption; the button by its role.
        fields = [find(app, "text", name) for name in FIELD_NAMES]
        for field, name in zip(fields, FIELD_NAMES):
            if labelled_by(field) != [name]:
                raise Failure(f"field {name!r} is labelled by {labelled_by(field)}")
        # A result and its caption may share a name: the result is the one labelled.
        results = [find(app, "label", name, labelled=True) for name in RESULT_NAMES]
        for result, caption in zip(results, RESULT_CAPTIONS):
            if labelled_by(result) != [caption]:
                raise Failure(f"result {result.name!r} is labelled by {labelled_by(result)}")
        calculate = find(app, "push button", "calculate")
        if calculate.description != "Press to calculate":
            raise Failure(f"the calculate button is described as {calculate.description!r}")
        log("ok: fields, results and the calculate button are named for a reader")
        check_reader_tree(app)

        # A calculation, typed: the focus starts in the year field.
        wait_for_focus(bus, fields[0], "the year field", alive)
        for value in ["1990", "1", "1", "0"]:
            window.type(value)
            window.keys("Tab")
        wait_for_focus(bus, calculate, "the calculate button", alive)
        window.keys("Return")

        def figures_shown():
            bus.pump()
            return [text_of(r) for r in results] == FIGURES_1990
        poll(f"the figures {FIGURES_1990}", EFFECT_TIMEOUT, figures_shown, alive)
        told = {(name, text) for kind, name, text in bus.events
                if kind == "object:text-changed:insert"}
        for name, figure in zip(RESULT_NAMES, FIGURES_1990):
            if (name, figure) not in told:
                raise Failure(f"no reader was told of {name} {figure!r}: {sorted(told)}")
        log("ok: a typed calculation shows its figures and tells a reader of each")
        # The reader hears them without going to them: through the focused
        # button's name, which is its own again at once.
        poll("the new figures told through the focused button", WINDOW_TIMEOUT,
             lambda: TOLD_1990 in carried(bus, NAME_CHANGED, "calculate"), alive)
        calculate.clearCache()
        if calculate.name != "calculate":
            raise Failure(f"after the news the button is named {calculate.name!r}")
        log("ok: the new figures are told through the focused button, which keeps its name")

        # Alt chords in a field: the menus open, nothing is typed.
        window.keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        wait_for_focus(bus, fields[0], "the year field again", alive)
        for chord, title in [("alt+f", "File"), ("alt+h", "Help")]:
            window.keys("End", chord)
            menu = find(app, "menu item", title).getChildAtIndex(0)

            def opened():
                bus.pump()
                menu.clearCache()
                return state(menu, pyatspi.STATE_SHOWING)
            poll(f"the {title} menu to open on {chord}", WINDOW_TIMEOUT, opened, alive)
            # The first Escape closes the menu and leaves its title marked, the
            # second gives the focus back to the field.
            window.keys("Escape")
            poll(f"the {title} menu to close", WINDOW_TIMEOUT, lambda: not opened(), alive)
            window.keys("Escape")
            wait_for_focus(bus, fields[0], "the year field after the menu", alive)
        window.keys("alt+q")
        if text_of(fields[0]) != "1990":
            raise Failure(f"Alt chords typed into the year field: {text_of(fields[0])!r}")
        calculate.clearCache()
        if calculate.description != "Press to calculate":
            raise Failure(f"the calculate button kept {calculate.description!r} past the focus")
        log("ok: Alt+F and Alt+H open their menus, and no Alt chord types into a field")

        # The first item is marked: Alt+H then Return is Message.
        window.keys("alt+h", "Return")
        box = window.box("Information")
        said = [a.name for a in descendants(app) if a.getRoleName() == "label"]
        if USAGE_MESSAGE not in said:
            raise Failure(f"Alt+H then Return did not show the usage: {said}")
        display.press(box, "Escape")
        window.gone(box)
        wait_for_focus(bus, fields[0], "the year field after the usage box", alive)
        log("ok: Alt+H then Return shows the usage message")

        # "2000 " reads as year 0: Escape on its box is its OK and ends the command.
        window.keys("ctrl+a")
        window.type("2000 ")
        window.keys("Tab", "ctrl+a")
        window.type("3")
        window.keys("Tab", "ctrl+a")
        window.type("3")
        window.keys("Tab", "ctrl+a")
        window.type("3")
        window.keys("Tab")
        wait_for_focus(bus, calculate, "the calculate button", alive)
        window.keys("Return")
        box = window.box("Information")
        box_app_text = [a.name for a in descendants(app) if a.getRoleName() == "label"]
        if YEAR_MESSAGE not in box_app_text:
            raise Failure(f"the box does not say {YEAR_MESSAGE!r}: {box_app_text}")
        display.press(box, "Escape")
        window.gone(box)
        bus.pump()
        if [text_of(r) for r in results] != FIGURES_1990:
            raise Failure(f"Escape on the year's box went on to compute: "
                          f"{[text_of(r) for r in results]}")
        log("ok: Escape on the year's box ends the command, the figures stay")

        # An auto-time walk started and stopped from the keyboard.
        enable = find(app, "push button", "enable auto time")
        disable = find(app, "push button", "disable auto time")
        window.keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a")
        window.type("1990")
        window.keys("Tab", "ctrl+a")
        window.type("1")
        window.keys("Tab", "Tab", "Tab", "Tab")
        wait_for_focus(bus, enable, "enable auto time", alive)
        window.keys("Return")

        def walking():
            bus.pump()
            enable.clearCache()
            return (text_of(fields[2]), text_of(fields[3])) == ("0", "24") and \
                not state(enable, pyatspi.STATE_SENSITIVE)
        poll("the walk to start at day 0, time 24 with its button greyed", WINDOW_TIMEOUT,
             walking, alive)
        # The chart's time axis steps at once, before the walk's first hour.
        chart = find(app, "chart", "age/phase")
        if not chart.description.endswith(", nothing recorded yet"):
            raise Failure(f"before the walk's first hour the chart says {chart.description!r}")
        if any(text_of(r) for r in results):
            raise Failure(f"the walk did not empty the results: {[text_of(r) for r in results]}")
        # The greyed button hands the focus on to the next one.
        wait_for_focus(bus, disable, "disable auto time", alive)
        window.keys("Return")

        def stopped():
            bus.pump()
            enable.clearCache()
            return state(enable, pyatspi.STATE_SENSITIVE)
        poll("the walk to stop", WINDOW_TIMEOUT, stopped, alive)
        log("ok: the auto-time walk starts and stops from the keyboard")

        close_from_the_menu(window, program, "QUELIN4")


def build_floppy(args, machine: Machine) -> None:
    shutil.copy2(args.install, machine.drive / "install")
    shutil.copy2(args.progman, machine.drive / "ProgMan")
    (machine.drive / "README.TXT").write_text("Read me.\n", encoding="utf-8")
    (machine.drive / "INSTALL.INI").write_text(
        f"[Install]\nInstallTitle={INSTALL_TITLE}\nDir=~/proposed\nGroupTitle=Quelin\n"
        "ExeName=README.TXT\nExetitle=Read me\nPutInSysDir=ProgMan\n", encoding="utf-8")


def installer(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    machine = Machine(scratch / "user", display)
    machine.env = bus.program_env(machine.env)
    build_floppy(args, machine)
    program, alive = start_installer(machine, "install.log")
    with watched(display, program):
        window = Window(display, program.pid, INSTALL_TITLE, alive)
        app = bus.application(program.pid)
        check_cannot_be_maximised(display, window.id, "install")

        directory = find(app, "text", "Directory name")
        group = find(app, "text", "Windows Group")
        if labelled_by(directory) != ["Directory name"]:
            raise Failure(f"the directory field is labelled by {labelled_by(directory)}")
        if [n.strip() for n in labelled_by(group)] != ["Windows Group"]:
            raise Failure(f"the group field is labelled by {labelled_by(group)}")
        status = next((a for a in descendants(app) if a.getRoleName() == "status bar"), None)
        if status is None:
            raise Failure("the window has no status line for a reader")
        if any(a.getRoleName() == "progress bar" for a in descendants(app)):
            raise Failure("a reader meets the gauge, hidden until a run")
        log("ok: the installer's fields and status line are there for a reader, "
            "the hidden gauge is not")

        # Help, Message by keys; Escape answers its OK-only box.
        wait_for_focus(bus, directory, "the directory field", alive)
        window.keys("alt+h", "Down", "Return")
        box = window.box("info")
        display.press(box, "Escape")
        window.gone(box)
        log("ok: Escape answers the installer's help box")

        # The target typed over the proposal; Alt chords type nothing; Enter installs.
        window.keys("ctrl+a")
        window.type(str(machine.target))
        window.keys("alt+q")
        if text_of(directory) != str(machine.target):
            raise Failure(f"the directory field holds {text_of(directory)!r}")
        window.keys("Return")

        def installed():
            bus.pump()
            status.clearCache()
            return status.name == INSTALLED

        def no_box():
            alive()
            boxes = [w for w in display.windows(program.pid) if w != window.id]
            if boxes:
                raise Failure(f"the run showed a box titled {display.title(boxes[0])!r}")
        poll(f"the status {INSTALLED!r}", EFFECT_TIMEOUT, installed, no_box)
        if not (machine.target / "README.TXT").is_file():
            raise Failure(f"nothing was installed into {machine.target}")
        poll(f"the end {INSTALLED!r} told through the focused QUIT", WINDOW_TIMEOUT,
             lambda: INSTALLED in carried(bus, NAME_CHANGED, "QUIT"), alive)
        gauge = find(app, "progress bar", "progress")
        value = gauge.queryValue()
        if value.maximumValue != 100:
            raise Failure(f"the gauge's range ends at {value.maximumValue}, not 100")
        log("ok: a typed installation runs, and its status is told to a reader")

        close_from_the_menu(window, program, "the installer")


@contextmanager
def watched(display: Display, program: subprocess.Popen):
    """Around a part of a test that drives `program`: a failure's screenshot is
    taken while its window still shows, and the program is stopped either way."""
    try:
        yield
    except BaseException:
        display.capture_failure()
        raise
    finally:
        stop(program)


def reader_test_main(prefix: str, calculator, installer, session=None) -> int:
    """The main of a test of either window under a reader: --program quelin4 or
    install, with the programs it runs (--quelin4 or --tick-host, or --install and
    --progman). The part for the program is called as
    part(args, scratch, display, bus), with what `session(scratch)` gives (a
    context entered on the bus) as one more argument when given."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, choices=["quelin4", "install"])
    parser.add_argument("--quelin4", type=Path)
    parser.add_argument("--tick-host", type=Path,
                        help="QUELIN4's test host, whose walk the test ticks on its standard input")
    parser.add_argument("--install", type=Path)
    parser.add_argument("--progman", type=Path)
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory")
    args = parser.parse_args()
    part = calculator if args.program == "quelin4" else installer

    def body(scratch: Path, display: Display) -> None:
        if not display.has_wm:
            raise Failure("openbox and xprop are needed to activate windows (Debian packages "
                          "openbox, x11-utils)")
        with AccessibilityBus(display, scratch) as bus:
            if session is None:
                part(args, scratch, display, bus)
                return
            with session(scratch) as extra:
                part(args, scratch, display, bus, extra)

    return run_on_display(f"{prefix}{args.program}-", body, args.keep)


def main() -> int:
    return reader_test_main("quelin-keys-", calculator, installer)


if __name__ == "__main__":
    sys.exit(main())
