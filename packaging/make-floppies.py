#!/usr/bin/python3
"""Builds the quelin floppy set: folders disk1, disk2, ... and beside each an image
disk1.img, disk2.img, ... of a 3.5-inch high-density FAT12 floppy holding the same files.

Disk 1 starts with what the user runs and what it needs before any copying:
the installer, its settings file INSTALL.INI and the program-group service
ProgMan (which the installer starts from beside itself). The package files
follow in a fixed order, each stored LZ (SZDD) compressed when that makes it
smaller, and fill the floppies greedily: a file goes onto the current floppy
when it fits, otherwise it opens the next one.

The set marks itself, since the installer cannot tell one floppy from another
by its path: every disk carries DISKn.ID with the set's name, the disk's
number and its volume label, and disk 1 carries SHA256.SUM, the SHA-256 of every file of the set
after expansion under its installed name (`sha256sum -c` reads it), because
the LZ format has no checksum of its own; DISK1.ID names the list too.

A file fits when the floppy's FAT12 file system still has room for it: whole
512-byte clusters for its data (2847 on a 1.44 MB floppy) and directory entries
for its name (224 in the root directory, one of them taken by the volume label).
The images are written with Debian's mtools, without root or a loop device.

Inputs (the built programs and the tools) come from a JSON file that the
build writes; every path in it is absolute.
"""

import argparse
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from runtime_packages import RuntimePackagesError, install_command, runtime_packages  # noqa: E402

FLOPPY_BYTES = 1_474_560  # 3.5-inch high-density floppy: 2880 sectors of 512 bytes
# Its FAT12 file system as mformat -f 1440 lays it out: one boot sector, two FATs
# of 9 sectors and 14 sectors of root directory leave 2847 one-sector clusters.
CLUSTER_BYTES = 512
DATA_CLUSTERS = 2847
FILE_BYTES = DATA_CLUSTERS * CLUSTER_BYTES  # 1,457,664: what files can fill
ROOT_ENTRIES = 224  # 32-byte entries of the root directory, which cannot grow
LABEL_ENTRIES = 1  # the volume label is a root directory entry too
LONG_NAME_UNITS = 13  # UTF-16 units of a name that one long-name entry holds
# Every floppy of a set carries the same label, so an automounter mounts each
# one at the same path and the installer finds the next floppy where it started.
VOLUME_LABEL = "QUELIN"
# File and label times on the images when SOURCE_DATE_EPOCH does not say:
# fixed, so the same programs give the same images.
DEFAULT_IMAGE_TIME = 1_767_225_600  # 2026-01-01 00:00:00 UTC
IMAGE_SUFFIX = ".img"
INI_NAME = "INSTALL.INI"
CHECKSUM_LIST_NAME = "SHA256.SUM"
# The read-me's line that the install command of the run-time packages replaces,
# and the list itself in the work folder, for the tests that compare it.
PACKAGES_PLACE = "@RUN_TIME_PACKAGES@"
PACKAGES_NAME = "runtime-packages.txt"
SET_PREFIX = "quelin-"
SET_ID_DIGITS = 12  # of the list's own SHA-256: another set, another name
# Where the set proposes to install: a folder no one keeps work in (not ~/quelin,
# where `git clone` of the sources lands).
DEFAULT_DIRECTORY = "~/.local/opt/quelin"
INSTALLER_NAME = "install"
SERVICE_NAME = "ProgMan"
EXECUTABLE_MODE = 0o755
DATA_MODE = 0o644
# The programs of the set (installed name, key in the inputs file).
PROGRAMS = [
    (INSTALLER_NAME, "install"),
    (SERVICE_NAME, "progman"),
    ("QUELIN4", "calculator"),
    ("quelin", "cli"),
    # The programs quelin --calendar, --ics and the eclipse maps run, from
    # beside quelin.
    ("quelin-calendar", "calendar"),
    ("quelin-ics", "ics"),
    ("quelin-map", "map"),
]


class PackagingError(Exception):
    pass


@dataclass
class FloppyFile:
    floppy_name: str  # name on the floppy
    installed_name: str  # name after expansion
    source: Path  # the file that goes onto the floppy
    original: Path  # the uncompressed file the user ends up with
    mode: int
    destination: str  # "target" or "system"

    @property
    def size(self) -> int:
        return self.source.stat().st_size


def compressed_name(name: str) -> str:
    return name[:-1] + "_"


def run(command: list[str], env: dict | None = None, what: str = "") -> str:
    """The command's output; `what` names it in a failure instead of its whole command line."""
    try:
        done = subprocess.run(command, check=True, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, env=env)
    except FileNotFoundError as error:
        raise PackagingError(f"cannot run {command[0]}: {error}") from error
    except subprocess.CalledProcessError as error:
        raise PackagingError(
            f"{what or ' '.join(command)} failed ({error.returncode}): {error.stderr.strip()}"
        ) from error
    return done.stdout


def require_file(path: Path, what: str) -> None:
    if not path.is_file():
        raise PackagingError(f"{what} not found at {path}; build it first")


def stage(inputs: dict, work: Path) -> dict[str, tuple[Path, int]]:
    """Stripped programs and data files under their installed names."""
    plain = work / "plain"
    if plain.exists():
        shutil.rmtree(plain)
    plain.mkdir(parents=True)
    staged = {}
    for name, key in PROGRAMS:
        source = Path(inputs[key])
        require_file(source, name)
        out = plain / name
        run([inputs["strip"], "--strip-all", "-o", str(out), str(source)])
        out.chmod(EXECUTABLE_MODE)
        staged[name] = (out, EXECUTABLE_MODE)
    for name, key in [("quelin.png", "icon"), ("README.TXT", "readme")]:
        source = Path(inputs[key])
        require_file(source, name)
        out = plain / name
        shutil.copyfile(source, out)
        out.chmod(DATA_MODE)
        staged[name] = (out, DATA_MODE)
    packages = packages_of([plain / name for name, _ in PROGRAMS])
    (work / PACKAGES_NAME).write_text(" ".join(packages) + "\n", encoding="utf-8")
    write_text(plain / "README.TXT", readme_text(staged["README.TXT"][0], packages))
    return staged


def packages_of(programs: list[Path]) -> list[str]:
    try:
        return runtime_packages(programs)
    except RuntimePackagesError as error:
        raise PackagingError(str(error)) from error


def readme_text(readme: Path, packages: list[str]) -> str:
    """The read-me with the packages the set's programs need where it asks for them."""
    text = readme.read_text(encoding="utf-8")
    if PACKAGES_PLACE not in text:
        raise PackagingError(f"{readme} has no line {PACKAGES_PLACE} for the packages")
    return text.replace(PACKAGES_PLACE, install_command(packages))


def pack(name: str, original: Path, mode: int, szdd: str, work: Path) -> FloppyFile:
    """The smaller of the compressed and the plain form."""
    packed_dir = work / "packed"
    packed_dir.mkdir(exist_ok=True)
    packed = packed_dir / compressed_name(name)
    run([szdd, str(original), str(packed)])
    if packed.stat().st_size < original.stat().st_size:
        packed.chmod(mode)
        return FloppyFile(packed.name, name, packed, original, mode, "target")
    packed.unlink()
    return FloppyFile(name, name, original, original, mode, "target")


def ini_text(floppy_count: int, system_files: list[str]) -> str:
    lines = [
        "[Install]",
        "InstallTitle=quelin \u2014 lunar calculator",
        f"Dir={DEFAULT_DIRECTORY}",
        "GroupTitle=Quelin",
        "ExeName=QUELIN4|README.TXT",
        "Exetitle=Lunar calculator|Read me",
        "IconName=quelin.png",
        f"PutInSysDir={'|'.join(system_files)}",
        f"NumberOfFloppys={floppy_count}",
    ]
    return "\n".join(lines) + "\n"


def clusters_of(size: int) -> int:
    return math.ceil(size / CLUSTER_BYTES)


def plain_short_name(name: str) -> bool:
    """An upper-case 8.3 name, which needs no long-name entry."""
    return re.fullmatch(r"[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?", name) is not None


def directory_entries(name: str) -> int:
    """Root directory entries the name takes at most: its short entry, and for any
    name but a plain upper-case 8.3 one the long-name entries before it (mtools
    may store an all-lower-case 8.3 name with case flags instead; counting the
    long name then only errs on the safe side)."""
    if plain_short_name(name):
        return 1
    units = len(name.encode("utf-16-le")) // 2
    return 1 + math.ceil(units / LONG_NAME_UNITS)


@dataclass
class FloppySpace:
    """What one floppy's files take: at most `capacity` bytes of files (the real
    floppy's, or less for cutting smaller test sets) and never more clusters or
    root directory entries than the FAT12 file system has."""

    capacity: int
    bytes: int = 0
    clusters: int = 0
    entries: int = LABEL_ENTRIES

    def fits(self, name: str, size: int) -> bool:
        return (self.bytes + size <= self.capacity
                and self.clusters + clusters_of(size) <= DATA_CLUSTERS
                and self.entries + directory_entries(name) <= ROOT_ENTRIES)

    def add(self, name: str, size: int) -> None:
        self.bytes += size
        self.clusters += clusters_of(size)
        self.entries += directory_entries(name)


def describe_floppy(capacity: int) -> str:
    return (f"{min(capacity, FILE_BYTES)} bytes of files, in at most {DATA_CLUSTERS} clusters "
            f"of {CLUSTER_BYTES} bytes and {ROOT_ENTRIES - LABEL_ENTRIES} directory entries")


def lay_out(first: list[FloppyFile], first_extras: list[tuple[str, int]],
            rest: list[FloppyFile], capacity: int, disk_extras) -> list:
    """Greedy fill in the given order; returns the floppies as lists of files.
    `first_extras` are the other files of disk 1 (settings, list) and
    `disk_extras(number)` the files every disk carries besides the package's."""
    for item in first + rest:
        if not FloppySpace(capacity).fits(item.floppy_name, item.size):
            raise PackagingError(
                f"{item.floppy_name} ({item.size} bytes) is larger than a floppy "
                f"holds ({describe_floppy(capacity)}); it cannot be shipped on this floppy set"
            )

    def opened(number: int) -> FloppySpace:
        space = FloppySpace(capacity)
        for name, size in disk_extras(number):
            space.add(name, size)
        return space

    space = opened(1)
    for name, size in [(item.floppy_name, item.size) for item in first] + first_extras:
        if not space.fits(name, size):
            raise PackagingError(
                f"the files of floppy 1 ({', '.join(i.floppy_name for i in first)}, "
                f"{', '.join(name for name, _ in first_extras)}) "
                f"take more than a floppy holds ({describe_floppy(capacity)})"
            )
        space.add(name, size)
    floppies = [list(first)]
    for item in rest:
        if not space.fits(item.floppy_name, item.size):
            floppies.append([])
            space = opened(len(floppies))
            if not space.fits(item.floppy_name, item.size):
                raise PackagingError(
                    f"{item.floppy_name} ({item.size} bytes) is larger than a floppy holds "
                    f"beside its disk's id ({describe_floppy(capacity)}); it cannot be shipped "
                    "on this floppy set")
        floppies[-1].append(item)
        space.add(item.floppy_name, item.size)
    return floppies


def checksum_list(files: list[FloppyFile]) -> str:
    """Every file of the set under its installed name, in `sha256sum` form."""
    lines = [f"{hashlib.sha256(item.original.read_bytes()).hexdigest()}  {item.installed_name}"
             for item in sorted(files, key=lambda item: item.installed_name)]
    return "\n".join(lines) + "\n"


def set_name(checksums: str) -> str:
    return SET_PREFIX + hashlib.sha256(checksums.encode("utf-8")).hexdigest()[:SET_ID_DIGITS]


def id_name(number: int) -> str:
    return f"DISK{number}.ID"


def id_text(name: str, number: int, count: int) -> str:
    """Disk 1 also says that it carries the checksum list, so that the installer
    knows the list must be there. Each names the volume label, which a FAT driver
    may show as an empty file of that name, so that the installer passes it over."""
    carries = f"checksums={CHECKSUM_LIST_NAME}\n" if number == 1 else ""
    return (f"# quelin floppy set: disk {number} of {count}\nset={name}\ndisk={number}\n"
            f"label={VOLUME_LABEL}\n{carries}")


def check_unique_names(files: list[FloppyFile]) -> None:
    # The set must also survive a real FAT floppy and one target directory,
    # where names differing only in letter case collide.
    seen = {}
    for item in files:
        for name in {item.floppy_name, item.installed_name}:
            other = seen.setdefault(name.lower(), item)
            if other is not item:
                raise PackagingError(f"{item.floppy_name} and {other.floppy_name} collide")


def remove_old_set(out: Path) -> None:
    for old in out.glob("disk*"):
        if old.is_dir() and not old.is_symlink():
            shutil.rmtree(old)
        else:
            old.unlink()


def image_time() -> int:
    text = os.environ.get("SOURCE_DATE_EPOCH", "").strip()
    if not text:
        return DEFAULT_IMAGE_TIME
    if not text.isdigit():
        raise PackagingError(f"SOURCE_DATE_EPOCH={text!r} is not a number of seconds")
    return int(text)


def mtools_environment(timestamp: int, home: Path) -> dict:
    """mtools run alike for everyone: no user's ~/.mtoolsrc or drive settings, long
    names on, times written as UTC from the fixed time."""
    env = {key: value for key, value in os.environ.items() if not key.startswith("MTOOLS")}
    env.update({
        "HOME": str(home),
        "MTOOLSRC": os.devnull,
        "MTOOLS_SKIP_CHECK": "1",
        "MTOOLS_NO_VFAT": "0",
        "MTOOLS_LOWER_CASE": "0",
        "SOURCE_DATE_EPOCH": str(timestamp),
        "TZ": "UTC",
        "LC_ALL": "C.UTF-8",
    })
    return env


def mtools_program(name: str) -> str:
    found = shutil.which(name)
    if not found:
        raise PackagingError(f"{name} not found; the floppy images need Debian's mtools "
                             "(scripts/install-deps.sh installs it)")
    return found


def write_image(folder: Path, image: Path, number: int, timestamp: int, work: Path) -> None:
    """A 1.44 MB FAT12 floppy image holding the folder's files under their exact names.

    The image is built under a temporary name, so a failure leaves no image that
    looks finished."""
    env = mtools_environment(timestamp, work)
    partial = image.with_name(image.name + ".part")
    partial.unlink(missing_ok=True)
    files = sorted(folder.iterdir())
    for file in files:
        os.utime(file, (timestamp, timestamp))
    # Distinct per floppy, as formatting gives every disk its own; the same for every build.
    serial = f"{(timestamp + number) & 0xFFFFFFFF:08X}"
    try:
        run([mtools_program("mformat"), "-i", str(partial), "-C", "-f", "1440",
             "-v", VOLUME_LABEL, "-N", serial, "::"], env)
        if files:
            run([mtools_program("mcopy"), "-i", str(partial), "-m", "-D", "s",
                 *[str(file) for file in files], "::"], env,
                what=f"copying the files of {folder} onto {image.name}")
        listed = run([mtools_program("mdir"), "-i", str(partial), "-b", "::"], env)
        on_image = sorted(line.removeprefix("::/") for line in listed.splitlines() if line)
        if on_image != sorted(file.name for file in files):
            raise PackagingError(f"{image.name} holds {on_image}, not the files of {folder}")
        size = partial.stat().st_size
        if size != FLOPPY_BYTES:
            raise PackagingError(f"mformat wrote {size} bytes for {image.name}, "
                                 f"not the {FLOPPY_BYTES} of a floppy")
        partial.replace(image)
    finally:
        partial.unlink(missing_ok=True)


def write_images(out: Path, count: int, timestamp: int, work: Path) -> None:
    for number in range(1, count + 1):
        write_image(out / f"disk{number}", out / f"disk{number}{IMAGE_SUFFIX}", number,
                    timestamp, work)


def write_floppies(floppies, ini: str, checksums: str, name: str, out: Path) -> None:
    if out.exists():
        remove_old_set(out)
    out.mkdir(parents=True, exist_ok=True)
    for number, files in enumerate(floppies, start=1):
        disk = out / f"disk{number}"
        disk.mkdir()
        for item in files:
            target = disk / item.floppy_name
            shutil.copyfile(item.source, target)
            target.chmod(item.mode)
        write_text(disk / id_name(number), id_text(name, number, len(floppies)))
    write_text(out / "disk1" / INI_NAME, ini)
    write_text(out / "disk1" / CHECKSUM_LIST_NAME, checksums)


def write_text(path: Path, text: str) -> None:
    path.write_text(text, encoding="utf-8")
    path.chmod(DATA_MODE)


def write_manifest(floppies, path: Path) -> None:
    """What the set holds, for the end-to-end test: one line per packed file."""
    rows = []
    for number, files in enumerate(floppies, start=1):
        for item in files:
            if item.floppy_name == INSTALLER_NAME:
                continue
            rows.append(
                {
                    "disk": number,
                    "floppy_name": item.floppy_name,
                    "installed_name": item.installed_name,
                    "destination": item.destination,
                    "original": str(item.original.resolve()),
                    "mode": item.mode,
                }
            )
    path.write_text(json.dumps(rows, indent=1) + "\n", encoding="utf-8")


def build(inputs: dict, out: Path, work: Path, capacity: int) -> list:
    timestamp = image_time()
    work.mkdir(parents=True, exist_ok=True)
    staged = stage(inputs, work)
    szdd = inputs["szdd_compress"]
    require_file(Path(szdd), "szdd-compress")

    installer = FloppyFile(INSTALLER_NAME, INSTALLER_NAME, *[staged[INSTALLER_NAME][0]] * 2,
                           EXECUTABLE_MODE, "target")
    # ProgMan is started from the floppy before anything is copied, so it must
    # stay plain; it is also copied to the system directory for later use.
    service = FloppyFile(SERVICE_NAME, SERVICE_NAME, *[staged[SERVICE_NAME][0]] * 2,
                         EXECUTABLE_MODE, "system")
    first = [installer, service]
    rest = [pack(name, *staged[name], szdd, work)
            for name in ["QUELIN4", "quelin", "quelin-calendar", "quelin-ics", "quelin-map",
                         "quelin.png",
                         "README.TXT"]]
    check_unique_names(first + rest + [FloppyFile(name, name, Path(), Path(), 0, "")
                                       for name in [INI_NAME, CHECKSUM_LIST_NAME]])

    system_files = [SERVICE_NAME]
    checksums = checksum_list(first + rest)
    name = set_name(checksums)
    count = 1
    for _ in range(8):  # the count's digits change the settings and id files' sizes
        ini = ini_text(count, system_files)
        first_extras = [(INI_NAME, len(ini.encode("utf-8"))),
                        (CHECKSUM_LIST_NAME, len(checksums.encode("utf-8")))]
        floppies = lay_out(first, first_extras, rest, capacity,
                           lambda number: [(id_name(number),
                                            len(id_text(name, number, count).encode("utf-8")))])
        if len(floppies) == count:
            break
        count = len(floppies)
    else:
        raise PackagingError("the floppy count does not settle")

    write_floppies(floppies, ini, checksums, name, out)
    write_images(out, len(floppies), timestamp, work)
    write_manifest(floppies, work / "manifest.json")
    return floppies


def set_place(out: Path, count: int, suffix: str) -> str:
    return f"{out}/disk1{suffix}" + (f" ... disk{count}{suffix}" if count > 1 else "")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--inputs", required=True, type=Path, help="JSON file of input paths")
    parser.add_argument("--out", required=True, type=Path, help="where disk1, disk2, ... go")
    parser.add_argument("--work", required=True, type=Path, help="scratch directory")
    parser.add_argument("--capacity", type=int, default=FILE_BYTES,
                        help="bytes of files per floppy, for cutting smaller sets; the "
                             "FAT12 limits of a 1.44 MB floppy always apply too")
    parser.add_argument("--packages", action="store_true",
                        help="also print the Debian packages the programs need at run time")
    args = parser.parse_args()
    try:
        inputs = json.loads(args.inputs.read_text(encoding="utf-8"))
        floppies = build(inputs, args.out, args.work, args.capacity)
    except PackagingError as error:
        print(f"make-floppies: error: {error}", file=sys.stderr)
        return 1

    for number, files in enumerate(floppies, start=1):
        disk = args.out / f"disk{number}"
        space = FloppySpace(args.capacity)
        for entry in disk.iterdir():
            space.add(entry.name, entry.stat().st_size)
        names = ", ".join(sorted(entry.name for entry in disk.iterdir()))
        print(f"  disk{number}: {space.bytes:>9} bytes, {space.clusters} of {DATA_CLUSTERS} "
              f"clusters: {names}")
    count = len(floppies)
    print(f"Floppy set of {count} {'floppy' if count == 1 else 'floppies'} in "
          f"{set_place(args.out, count, '')}; images {set_place(args.out, count, IMAGE_SUFFIX)}, "
          f"volume label {VOLUME_LABEL}")
    if args.packages:
        packages = (args.work / PACKAGES_NAME).read_text(encoding="utf-8").split()
        print("Debian packages needed at run time: " + " ".join(packages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
