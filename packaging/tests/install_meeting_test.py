#!/usr/bin/python3
"""End to end: where installations meet, and where a run stopped half-way.

On a virtual X server with openbox, with the accessibility bus so that the
boxes' texts can be read as a screen reader reads them:

  - two installations into two folders in one group, removed in both
    orders: after each removal every item the menu shows runs what the
    installation that remains installed, read through two menu parsers,
    pyxdg and GMenu (GNOME's own), and the calculator item starts QUELIN4;
    the last removal leaves no group;
  - a run whose group name is too long for ProgMan's commands ends with the
    group box; `install --remove` then exits 0 and leaves nothing of it;
  - a new run started with floppy 2 in the drive asks for floppy 1, and
    nothing is made or copied until floppy 1 is in it.

Exit code 77 (a skip) only when no virtual X server can be had.
"""

import json
import shlex
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EXIT_TIMEOUT, GROUP, INSTALL_TITLE, Display, Failure, Machine, disks_of,
    floppy_set_arguments, log, run_on_display, stop)
from install_trust_test import REMOVE_PROGRAM, Session, check_menu_works  # noqa: E402
from keyboard_and_reader_test import AccessibilityBus, Window  # noqa: E402

LONG_GROUP = "Lunar Group " + "x" * 232  # 244 characters: CreateGroup(...) is too long
# Runs under Debian's python with python3-gi and gir1.2-gmenu-3.0; prints every
# group with its items' names and command lines as JSON.
GMENU_READER = r"""
import json, gi
gi.require_version("GMenu", "3.0")
from gi.repository import GMenu
tree = GMenu.Tree.new("applications.menu", GMenu.TreeFlags.NONE)
tree.load_sync()
def walk(directory):
    out = {"name": directory.get_name(), "entries": [], "menus": []}
    items = directory.iter()
    while True:
        kind = items.next()
        if kind == GMenu.TreeItemType.INVALID:
            break
        if kind == GMenu.TreeItemType.DIRECTORY:
            out["menus"].append(walk(items.get_directory()))
        elif kind == GMenu.TreeItemType.ENTRY:
            info = items.get_entry().get_app_info()
            out["entries"].append({"name": info.get_name(), "exec": info.get_commandline()})
    return out
print(json.dumps(walk(tree.get_root_directory())))
"""


def gmenu(machine: Machine) -> dict:
    env = dict(machine.env)
    env.pop("XDG_MENU_PREFIX", None)
    done = subprocess.run(["/usr/bin/python3", "-c", GMENU_READER], env=env,
                          capture_output=True, text=True, timeout=EXIT_TIMEOUT)
    if done.returncode != 0:
        raise Failure(f"GMenu could not read the menu: {done.stderr.strip()}")
    return json.loads(done.stdout)


def group_items(menu: dict) -> dict | None:
    """The group's items by name, with their command lines; None when it is not there."""
    groups = [sub for sub in menu["menus"] if sub["name"] == GROUP]
    if len(groups) > 1:
        raise Failure(f"the menu holds {len(groups)} groups {GROUP!r}")
    return {e["name"]: shlex.split(e["exec"]) for e in groups[0]["entries"]} if groups else None


def check_items_of(session: Session, directory: Path, label: str) -> None:
    """Both parsers show the group with its items running the files of `directory`, and the
    items work."""
    machine = session.machine
    expected = {"Lunar calculator": [str(directory / "QUELIN4")],
                "Read me": ["xdg-open", str(directory / "README.TXT")]}
    for parser, menu in [("pyxdg", machine.read_menu()), ("GMenu", gmenu(machine))]:
        items = group_items(menu)
        if items != expected:
            raise Failure(f"{label}: {parser} shows {items}, not {expected}")
    for command in expected.values():
        if not Path(command[-1]).is_file():
            raise Failure(f"{label}: the menu's {command[-1]} is not there")
    if directory == machine.target:
        opened = machine.root / "opened"
        opened.unlink(missing_ok=True)
        check_menu_works(session)


def check_no_group(machine: Machine, label: str) -> None:
    for parser, menu in [("pyxdg", machine.read_menu()), ("GMenu", gmenu(machine))]:
        if group_items(menu) is not None:
            raise Failure(f"{label}: {parser} still shows the group {GROUP!r}")
    if machine.menu_files():
        raise Failure(f"{label}: the menu still holds {machine.menu_files()}")


def remove(machine: Machine, directory: Path) -> str:
    done = subprocess.run([str(machine.home / REMOVE_PROGRAM), "--remove", str(directory)],
                          env=machine.env, capture_output=True, text=True, timeout=EXIT_TIMEOUT)
    if done.returncode != 0:
        raise Failure(f"install --remove {directory}: code {done.returncode}, {done.stderr}")
    return done.stdout


def two_in_one_group(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    disks = disks_of(args.floppies)
    session = Session(Machine(scratch / "two", display), bus, "two in one group")
    machine = session.machine
    first, second = machine.target, machine.home / ".local/opt/quelin2"
    for order in ([second, first], [first, second]):
        session.install(disks, f"first-{order[0].name}")
        session.install(disks, f"second-{order[0].name}", str(second))
        check_items_of(session, second, "both installed")
        said = remove(machine, order[0])
        check_items_of(session, order[1], f"{order[0].name} removed")
        if order[0] == second and f"Put back the menu item Lunar calculator of {first}/" not in said:
            raise Failure(f"the removal did not say what it put back: {said!r}")
        said = remove(machine, order[1])
        check_no_group(machine, "both removed")
        if order[1].exists() or order[0].exists():
            raise Failure(f"the removals left {order}")
        log(f"ok: {order[0].name} removed first, then {order[1].name}: the menu's items always "
            f"run what remains (pyxdg, GMenu); the group goes with the last")


def group_never_made(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    disks = disks_of(args.floppies)
    session = Session(Machine(scratch / "long", display), bus, "a group too long")
    machine = session.machine
    program, alive, window, app = session.start(disks[0], "long")
    try:
        window.keys("shift+Tab", "ctrl+a")  # the group field comes before the directory's
        window.type(LONG_GROUP)
        window.keys("Tab", "Return")
        for number, disk in enumerate(disks[1:], start=2):
            session.answer(window, app, "Information", f"Insert floppy {number}",
                           before=lambda disk=disk: machine.insert_floppy(disk))
        session.answer(window, app, "Information",
                       "Group create has failed !!\nthe command is longer than 255 characters")
    except BaseException:
        display.capture_failure()
        raise
    finally:
        stop(program)
    said = remove(machine, machine.target)
    records = machine.data / "quelin-install"
    if machine.target.exists() or records.exists() or (machine.system_dir / "ProgMan").exists():
        raise Failure(f"the removal left files of the run: {said!r}")
    check_no_group(machine, "the long group's run removed")
    log("ok: a run whose group was never made is removed whole, exit code 0")


def floppy_two_first(args, scratch: Path, display: Display, bus: AccessibilityBus) -> None:
    disks = disks_of(args.floppies)
    session = Session(Machine(scratch / "second-first", display), bus, "floppy 2 in first")
    machine = session.machine
    program, alive, window, app = session.start(disks[0], "second-first")
    try:
        machine.insert_floppy(disks[1])  # as a run that failed at floppy 2 left it
        window.keys("Return")
        session.answer(window, app, "Information", "Insert floppy 1 into drive please...")
        session.answer(window, app, "Information", "This is floppy 2, not floppy 1.")
        if machine.target.exists():
            raise Failure(f"{machine.target} was made before floppy 1 was in the drive")
        session.answer(window, app, "Information", "Insert floppy 1 into drive please...",
                       before=lambda: machine.insert_floppy(disks[0]))
        for number, disk in enumerate(disks[1:], start=2):
            session.answer(window, app, "Information", f"Insert floppy {number}",
                           before=lambda disk=disk: machine.insert_floppy(disk))
        session.finish(program, window, app)
    except BaseException:
        display.capture_failure()
        raise
    finally:
        stop(program)
    check_items_of(session, machine.target, "floppy 2 in first")
    log("ok: with floppy 2 in the drive a new run asks for floppy 1 and copies nothing before")


def main() -> int:
    args, _ = floppy_set_arguments()

    def body(scratch: Path, display: Display) -> None:
        with AccessibilityBus(display, scratch) as bus:
            two_in_one_group(args, scratch, display, bus)
            group_never_made(args, scratch, display, bus)
            floppy_two_first(args, scratch, display, bus)

    return run_on_display("quelin-meeting-", body, args.keep)


if __name__ == "__main__":
    sys.exit(main())
