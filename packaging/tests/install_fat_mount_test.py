#!/usr/bin/python3
"""End to end: installing from the set's images mounted through a FUSE FAT driver.

fusefat shows a floppy as some desktops mount it: names in capitals (INSTALL,
QUELI_), looked up whatever their letter case (the README's `…/install` runs
INSTALL), and the volume label listed as an empty file (QUELIN). On a virtual
X server with openbox, with the accessibility bus so that the boxes' texts can
be read as a screen reader reads them:

  - the set installs from disk1.img started as `…/install`, with disk2.img
    mounted in its place at the floppy question (the installer keeps neither
    busy): every file of the set and nothing else in the target (not the
    installer, not the label), the menu's items run, and `install --remove`
    then leaves nothing of it;
  - a set made before its ids named the label stops at the label's empty file
    with "… is not one of the files the set's checksum list names", before any
    file of the floppy is copied.

A FUSE mount that cannot be made fails the test with fusefat's reason, unless
QUELIN_SKIP_FUSE_TESTS=1 opts out (then it is a skip, exit code 77), as does a
virtual X server that cannot be started with QUELIN_SKIP_X11_TESTS=1.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from install_from_floppies_test import (  # noqa: E402
    EXIT_TIMEOUT, SKIP, Display, Failure, Machine, check_files, check_menu,
    floppy_set_arguments, log, run_on_display, stop)
from install_killed_test import check_nothing_left, tree  # noqa: E402
from install_trust_test import (  # noqa: E402
    REMOVE_PROGRAM, Session, check_menu_works, mtools_env)
from keyboard_and_reader_test import AccessibilityBus  # noqa: E402

SKIP_FUSE_VARIABLE = "QUELIN_SKIP_FUSE_TESTS"
LABEL = "QUELIN"  # the set's volume label
NOT_LISTED = " is not one of the files the set's checksum list names"


class NoFuse(Exception):
    """No FUSE mount can be made here."""


class FatDrive:
    """A floppy drive whose disk is a FAT image mounted read-only through fusefat."""

    def __init__(self, mount_point: Path, log_file: Path):
        self.mount_point = mount_point
        self.log_file = log_file

    def insert(self, image: Path) -> None:
        self.eject()
        with open(self.log_file, "ab") as said:
            done = subprocess.run(["fusefat", "-o", "ro", str(image), str(self.mount_point)],
                                  stdout=said, stderr=said, timeout=EXIT_TIMEOUT)
        if done.returncode != 0 or not os.path.ismount(self.mount_point):
            raise NoFuse(f"fusefat could not mount {image.name} (code {done.returncode}): "
                         f"{self.log_file.read_text(errors='replace').strip()}")

    def eject(self) -> None:
        """Unmounts, as a user takes a floppy out: it fails while a program keeps it busy."""
        if not os.path.ismount(self.mount_point):
            return
        done = subprocess.run(["fusermount", "-u", str(self.mount_point)], capture_output=True,
                              text=True, timeout=EXIT_TIMEOUT)
        if done.returncode != 0:
            raise Failure(f"the floppy at {self.mount_point} cannot be taken out: "
                          f"{done.stderr.strip()}")

    def close(self) -> None:
        """Unmounts whatever holds it, at the end of a test."""
        if os.path.ismount(self.mount_point):
            subprocess.run(["fusermount", "-u", "-z", str(self.mount_point)],
                           capture_output=True, timeout=EXIT_TIMEOUT)


class FatMachine(Machine):
    """A user whose floppies are FAT images mounted through fusefat at the drive."""

    def __init__(self, root: Path, display: Display):
        super().__init__(root, display)
        self.fat = FatDrive(self.drive, root / "fusefat.log")

    def insert_floppy(self, disk: Path) -> None:
        self.fat.insert(disk)


def images_of(folder: Path) -> list[Path]:
    images = sorted(folder.glob("disk*.img"), key=lambda image: int(image.stem[4:]))
    if not images or images[0].name != "disk1.img":
        raise Failure(f"no floppy images in {folder}")
    return images


def without_label_line(images: list[Path], folder: Path) -> list[Path]:
    """The images as a set made before its ids named the label."""
    folder.mkdir()
    older = []
    for number, image in enumerate(images, start=1):
        copy = folder / image.name
        shutil.copyfile(image, copy)
        id_name = f"DISK{number}.ID"
        env = mtools_env(folder)
        read = subprocess.run(["mtype", "-i", str(copy), f"::{id_name}"], env=env,
                              capture_output=True, text=True, timeout=EXIT_TIMEOUT)
        if read.returncode != 0 or f"label={LABEL}" not in read.stdout.splitlines():
            raise Failure(f"{image.name}: {id_name} does not name the label {LABEL}: "
                          f"{read.stdout!r} {read.stderr!r}")
        id_file = folder / id_name
        id_file.write_text("".join(line + "\n" for line in read.stdout.splitlines()
                                   if not line.startswith("label=")), encoding="utf-8")
        wrote = subprocess.run(["mcopy", "-o", "-i", str(copy), str(id_file), f"::{id_name}"],
                               env=env, capture_output=True, text=True, timeout=EXIT_TIMEOUT)
        if wrote.returncode != 0:
            raise Failure(f"mcopy into {copy}: {wrote.stderr}")
        older.append(copy)
    return older


def check_gmenu(machine: Machine, label: str) -> None:
    from install_meeting_test import gmenu, group_items  # noqa: E402 (needs python3-gi)
    items = group_items(gmenu(machine))
    if items is None or sorted(items) != ["Lunar calculator", "Read me"]:
        raise Failure(f"{label}: GMenu shows {items}")


def remove(machine: Machine, label: str) -> str:
    done = subprocess.run([str(machine.home / REMOVE_PROGRAM), "--remove", str(machine.target)],
                          env=machine.env, capture_output=True, text=True, timeout=EXIT_TIMEOUT)
    if done.returncode != 0:
        raise Failure(f"{label}: install --remove gave code {done.returncode}: {done.stderr}")
    return done.stdout


def our_set(images: list[Path], manifest, scratch: Path, display: Display,
            bus: AccessibilityBus) -> None:
    label = "the set from fusefat"
    machine = FatMachine(scratch / "set", display)
    try:
        before = tree(machine.home)
        session = Session(machine, bus, label)
        session.install(images, "install")
        machine.fat.eject()
        check_files(machine, manifest, label)  # every file of the set, and nothing else
        record = next((machine.home / ".local/share/quelin-install").glob("*.record"))
        recorded = sorted(line.split(None, 2)[2] for line in
                          record.read_text(encoding="utf-8").splitlines() if line.startswith("file "))
        expected = sorted(str(machine.installed_path(entry)) for entry in manifest)
        if recorded != expected:
            raise Failure(f"{label}: the record lists the files {recorded}, not {expected}")
        check_menu(machine, label)
        check_gmenu(machine, label)
        check_menu_works(session)
        log(f"ok: {label}: installed from disk1.img and disk2.img as `…/install`; neither the "
            f"installer nor the label {LABEL} was copied; the menu's items run")
        said = remove(machine, label)
        check_nothing_left(machine, before, label)
        log(f"ok: {label}: install --remove leaves nothing ({said.splitlines()[0]})")
    finally:
        machine.fat.close()


def older_set(images: list[Path], scratch: Path, display: Display,
              bus: AccessibilityBus) -> None:
    label = "a set whose ids name no label"
    older = without_label_line(images, scratch / "older")
    machine = FatMachine(scratch / "older-set", display)
    try:
        before = tree(machine.home)
        session = Session(machine, bus, label)
        program, _, window, app = session.start(older[0], "install")
        try:
            window.keys("Return")
            session.answer(window, app, "installation windows",
                           f"Error while copying files !!.\n{machine.drive / LABEL}{NOT_LISTED}")
        except BaseException:
            display.capture_failure()
            raise
        finally:
            stop(program)
        copied = [path.name for folder in (machine.target, machine.system_dir)
                  if folder.is_dir() for path in folder.iterdir()]
        if copied:
            raise Failure(f"{label}: {copied} were copied before the run stopped")
        remove(machine, label)
        check_nothing_left(machine, before, label)
        log(f"ok: {label}: the label's empty file {LABEL} stops the run with its name, "
            f"nothing of the floppy copied; install --remove leaves nothing of the run")
    finally:
        machine.fat.close()


def fuse_missing() -> str | None:
    if not shutil.which("fusefat") or not shutil.which("fusermount"):
        return "fusefat is not installed (Debian package fusefat)"
    if not Path("/dev/fuse").exists():
        return "there is no /dev/fuse"
    return None


def main() -> int:
    args, manifest = floppy_set_arguments()
    images = images_of(args.floppies)
    skipped = os.environ.get(SKIP_FUSE_VARIABLE) == "1"
    missing = fuse_missing()
    if missing:
        if skipped:
            log(f"SKIPPED: {missing}; {SKIP_FUSE_VARIABLE}=1 skips the FUSE tests")
            return SKIP
        log(f"FAILED: {missing}\nThis test needs a FUSE mount; {SKIP_FUSE_VARIABLE}=1 skips it")
        return 1
    no_fuse = []

    def body(scratch: Path, display: Display) -> None:
        try:
            with AccessibilityBus(display, scratch) as bus:
                our_set(images, manifest, scratch, display, bus)
                older_set(images, scratch, display, bus)
        except NoFuse as reason:
            if not skipped:
                raise Failure(f"{reason}\nThis test needs a FUSE mount; {SKIP_FUSE_VARIABLE}=1 "
                              f"skips it")
            no_fuse.append(str(reason))

    code = run_on_display("quelin-fat-mount-", body, args.keep)
    if code == 0 and no_fuse:
        log(f"SKIPPED: {no_fuse[0]}; {SKIP_FUSE_VARIABLE}=1 skips the FUSE tests")
        return SKIP
    return code


if __name__ == "__main__":
    sys.exit(main())
