#!/usr/bin/python3
"""End to end: install the floppy set the way a user does, then use what it installed.

A virtual X server hosts the real installer, started from a temporary "drive"
that holds floppy 1; keys go to its windows through xdotool; at each floppy
question the drive's contents are swapped for the next floppy. Afterwards the
installed files, programs and desktop menu are checked. Every wait is bounded.

A virtual X server that cannot be started fails the test, unless the X11
tests are opted out with QUELIN_SKIP_X11_TESTS=1: then it is a skip (exit
code 77).
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77
# Set to 1, a virtual X server that cannot be started skips the X11 tests
# instead of failing them.
SKIP_VARIABLE = "QUELIN_SKIP_X11_TESTS"
LOG_TAIL_LINES = 15  # of xvfb.log, in a failure's message
FAILURE_SHOT = "failure.png"  # the screen when a test failed, in its scratch directory
# Generous bounds: a busy two-core machine running the whole suite at once is
# slow to start X clients; a passing run never waits for them.
WINDOW_TIMEOUT = 60.0  # seconds for a window to appear or go
EFFECT_TIMEOUT = 90.0  # seconds for a run's files and menu to be in place
EXIT_TIMEOUT = 30.0  # seconds for a program to end once asked
POLL_INTERVAL = 0.05  # seconds between looks at a real event

INSTALL_TITLE = "quelin \u2014 lunar calculator"
GROUP = "Quelin"
ITEMS = {"Lunar calculator": "QUELIN4", "Read me": "README.TXT"}
# What floppy 1 holds besides the package: the installer, ProgMan, the settings,
# the set's checksum list and the disk's id.
FIRST_FLOPPY = ["install", "ProgMan", "INSTALL.INI", "SHA256.SUM", "DISK1.ID"]
MENU_SUFFIXES = {".desktop", ".directory", ".menu"}
DISK_ID = re.compile(r"DISK[0-9]+\.ID")
ID_FILE_ROOM = 128  # bytes each floppy keeps for its DISKn.ID
TARGET_FILES = {"QUELIN4": 0o755, "quelin": 0o755, "quelin-calendar": 0o755, "quelin-ics": 0o755,
                "quelin-map": 0o755,
                "quelin.png": 0o644, "README.TXT": 0o644}
SYSTEM_FILES = {"ProgMan": 0o755}
EXPECTED_FIGURES = ["3.60", "15.43", "21.90", "-11.99"]
BASE_MENU = """<Menu>
  <Name>Applications</Name>
  <DefaultAppDirs/>
  <DefaultDirectoryDirs/>
  <DefaultMergeDirs/>
</Menu>
"""
# Runs under Debian's python, which has python3-xdg; prints the menu as JSON.
MENU_READER = r"""
import json, xdg.Menu
def walk(menu):
    out = {"name": menu.getName(), "entries": [], "menus": []}
    for entry in menu.getEntries():
        if isinstance(entry, xdg.Menu.Menu):
            out["menus"].append(walk(entry))
        elif isinstance(entry, xdg.Menu.MenuEntry):
            d = entry.DesktopEntry
            out["entries"].append({"name": d.getName(), "exec": d.getExec(),
                                   "icon": d.getIcon(), "file": d.filename})
    return out
print(json.dumps(walk(xdg.Menu.parse())))
"""


class Failure(Exception):
    pass


class NoDisplay(Exception):
    """No virtual X server could be started."""


def log(text: str) -> None:
    print(text, flush=True)


def poll(what: str, timeout: float, probe, watch=None):
    """Calls probe until it returns something true; watch may raise to stop early."""
    deadline = time.monotonic() + timeout
    while True:
        if watch:
            watch()
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


class Display:
    """A private Xvfb with openbox (when installed) so that windows can be activated."""

    def __init__(self, scratch: Path):
        self.scratch = scratch
        self.processes = []
        self.server = None
        self.name = None
        self.has_wm = False
        self.number_pipe = None

    def __enter__(self):
        if not shutil.which("Xvfb"):
            raise NoDisplay("Xvfb is not on PATH (Debian package xvfb)")
        for tool in ["xdotool"]:
            if not shutil.which(tool):
                raise Failure(f"{tool} is not installed (Debian package {tool})")
        read_end, write_end = os.pipe()
        self.number_pipe = read_end
        self.log = open(self.scratch / "xvfb.log", "wb")
        # -displayfd: the server takes the first free display number itself, so
        # tests running at once never share one.
        # -r: no key auto-repeat. Under load a key press can outlast the repeat
        # delay, and a repeated Return would press the next focused button.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset", "-r"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=self.log)
        self.processes.append(self.server)
        os.close(write_end)
        try:
            self.name = f":{self.read_display_number()}"
            self.check_server()
            self.start_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def read_display_number(self) -> str:
        """The number Xvfb writes once it is ready: digits, then a newline.

        Xvfb writes the two separately and ends at once when the second write
        fails, so the number is read up to its newline and the pipe stays open
        as long as the server runs. (Closing it after a first read that got
        only the digits killed the server, under load, and a later server of
        another test could then take the number.)"""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        text = b""
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise NoDisplay(f"Xvfb gave no display number in {WINDOW_TIMEOUT:.0f} s"
                                f"{self.log_tail()}")
            ready, _, _ = select.select([self.number_pipe], [], [], remaining)
            if not ready:
                continue
            chunk = os.read(self.number_pipe, 64)
            if not chunk:
                raise NoDisplay(f"Xvfb ended before it was ready{self.exit_code()}"
                                f"{self.log_tail()}")
            text += chunk
        number = text.decode(errors="replace").strip()
        if not number.isdigit():
            raise NoDisplay(f"Xvfb gave {number!r} for its display number{self.log_tail()}")
        return number

    def exit_code(self) -> str:
        try:
            return f" with code {self.server.wait(EXIT_TIMEOUT)}"
        except subprocess.TimeoutExpired:
            return ""

    def log_tail(self) -> str:
        self.log.flush()
        lines = (self.scratch / "xvfb.log").read_text(errors="replace").splitlines()
        shown = [line for line in lines if line.strip() and line.strip() != "(EE)"]
        return "; xvfb.log: " + " / ".join(shown[-LOG_TAIL_LINES:]) if shown else ""

    def server_running(self) -> bool:
        return self.server is not None and self.server.poll() is None

    def check_server(self) -> None:
        """Raises a failure that says so when the virtual X server has ended."""
        if not self.server_running():
            raise Failure(f"the virtual X server (Xvfb, display {self.name}) ended with code "
                          f"{self.server.returncode}{self.log_tail()}")

    def capture_failure(self) -> Path | None:
        """The screen as it is when a test fails, into <scratch>/failure.png, once.

        Call it where the failure is caught, before the test's programs are
        stopped; the runner calls it too, for a failure nothing caught."""
        shot = self.scratch / FAILURE_SHOT
        if not shot.exists() and self.server_running() and shutil.which("import"):
            subprocess.run(["import", "-window", "root", str(shot)],
                           env=dict(os.environ, DISPLAY=self.name), capture_output=True,
                           timeout=WINDOW_TIMEOUT)
        return shot if shot.is_file() else None

    def start_window_manager(self) -> None:
        if shutil.which("openbox") and shutil.which("xprop"):
            wm_home = self.scratch / "wm"
            wm_home.mkdir()
            env = dict(os.environ, DISPLAY=self.name, HOME=str(wm_home),
                       XDG_CONFIG_HOME=str(wm_home), XDG_CONFIG_DIRS=str(wm_home))
            self.processes.append(subprocess.Popen(
                ["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL))
            poll("the window manager", WINDOW_TIMEOUT, lambda: "window id" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                capture_output=True, text=True, timeout=WINDOW_TIMEOUT).stdout,
                self.check_server)
            self.has_wm = True

    def __exit__(self, *_):
        for process in reversed(self.processes):
            stop(process)
        self.log.close()
        if self.number_pipe is not None:
            os.close(self.number_pipe)
            self.number_pipe = None

    def xdotool(self, *args: str, timeout: float = WINDOW_TIMEOUT) -> list[str]:
        env = dict(os.environ, DISPLAY=self.name)
        try:
            done = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            self.check_server()
            raise Failure(f"xdotool {' '.join(args)} did not finish in {timeout:.0f} s")
        if done.returncode != 0:
            self.check_server()  # every wait for a window looks here: a dead server says so
            return []
        return done.stdout.split()

    def windows(self, pid: int, name: str | None = None) -> list[str]:
        args = ["search", "--all", "--onlyvisible", "--pid", str(pid)]
        if name is not None:
            args += ["--name", name]
        return self.xdotool(*args)

    def press(self, window: str, key: str) -> None:
        if self.has_wm:
            self.xdotool("windowactivate", "--sync", window)
        else:
            self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--clearmodifiers", key)

    def title(self, window: str) -> str:
        return " ".join(self.xdotool("getwindowname", window))


def stop(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_for_exit(process: subprocess.Popen, what: str, asked: str) -> None:
    """Waits, bounded, for a program that was asked to end (`asked`: how) to end with code 0;
    otherwise a Failure that says which of the two it did not do."""
    try:
        code = process.wait(EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what} did not end {asked} within {EXIT_TIMEOUT:.0f} s")
    if code != 0:
        raise Failure(f"{what} ended with code {code}")


def ended_early(process: subprocess.Popen, what: str, output=None) -> None:
    """For poll()'s watch: a Failure once a program that should still run has ended, with
    what `output()` then gives."""
    if process.poll() is not None:
        said = output() if output else ""
        raise Failure(f"{what} ended early with code {process.returncode}"
                      + (f"; output: {said}" if said else ""))


def stop_processes_under(root: Path) -> None:
    """Ends the ProgMan the installer started from our temporary drive."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            exe = os.readlink(entry / "exe")
        except OSError:
            continue
        if exe.startswith(str(root) + "/"):
            try:
                os.kill(int(entry.name), signal.SIGTERM)
            except ProcessLookupError:
                pass


class Machine:
    """A user's home and desktop session, all inside one temporary directory."""

    def __init__(self, root: Path, display: Display):
        self.root = root
        self.home = root / "home"
        self.data = self.home / ".local/share"
        self.config = self.home / ".config"
        self.system_dir = self.home / ".local/lib"
        self.windows_dir = self.data
        self.target = self.home / ".local/opt/quelin"
        self.drive = root / "drive"
        runtime = root / "run"
        xdg_etc = root / "etc/xdg"
        for directory in [self.home, self.config, runtime, xdg_etc / "menus", root / "usr/share",
                          self.drive]:
            directory.mkdir(parents=True, exist_ok=True)
        runtime.chmod(0o700)
        (xdg_etc / "menus/applications.menu").write_text(BASE_MENU, encoding="utf-8")
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("XDG_", "QT_", "DBUS_"))}
        self.env.update(
            DISPLAY=display.name, HOME=str(self.home), XDG_DATA_HOME=str(self.data),
            XDG_CONFIG_HOME=str(self.config), XDG_RUNTIME_DIR=str(runtime),
            XDG_CONFIG_DIRS=str(xdg_etc), XDG_DATA_DIRS=str(root / "usr/share"),
            INSTALL_WINDOWS_DIR=str(self.windows_dir), INSTALL_SYSTEM_DIR=str(self.system_dir),
            QT_ACCESSIBILITY="0")
        self.display = display

    def insert_floppy(self, disk: Path) -> None:
        for entry in self.drive.iterdir():
            entry.unlink()
        for entry in disk.iterdir():
            shutil.copyfile(entry, self.drive / entry.name)
            (self.drive / entry.name).chmod(entry.stat().st_mode & 0o7777)

    def installed_path(self, entry: dict) -> Path:
        directory = self.system_dir if entry["destination"] == "system" else self.target
        return directory / entry["installed_name"]

    def menu_files(self) -> list[Path]:
        """The menu's files, without the temporaries ProgMan writes them under
        (`name.desktop.XXXXXX`, renamed into place a moment later)."""
        places = [self.data / "applications", self.data / "desktop-directories",
                  self.config / "menus/applications-merged"]
        return [file for place in places if place.is_dir() for file in place.iterdir()
                if file.suffix in MENU_SUFFIXES]

    def read_menu(self) -> dict:
        env = dict(self.env)
        env.pop("XDG_MENU_PREFIX", None)
        done = subprocess.run(["/usr/bin/python3", "-c", MENU_READER], env=env,
                              capture_output=True, text=True, timeout=EXIT_TIMEOUT)
        if done.returncode != 0:
            raise Failure(f"the menu parser failed: {done.stderr.strip()}")
        return json.loads(done.stdout)


def start_installer(machine: "Machine", log_name: str, label: str = "",
                    program: str = "install"):
    """The installer started from the floppy in the drive (as `program`, the name the floppy
    shows it under), its output in <root>/<log_name>; with a probe for poll() that fails once
    the installer has ended."""
    log_path = machine.root / log_name
    with open(log_path, "wb") as log_file:  # the child keeps its own copy of the descriptor
        installer = subprocess.Popen([str(machine.drive / program)], cwd=machine.drive,
                                     env=machine.env, stdout=log_file, stderr=subprocess.STDOUT)
    prefix = f"{label}: " if label else ""

    def alive():
        ended_early(installer, f"{prefix}the installer",
                    lambda: log_path.read_text(errors="replace"))

    return installer, alive


def install(machine: Machine, disks: list[Path], manifest: list[dict], label: str) -> None:
    """One installation run from floppy 1 to the end, driven by keys."""
    display = machine.display
    machine.insert_floppy(disks[0])
    installed = [machine.installed_path(entry) for entry in manifest]
    # A second run rewrites every file: mark them old, so that the run's effects show.
    for path in installed + machine.menu_files():
        if path.exists():
            os.utime(path, (1_000_000, 1_000_000))
    installer, alive = start_installer(machine, f"{label}.log", label)
    answered = set()

    # The main window may come back under a new window id when it leaves and regains
    # its stay-on-top state, so it is found by its title each time.
    def main_window():
        found = [w for w in display.windows(installer.pid) if display.title(w) == INSTALL_TITLE]
        return found[0] if found else None

    # A window that is gone before its title is read, or not yet named, is no box.
    def boxes():
        return [w for w in display.windows(installer.pid)
                if w not in answered and display.title(w) not in ("", INSTALL_TITLE)]

    try:
        poll(f"{label}: the installer window titled {INSTALL_TITLE!r}", WINDOW_TIMEOUT,
             main_window, alive)
        display.press(main_window(), "Return")
        for disk in disks[1:]:
            box = poll(f"{label}: the question for {disk.name}", WINDOW_TIMEOUT, boxes, alive)[0]
            if display.title(box) != "Information":
                raise Failure(f"{label}: a box titled {display.title(box)!r} instead of the "
                              f"question for {disk.name}")
            machine.insert_floppy(disk)
            display.press(box, "Return")
            answered.add(box)
            poll(f"{label}: the question to close", WINDOW_TIMEOUT,
                 lambda: box not in display.windows(installer.pid), alive)

        def unexpected_box():
            alive()
            shown = boxes()
            if shown:
                raise Failure(f"{label}: the installer showed a box titled "
                              f"{display.title(shown[0])!r} instead of finishing")

        def renewed(path: Path) -> bool:
            try:
                return path.stat().st_mtime > 1_000_000
            except FileNotFoundError:  # not there yet, or replaced just now
                return False

        def done():
            menu = machine.menu_files()
            return all(map(renewed, installed)) and len(menu) >= 4 and all(map(renewed, menu))

        poll(f"{label}: the installed files and menu", EFFECT_TIMEOUT, done, unexpected_box)
        display.press(main_window(), "Escape")
        wait_for_exit(installer, f"{label}: the installer", "on Escape (QUIT)")
    except BaseException:
        display.capture_failure()
        raise
    finally:
        stop(installer)


def check_files(machine: Machine, manifest: list[dict], label: str) -> None:
    for entry in manifest:
        path = machine.installed_path(entry)
        if not path.is_file():
            raise Failure(f"{label}: {path} is missing")
        if path.read_bytes() != Path(entry["original"]).read_bytes():
            raise Failure(f"{label}: {path} differs from {entry['original']}")
        mode = path.stat().st_mode & 0o777
        if mode != entry["mode"]:
            raise Failure(f"{label}: {path} has mode {mode:o}, not {entry['mode']:o}")
    target = sorted(p.name for p in machine.target.iterdir())
    if target != sorted(TARGET_FILES):
        raise Failure(f"{label}: the target directory holds {target}, not {sorted(TARGET_FILES)}")
    for directory, expected in [(machine.target, TARGET_FILES), (machine.system_dir, SYSTEM_FILES)]:
        for name, mode in expected.items():
            actual = (directory / name).stat().st_mode & 0o777
            if actual != mode:
                raise Failure(f"{label}: {directory / name} has mode {actual:o}, not {mode:o}")


def check_programs(machine: Machine, label: str) -> None:
    display = machine.display
    done = subprocess.run([str(machine.target / "quelin"), "1990", "1", "1", "0"],
                          env=machine.env, capture_output=True, text=True, timeout=EXIT_TIMEOUT)
    words = done.stdout.split()
    if done.returncode != 0 or any(figure not in words for figure in EXPECTED_FIGURES):
        raise Failure(f"{label}: quelin 1990 1 1 0 gave code {done.returncode} and "
                      f"{done.stdout!r} {done.stderr!r}")
    # The forms that run the programs beside quelin, from where it was installed.
    calendar = machine.home / "moon.pdf"
    for arguments, made in [(["--calendar", "2025", "1", "--output", str(calendar)], calendar),
                            (["--ics", "--phases", "2025", "--output",
                              str(machine.home / "moon.ics")], machine.home / "moon.ics")]:
        done = subprocess.run([str(machine.target / "quelin"), *arguments], env=machine.env,
                              capture_output=True, text=True, timeout=EXIT_TIMEOUT)
        if done.returncode != 0 or not made.is_file():
            raise Failure(f"{label}: quelin {' '.join(arguments)} gave code {done.returncode} "
                          f"and {done.stderr!r}")
    calculator = subprocess.Popen([str(machine.target / "QUELIN4")], cwd=machine.home,
                                  env=machine.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE)
    try:
        def alive():
            ended_early(calculator, f"{label}: QUELIN4",
                        lambda: calculator.stderr.read().decode(errors="replace"))
        poll(f"{label}: the QUELIN4 window", WINDOW_TIMEOUT,
             lambda: display.windows(calculator.pid), alive)
        alive()
    except BaseException:
        display.capture_failure()
        raise
    finally:
        stop(calculator)


def check_menu(machine: Machine, label: str) -> None:
    menu = machine.read_menu()
    groups = [sub for sub in menu["menus"] if sub["name"] == GROUP]
    if len(groups) != 1:
        raise Failure(f"{label}: the menu holds {len(groups)} groups {GROUP!r}: {menu}")
    names = sorted(entry["name"] for entry in groups[0]["entries"])
    if names != sorted(ITEMS):
        raise Failure(f"{label}: group {GROUP!r} holds {names}, not {sorted(ITEMS)}")
    for entry in groups[0]["entries"]:
        file = str(machine.target / ITEMS[entry["name"]])
        if file not in entry["exec"]:
            raise Failure(f"{label}: item {entry['name']!r} runs {entry['exec']!r}, not {file}")
    calculator = next(e for e in groups[0]["entries"] if ITEMS[e["name"]] == "QUELIN4")
    icon = calculator["icon"]
    if icon != str(machine.target / "quelin.png"):
        raise Failure(f"{label}: the calculator's icon is {icon!r}")


def check_set(disks: list[Path], capacity: int) -> None:
    for disk in disks:
        size = sum(f.stat().st_size for f in disk.iterdir())
        if size > capacity:
            raise Failure(f"{disk} holds {size} bytes, more than {capacity}")
        # A read-only floppy file gives a read-only target, which a second run cannot
        # overwrite; the package ships none.
        read_only = [f.name for f in disk.iterdir() if not f.stat().st_mode & 0o200]
        if read_only:
            raise Failure(f"{disk} holds read-only files: {read_only}")
    ini = (disks[0] / "INSTALL.INI").read_text(encoding="utf-8")
    if f"NumberOfFloppys={len(disks)}" not in ini.splitlines():
        raise Failure(f"INSTALL.INI does not count {len(disks)} floppies:\n{ini}")


def disks_of(directory: Path) -> list[Path]:
    disks = sorted((d for d in directory.glob("disk*") if d.name[4:].isdigit()),
                   key=lambda d: int(d.name[4:]))
    if not disks or disks[0].name != "disk1":
        raise Failure(f"no floppy set in {directory}")
    return disks


def build_small_set(args, scratch: Path, disks: list[Path]) -> tuple[list[Path], list[dict]]:
    """The same package cut for floppies just big enough for its largest piece."""
    first = sum((disks[0] / name).stat().st_size for name in FIRST_FLOPPY)
    rest = [f.stat().st_size for d in disks for f in d.iterdir()
            if f.name not in FIRST_FLOPPY and not DISK_ID.fullmatch(f.name)]
    capacity = max(first + 8, *rest) + ID_FILE_ROOM
    out, work = scratch / "small-set", scratch / "small-work"
    done = subprocess.run(["/usr/bin/python3", str(args.builder), "--inputs", str(args.inputs),
                           "--out", str(out), "--work", str(work), "--capacity", str(capacity)],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Failure(f"building the small floppy set failed: {done.stderr}")
    small = disks_of(out)
    if len(small) < 2:
        raise Failure(f"the small set has {len(small)} floppies; expected several")
    check_set(small, capacity)
    return small, json.loads((work / "manifest.json").read_text(encoding="utf-8"))


def run_on_display(prefix: str, body, keep: bool = False) -> int:
    """Runs body(scratch, display) on a private display in a new scratch directory.

    Returns the test's exit code: 0, or 1 on a failure, with the scratch directory
    kept for a look and a screenshot of the display at the failure in it. A display
    that cannot be started is a failure too, unless SKIP_VARIABLE is 1: then SKIP."""
    scratch = Path(tempfile.mkdtemp(prefix=prefix))
    shot = None
    try:
        with Display(scratch) as display:
            try:
                body(scratch, display)
            except BaseException:
                shot = display.capture_failure()
                raise
            finally:
                stop_processes_under(scratch)
    except NoDisplay as reason:
        if os.environ.get(SKIP_VARIABLE) == "1":
            shutil.rmtree(scratch, ignore_errors=True)
            log(f"SKIPPED: no virtual X server could be started ({reason}); "
                f"{SKIP_VARIABLE}=1 skips the X11 tests")
            return SKIP
        kept = (scratch / "xvfb.log").exists()  # what Xvfb said, when it was started
        if not kept:
            shutil.rmtree(scratch, ignore_errors=True)
        log(f"FAILED: no virtual X server could be started: {reason}\n"
            f"An X11 test needs one; {SKIP_VARIABLE}=1 skips the X11 tests instead."
            + (f"\nscratch directory kept: {scratch}" if kept else ""))
        return 1
    except (Failure, OSError, subprocess.SubprocessError, ValueError) as failure:
        log(f"FAILED: {failure}\nscratch directory kept: {scratch}"
            + (f"\nscreenshot at the failure: {shot}" if shot else ""))
        return 1
    if keep:
        log(f"scratch directory: {scratch}")
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


def floppy_set_arguments():
    """The arguments of a test of the built floppy set, and the set's manifest."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--floppies", required=True, type=Path)
    parser.add_argument("--manifest", required=True, type=Path)
    parser.add_argument("--builder", required=True, type=Path)
    parser.add_argument("--inputs", required=True, type=Path)
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory")
    args = parser.parse_args()
    return args, json.loads(args.manifest.read_text(encoding="utf-8"))


def main() -> int:
    args, manifest = floppy_set_arguments()
    disks = disks_of(args.floppies)
    check_set(disks, 1_474_560)

    def body(scratch: Path, display: Display) -> None:
        first = Machine(scratch / "user1", display)
        install(first, disks, manifest, "first run")
        check_files(first, manifest, "first run")
        check_menu(first, "first run")
        check_programs(first, "first run")
        log(f"ok: installed the set of {len(disks)}, programs run, menu shows {GROUP}")

        install(first, disks, manifest, "second run")
        check_files(first, manifest, "second run")
        check_menu(first, "second run")
        log("ok: a second run over the same target succeeds, each item once")

        small, small_manifest = build_small_set(args, scratch, disks)
        other = Machine(scratch / "user2", display)
        install(other, small, small_manifest, "set of small floppies")
        check_files(other, small_manifest, "set of small floppies")
        check_menu(other, "set of small floppies")
        log(f"ok: a set of {len(small)} floppies installs with its floppy questions")

    return run_on_display("quelin-floppies-", body, args.keep)

if __name__ == "__main__":
    sys.exit(main())
