#!/usr/bin/python3
"""Builds the quelin floppy set: disk1, disk2, ... each no larger than one floppy.

Disk 1 starts with what the user runs and what it needs before any copying:
the installer, its settings file INSTALL.INI and the program-group service
ProgMan (which the installer starts from beside itself). The package files
follow in a fixed order, each stored LZ (SZDD) compressed when that makes it
smaller, and fill the floppies greedily: a file goes onto the current floppy
when it fits, otherwise it opens the next one.

Inputs (the built programs and the tools) come from a JSON file that the
build writes; every path in it is absolute.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

FLOPPY_BYTES = 1_474_560  # 3.5-inch high-density floppy
INI_NAME = "INSTALL.INI"
INSTALLER_NAME = "install"
SERVICE_NAME = "ProgMan"
EXECUTABLE_MODE = 0o755
DATA_MODE = 0o644
# Needs that ldd cannot see: the installer asks for the font "Arial", which
# fontconfig maps to Liberation Sans; the read-me item opens through xdg-open.
RUN_TIME_PACKAGES = ["fonts-liberation2", "xdg-utils"]
# The programs of the set (installed name, key in the inputs file).
PROGRAMS = [
    (INSTALLER_NAME, "install"),
    (SERVICE_NAME, "progman"),
    ("QUELIN4", "calculator"),
    ("quelin", "cli"),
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


def run(command: list[str]) -> str:
    try:
        done = subprocess.run(command, check=True, capture_output=True, text=True)
    except FileNotFoundError as error:
        raise PackagingError(f"cannot run {command[0]}: {error}") from error
    except subprocess.CalledProcessError as error:
        raise PackagingError(
            f"{' '.join(command)} failed ({error.returncode}): {error.stderr.strip()}"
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
    return staged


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
        "Dir=~/quelin",
        "GroupTitle=Quelin",
        "ExeName=QUELIN4|README.TXT",
        "Exetitle=Lunar calculator|Read me",
        "IconName=quelin.png",
        f"PutInSysDir={'|'.join(system_files)}",
        f"NumberOfFloppys={floppy_count}",
    ]
    return "\n".join(lines) + "\n"


def lay_out(first: list[FloppyFile], ini_size: int, rest: list[FloppyFile], capacity: int):
    """Greedy fill in the given order; returns the floppies as lists of files."""
    for item in first + rest:
        if item.size > capacity:
            raise PackagingError(
                f"{item.floppy_name} ({item.size} bytes) is larger than a floppy "
                f"({capacity} bytes); it cannot be shipped on this floppy set"
            )
    fixed = sum(item.size for item in first) + ini_size
    if fixed > capacity:
        raise PackagingError(
            f"the files of floppy 1 ({', '.join(i.floppy_name for i in first)}, {INI_NAME}) "
            f"take {fixed} bytes, more than a floppy holds ({capacity} bytes)"
        )
    floppies = [list(first)]
    used = fixed
    for item in rest:
        if used + item.size > capacity:
            floppies.append([])
            used = 0
        floppies[-1].append(item)
        used += item.size
    return floppies


def check_unique_names(files: list[FloppyFile]) -> None:
    # The set must also survive a real FAT floppy and one target directory,
    # where names differing only in letter case collide.
    seen = {}
    for item in files:
        for name in {item.floppy_name, item.installed_name}:
            other = seen.setdefault(name.lower(), item)
            if other is not item:
                raise PackagingError(f"{item.floppy_name} and {other.floppy_name} collide")


def library_candidates(path: str) -> list[str]:
    """The names under which dpkg may know one library (merged /usr or not)."""
    names = {path, os.path.realpath(path)}
    for name in list(names):
        if name.startswith("/usr/lib/"):
            names.add(name[len("/usr"):])
        elif name.startswith("/lib/"):
            names.add("/usr" + name)
    return sorted(names)


def runtime_packages(programs: list[Path]) -> list[str]:
    """Debian packages of the libraries the programs link directly."""
    libraries = set()
    for program in programs:
        needed = [
            line.split("[", 1)[1].split("]", 1)[0]
            for line in run(["readelf", "-d", str(program)]).splitlines()
            if "(NEEDED)" in line
        ]
        resolved = {}
        for line in run(["ldd", str(program)]).splitlines():
            parts = line.split()
            if "=>" in parts and len(parts) > parts.index("=>") + 1:
                resolved[parts[0]] = parts[parts.index("=>") + 1]
        for soname in needed:
            target = resolved.get(soname)
            if not target or not target.startswith("/"):
                raise PackagingError(f"{program.name} needs {soname}, which is not installed here")
            libraries.add(target)
    candidates = {name: library for library in libraries for name in library_candidates(library)}
    # dpkg-query fails for the names it does not know; the ones it knows are still printed.
    answer = subprocess.run(["dpkg-query", "-S", *sorted(candidates)], capture_output=True,
                            text=True)
    packages = set(RUN_TIME_PACKAGES)
    owned = set()
    for line in answer.stdout.splitlines():
        if ": /" not in line:
            continue
        owners, path = line.split(": /", 1)
        library = candidates.get("/" + path.strip())
        if library:
            owned.add(library)
            packages.update(owner.strip().split(":")[0] for owner in owners.split(","))
    foreign = sorted(libraries - owned)
    if foreign:
        raise PackagingError(
            "these libraries come from no Debian package and would have to be shipped: "
            + ", ".join(foreign)
        )
    return sorted(packages)


def write_floppies(floppies, ini: str, out: Path) -> None:
    if out.exists():
        for old in out.glob("disk*"):
            shutil.rmtree(old)
    out.mkdir(parents=True, exist_ok=True)
    for number, files in enumerate(floppies, start=1):
        disk = out / f"disk{number}"
        disk.mkdir()
        for item in files:
            target = disk / item.floppy_name
            shutil.copyfile(item.source, target)
            target.chmod(item.mode)
    ini_path = out / "disk1" / INI_NAME
    ini_path.write_text(ini, encoding="utf-8")
    ini_path.chmod(DATA_MODE)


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
            for name in ["QUELIN4", "quelin", "quelin.png", "README.TXT"]]
    check_unique_names(first + rest + [FloppyFile(INI_NAME, INI_NAME, Path(), Path(), 0, "")])

    system_files = [SERVICE_NAME]
    count = 1
    for _ in range(8):  # the count's digits change the settings file's size
        ini = ini_text(count, system_files)
        floppies = lay_out(first, len(ini.encode("utf-8")), rest, capacity)
        if len(floppies) == count:
            break
        count = len(floppies)
    else:
        raise PackagingError("the floppy count does not settle")

    write_floppies(floppies, ini, out)
    write_manifest(floppies, work / "manifest.json")
    return floppies


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--inputs", required=True, type=Path, help="JSON file of input paths")
    parser.add_argument("--out", required=True, type=Path, help="where disk1, disk2, ... go")
    parser.add_argument("--work", required=True, type=Path, help="scratch directory")
    parser.add_argument("--capacity", type=int, default=FLOPPY_BYTES, help="bytes per floppy")
    parser.add_argument("--packages", action="store_true",
                        help="also list the Debian packages the programs need at run time")
    args = parser.parse_args()
    try:
        inputs = json.loads(args.inputs.read_text(encoding="utf-8"))
        floppies = build(inputs, args.out, args.work, args.capacity)
        packages = runtime_packages(
            [args.work / "plain" / name for name, _ in PROGRAMS]
        ) if args.packages else []
    except PackagingError as error:
        print(f"make-floppies: error: {error}", file=sys.stderr)
        return 1

    for number, files in enumerate(floppies, start=1):
        disk = args.out / f"disk{number}"
        total = sum(entry.stat().st_size for entry in disk.iterdir())
        names = ", ".join(sorted(entry.name for entry in disk.iterdir()))
        print(f"  disk{number}: {total:>9} of {args.capacity} bytes: {names}")
    count = len(floppies)
    where = f"{args.out}/disk1" + (f" ... disk{count}" if count > 1 else "")
    print(f"Floppy set of {count} {'floppy' if count == 1 else 'floppies'} in {where}")
    if packages:
        listing = args.work / "runtime-packages.txt"
        listing.write_text("\n".join(packages) + "\n", encoding="utf-8")
        print("Debian packages needed at run time: " + " ".join(packages))
        readme = Path(inputs["readme"]).read_text(encoding="utf-8")
        missing = [package for package in packages if package not in readme]
        if missing:
            print(f"make-floppies: error: {inputs['readme']} does not name "
                  + ", ".join(missing), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
