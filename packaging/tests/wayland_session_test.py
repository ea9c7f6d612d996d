#!/usr/bin/python3
"""End to end: QUELIN4 in a Wayland session that has no X server.

A headless weston (Debian's weston, its headless backend) is the only display;
DISPLAY is unset. QUELIN4 starts on it, a calculation for 1990-1-1 0 h is
typed and run through the accessibility bus (a private session bus with the
accessibility bus on it, as a screen reader has them), its figures are read
back, and the program is closed from its File menu and must end with status 0.
Every wait is bounded; nothing waits for a timer.

A compositor that cannot be started fails the test, unless the display tests
are opted out: QUELIN_SKIP_X11_TESTS=1 (all of them) or
QUELIN_SKIP_WAYLAND_TESTS=1 (this one); then it is a skip (exit code 77).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EFFECT_TIMEOUT, EXIT_TIMEOUT, SKIP, SKIP_VARIABLE, WINDOW_TIMEOUT, Failure, log, poll, stop)
from keyboard_and_reader_test import (  # noqa: E402
    FIELD_NAMES, FIGURES_1990, RESULT_NAMES, application_on_bus, descendants, find, load_pyatspi,
    text_of)

WAYLAND_SKIP_VARIABLE = "QUELIN_SKIP_WAYLAND_TESTS"
SOCKET = "quelin-wayland"
FAILURE_SHOT = "failure.png"
LOG_TAIL_LINES = 15


class NoCompositor(Exception):
    pass


class Compositor:
    """A headless weston on a socket of its own in a private runtime directory."""

    def __init__(self, scratch: Path):
        self.scratch = scratch
        self.runtime = scratch / "runtime"
        self.process = None

    def __enter__(self):
        if not shutil.which("weston"):
            raise NoCompositor("weston is not installed (Debian package weston)")
        self.runtime.mkdir(mode=0o700)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["XDG_RUNTIME_DIR"] = str(self.runtime)
        with open(self.scratch / "weston.log", "wb") as log_file:  # the child keeps its own copy
            # The pixman renderer and the debug protocols let a failure take a screenshot.
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
                 "--width=1024", "--height=768", "--idle-time=0", "--use-pixman", "--debug"],
                env=env, stdout=log_file, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            poll("weston's socket", WINDOW_TIMEOUT, lambda: (self.runtime / SOCKET).exists(),
                 self.check)
        except Failure as failure:
            raise NoCompositor(f"{failure}; {self.log_tail()}")
        return self

    def check(self) -> None:
        if self.process.poll() is not None:
            raise NoCompositor(f"weston ended with code {self.process.returncode}; "
                               f"{self.log_tail()}")

    def log_tail(self) -> str:
        lines = (self.scratch / "weston.log").read_text(errors="replace").splitlines()
        return "weston said: " + " | ".join(lines[-LOG_TAIL_LINES:])

    def env(self) -> dict:
        """What a client of this compositor alone is given."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("QT_")}
        env.update(XDG_RUNTIME_DIR=str(self.runtime), WAYLAND_DISPLAY=SOCKET)
        return env

    def capture_failure(self) -> Path | None:
        if not shutil.which("weston-screenshooter") or self.process.poll() is not None:
            return None
        shots = self.scratch / "shots"
        shots.mkdir(exist_ok=True)
        try:
            subprocess.run(["weston-screenshooter"], cwd=shots, env=self.env(),
                           capture_output=True, timeout=WINDOW_TIMEOUT)
        except subprocess.SubprocessError:
            return None
        taken = sorted(shots.glob("*.png"))
        if not taken:
            return None
        return Path(shutil.move(str(taken[-1]), str(self.scratch / FAILURE_SHOT)))

    def __exit__(self, *_):
        if self.process:
            stop(self.process)


class SessionBus:
    """A private session bus with the accessibility bus on it, read through pyatspi."""

    def __init__(self, scratch: Path, compositor: Compositor):
        self.scratch = scratch
        self.compositor = compositor
        self.daemon = None
        self.address = None

    def __enter__(self):
        for tool, package in [("dbus-daemon", "dbus-daemon"),
                              ("/usr/libexec/at-spi-bus-launcher", "at-spi2-core")]:
            if not shutil.which(tool):
                raise Failure(f"{tool} is not installed (Debian package {package})")
        with open(self.scratch / "dbus.log", "wb") as log_file:
            self.daemon = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                env=self.compositor.env(), stdout=subprocess.PIPE, stderr=log_file)
        self.address = self.daemon.stdout.readline().decode().strip()
        if not self.address:
            raise Failure("the session bus did not start (see dbus.log)")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        os.environ.pop("DISPLAY", None)
        global pyatspi, GLib
        pyatspi, GLib = load_pyatspi()
        return self

    def __exit__(self, *_):
        stop(self.daemon)

    def pump(self) -> None:
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def application(self, pid: int, alive):
        return application_on_bus(self.pump, pid, alive)


def press(accessible, what: str) -> None:
    """Carries out the control's first action (a button's press, a menu item's choice)."""
    action = accessible.queryAction()
    if action.nActions < 1 or not action.doAction(0):
        raise Failure(f"{what} could not be pressed through the accessibility bus")


def calculate_and_close(args, scratch: Path, compositor: Compositor, bus: SessionBus) -> None:
    env = compositor.env()
    env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               HOME=str(scratch / "home"), XDG_CONFIG_HOME=str(scratch / "home" / ".config"),
               XDG_DATA_HOME=str(scratch / "home" / ".local" / "share"),
               XDG_CACHE_HOME=str(scratch / "home" / ".cache"))
    (scratch / "home").mkdir()
    with open(scratch / "QUELIN4.log", "wb") as log_file:
        program = subprocess.Popen([str(args.quelin4)], cwd=scratch, env=env,
                                   stdout=subprocess.DEVNULL, stderr=log_file,
                                   stdin=subprocess.DEVNULL)
    try:
        def alive():
            compositor.check()
            if program.poll() is not None:
                said = (scratch / "QUELIN4.log").read_text(errors="replace").strip()
                raise Failure(f"QUELIN4 ended early with code {program.returncode}: {said!r}")

        app = bus.application(program.pid, alive)
        find(app, "frame", "quelin")
        log("ok: QUELIN4 opened its window on the Wayland compositor, with no X server")

        fields = [find(app, "text", name) for name in FIELD_NAMES]
        for field, value in zip(fields, ["1990", "1", "1", "0"]):
            if not field.queryEditableText().setTextContents(value):
                raise Failure(f"the field {field.name!r} took no text")
        press(find(app, "push button", "calculate"), "the calculate button")
        results = [a for a in descendants(app) if a.getRoleName() == "label"
                   and a.name in RESULT_NAMES and "Text" in a.get_interfaces()]

        def figures_shown():
            bus.pump()
            return [text_of(r) for r in results] == FIGURES_1990
        poll(f"the figures {FIGURES_1990}", EFFECT_TIMEOUT, figures_shown, alive)
        log(f"ok: 1990-1-1 0 h gives {[f.strip() for f in FIGURES_1990]}")

        press(find(app, "menu item", "close"), "the File menu's close")
        try:
            code = program.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("QUELIN4 did not close from its File menu")
        if code != 0:
            raise Failure(f"QUELIN4 ended with code {code}")
        log("ok: closed from its File menu, QUELIN4 ends with status 0")
    finally:
        stop(program)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin4", required=True, type=Path)
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory")
    args = parser.parse_args()
    scratch = Path(tempfile.mkdtemp(prefix="quelin-wayland-"))
    shot = None
    try:
        with Compositor(scratch) as compositor:
            try:
                with SessionBus(scratch, compositor) as bus:
                    calculate_and_close(args, scratch, compositor, bus)
            except BaseException:
                shot = compositor.capture_failure()
                raise
    except NoCompositor as reason:
        opted_out = [name for name in (SKIP_VARIABLE, WAYLAND_SKIP_VARIABLE)
                     if os.environ.get(name) == "1"]
        if opted_out:
            shutil.rmtree(scratch, ignore_errors=True)
            log(f"SKIPPED: no Wayland compositor could be started ({reason}); "
                f"{opted_out[0]}=1 skips it")
            return SKIP
        log(f"FAILED: no Wayland compositor could be started: {reason}\n"
            f"{SKIP_VARIABLE}=1 or {WAYLAND_SKIP_VARIABLE}=1 skips this test instead.\n"
            f"scratch directory kept: {scratch}")
        return 1
    except (Failure, OSError, subprocess.SubprocessError, ValueError) as failure:
        log(f"FAILED: {failure}\nscratch directory kept: {scratch}"
            + (f"\nscreenshot at the failure: {shot}" if shot else ""))
        return 1
    if args.keep:
        log(f"scratch directory: {scratch}")
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
