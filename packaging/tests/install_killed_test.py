#!/usr/bin/python3
"""End to end: the real installer killed (SIGKILL) at 30 moments of its whole run.

The moments are the run's own steps, never times: started with INSTALL_STEP_LOG,
the installer writes each step it passes as a line of that file (the private
copy made, the instance lock, ProgMan's copy and start, each record saved, each
folder made and flushed, each file written, recorded and renamed into place,
each ProgMan command handed over), and with INSTALL_KILL_AT_STEP=N it kills
itself with SIGKILL right after its Nth step. One whole run counts the steps;
the moments are then every step of the first second (up to the target folder
made) and every ProgMan command, and the rest spread evenly over the run.

On a virtual X server with openbox, each killed run is driven by keys as a
user drives it (INSTALL, the floppy question) until it is gone. Then, as its
user would, `install --remove` from the copy beside the records takes it out;
where it left no record, the installer is started again and closed. Afterwards
nothing of the killed run may be left: no file or folder of it in the home
(target, system folder, records' folder, folders it made), nothing in the menu
(its files, and the group as pyxdg and GMenu read it), nothing in the runtime
directory but the instance lock and a running ProgMan's socket and lock.

Exit code 77 (a skip) only when no virtual X server can be had.
"""

import os
import signal
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EFFECT_TIMEOUT, EXIT_TIMEOUT, INSTALL_TITLE, WINDOW_TIMEOUT, Display, Failure, Machine,
    check_files, disks_of, floppy_set_arguments, install, log, poll, run_on_display,
    start_installer, stop, stop_processes_under, wait_for_exit)
from install_meeting_test import check_no_group  # noqa: E402
from install_trust_test import REMOVE_PROGRAM  # noqa: E402

MOMENTS = 30
STEP_LOG_VARIABLE = "INSTALL_STEP_LOG"
KILL_VARIABLE = "INSTALL_KILL_AT_STEP"
# The steps that end the first second: the folder the files go into is made.
FIRST_SECOND_ENDS = "folders made for "
# Every ProgMan command of the run, and the collect of their answers.
GROUP_STEPS = ("command handed over ", "answers collected")
RECORDS = ".local/share/quelin-install"
# What stays in the runtime directory after any run: the installers' lock, and
# the socket and lock of a ProgMan that still runs.
RUNTIME_KEPT = {"quelin-install.lock", "ProgMan", "ProgMan.lock"}
# Folders of the desktop's menu, which ProgMan makes where they are missing and
# never removes; they may stay, empty.
MENU_FOLDERS = {".local", ".local/share", ".local/share/applications",
                ".local/share/desktop-directories", ".config/menus",
                ".config/menus/applications-merged"}
UNIX_SOCKETS = Path("/proc/net/unix")
SOCKET_CONNECTED = "03"  # the St column of /proc/net/unix


class Killed(Exception):
    """The installer is gone: the driving ends."""


def read_steps(log_file: Path) -> list[str]:
    """The steps the installer wrote, by name, checked to be numbered 1, 2, ..."""
    steps = []
    for number, line in enumerate(log_file.read_text(encoding="utf-8").splitlines(), start=1):
        counted, _, name = line.partition(" ")
        if counted != str(number):
            raise Failure(f"{log_file}: line {number} is {line!r}")
        steps.append(name)
    return steps


def choose_moments(steps: list[str]) -> list[int]:
    """Step numbers to kill at: the first second whole, every group step, and the
    others spread evenly over the rest of the run, its last step included."""
    if len(steps) < MOMENTS:
        raise Failure(f"a whole run passes {len(steps)} steps, fewer than {MOMENTS}: {steps}")
    first_second = next((n for n, name in enumerate(steps, start=1)
                         if name.startswith(FIRST_SECOND_ENDS)), None)
    if first_second is None:
        raise Failure(f"no step {FIRST_SECOND_ENDS!r}… in the run's steps {steps}")
    chosen = set(range(1, first_second + 1))
    chosen |= {n for n, name in enumerate(steps, start=1) if name.startswith(GROUP_STEPS)}
    chosen.add(len(steps))
    rest = [n for n in range(first_second + 1, len(steps) + 1) if n not in chosen]
    wanted = MOMENTS - len(chosen)
    if wanted < 0:
        raise Failure(f"the first second and the group take {len(chosen)} steps, "
                      f"more than {MOMENTS}")
    chosen |= {rest[i * len(rest) // wanted] for i in range(wanted)} if wanted else set()
    return sorted(chosen)


def tree(root: Path) -> dict[str, bool]:
    """Every path below root, relative, and whether it is a directory (links not followed)."""
    found = {}
    for directory, folders, files in os.walk(root):
        for name in folders + files:
            path = Path(directory) / name
            found[str(path.relative_to(root))] = path.is_dir() and not path.is_symlink()
    return found


def connections_to(socket: Path) -> int:
    """How many connected ends at ProgMan's socket path the system knows: the service's end
    of each conversation it has not let go of."""
    count = 0
    for line in UNIX_SOCKETS.read_text(encoding="utf-8").splitlines()[1:]:
        fields = line.split()
        if len(fields) >= 8 and fields[7] == str(socket) and fields[5] == SOCKET_CONNECTED:
            count += 1
    return count


def drive_until_killed(machine: Machine, disks: list[Path], moment: int) -> None:
    """One run killed at step `moment`, driven as a user drives it: INSTALL, then each
    floppy as it is asked for."""
    display = machine.display
    installer, _ = start_installer(machine, f"killed-{moment}.log", f"step {moment}")

    def gone():
        if installer.poll() is not None:
            raise Killed()

    def main_window():
        found = [w for w in display.windows(installer.pid) if display.title(w) == INSTALL_TITLE]
        return found[0] if found else None

    def question():
        return [w for w in display.windows(installer.pid)
                if display.title(w) not in ("", INSTALL_TITLE)]

    try:
        window = poll(f"step {moment}: the installer window", WINDOW_TIMEOUT, main_window, gone)
        display.press(window, "Return")
        for disk in disks[1:]:
            box = poll(f"step {moment}: the question for {disk.name}", EFFECT_TIMEOUT,
                       question, gone)[0]
            if display.title(box) != "Information":
                raise Failure(f"step {moment}: a box titled {display.title(box)!r} before the "
                              f"kill")
            machine.insert_floppy(disk)
            display.press(box, "Return")
        poll(f"step {moment}: the installer to kill itself", EFFECT_TIMEOUT, lambda: False, gone)
    except Killed:
        pass
    except BaseException:
        display.capture_failure()
        stop(installer)
        raise
    if installer.returncode != -signal.SIGKILL:
        raise Failure(f"step {moment}: the installer ended with {installer.returncode}, "
                      f"not killed; it said {(machine.root / f'killed-{moment}.log').read_text()}")


def start_again(machine: Machine, moment: int) -> None:
    """The installer started again and closed at once, as a user starts it after a kill."""
    display = machine.display
    installer, alive = start_installer(machine, f"again-{moment}.log", f"step {moment}, again")
    try:
        window = poll(f"step {moment}: the window of the next start", WINDOW_TIMEOUT,
                      lambda: [w for w in display.windows(installer.pid)
                               if display.title(w) == INSTALL_TITLE], alive)[0]
        display.press(window, "Escape")
        wait_for_exit(installer, f"step {moment}: the next start", "on Escape (QUIT)")
    except BaseException:
        display.capture_failure()
        raise
    finally:
        stop(installer)


def remove(machine: Machine, moment: int) -> str:
    """`install --remove` as the README says, once ProgMan has carried out what the killed
    run handed over (a gone client's commands are still carried out)."""
    program = machine.home / REMOVE_PROGRAM
    if not program.is_file():
        raise Failure(f"step {moment}: a record, but no installer beside it to remove it with")
    socket = machine.root / "run/ProgMan"
    poll(f"step {moment}: ProgMan to let the killed run go", EFFECT_TIMEOUT,
         lambda: connections_to(socket) == 0)
    done = subprocess.run([str(program), "--remove", str(machine.target)], env=machine.env,
                          capture_output=True, text=True, timeout=EXIT_TIMEOUT)
    if done.returncode != 0:
        raise Failure(f"step {moment}: install --remove gave code {done.returncode}: "
                      f"{done.stdout!r} {done.stderr!r}")
    return done.stdout


def check_nothing_left(machine: Machine, before: dict[str, bool], label: str) -> None:
    new = {path: is_dir for path, is_dir in tree(machine.home).items() if path not in before}
    left = sorted(path for path, is_dir in new.items() if not (is_dir and path in MENU_FOLDERS))
    if left:
        raise Failure(f"{label}: left in the home: {left}")
    check_no_group(machine, label)
    runtime = sorted(set(os.listdir(machine.root / "run")) - RUNTIME_KEPT)
    if runtime:
        raise Failure(f"{label}: left in the runtime directory: {runtime}")


def count_steps(scratch: Path, display: Display, disks: list[Path], manifest) -> list[str]:
    """The steps of one whole run, which installs as without the log."""
    machine = Machine(scratch / "whole", display)
    machine.env[STEP_LOG_VARIABLE] = str(machine.root / "steps.log")
    install(machine, disks, manifest, "the whole run")
    check_files(machine, manifest, "the whole run")
    steps = read_steps(machine.root / "steps.log")
    stop_processes_under(machine.root)
    return steps


def main() -> int:
    args, manifest = floppy_set_arguments()
    disks = disks_of(args.floppies)

    def body(scratch: Path, display: Display) -> None:
        steps = count_steps(scratch, display, disks, manifest)
        moments = choose_moments(steps)
        log(f"ok: a whole run passes {len(steps)} steps; killing it at {len(moments)} of them: "
            f"{moments}")
        removed = 0
        for moment in moments:
            machine = Machine(scratch / f"step{moment:02d}", display)
            before = tree(machine.home)
            steps_file = machine.root / "steps.log"
            machine.env.update({STEP_LOG_VARIABLE: str(steps_file), KILL_VARIABLE: str(moment)})
            machine.insert_floppy(disks[0])
            drive_until_killed(machine, disks, moment)
            taken = read_steps(steps_file)
            if len(taken) != moment:
                raise Failure(f"killed at step {moment}, the log holds {len(taken)} steps")
            del machine.env[STEP_LOG_VARIABLE], machine.env[KILL_VARIABLE]
            label = f"killed after step {moment} ({taken[-1]})"
            if list((machine.home / RECORDS).glob("*.record")):
                remove(machine, moment)
                removed += 1
                how = "install --remove"
            else:
                machine.insert_floppy(disks[0])
                start_again(machine, moment)
                how = "the next start"
            check_nothing_left(machine, before, label)
            stop_processes_under(machine.root)
            log(f"ok: {label}: after {how} nothing of the run is left")
        log(f"ok: {len(moments)} kills, {removed} taken out by install --remove, "
            f"{len(moments) - removed} cleared by the next start")

    return run_on_display("quelin-killed-", body, args.keep)


if __name__ == "__main__":
    sys.exit(main())
