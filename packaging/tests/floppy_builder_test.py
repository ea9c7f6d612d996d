#!/usr/bin/python3
"""The floppy builder cuts the package into sets of any floppy size, and says so
clearly when a file cannot fit at all; the same programs give the same images."""

import argparse
import json
import math
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

SZDD_MAGIC = b"SZDD\x88\xf0\x27\x33"
FIRST_FLOPPY = ["install", "ProgMan", "INSTALL.INI", "SHA256.SUM", "DISK1.ID"]
DISK_ID = re.compile(r"DISK[0-9]+\.ID")
ID_FILE_ROOM = 128  # bytes each floppy keeps for its DISKn.ID
PACKAGE_ORDER = ["QUELIN4", "quelin", "quelin-calendar", "quelin-ics", "quelin-map", "quelin.png",
                 "README.TXT"]
# A 1.44 MB FAT12 floppy keeps files in 2847 clusters of 512 bytes; a file takes
# whole clusters, so a folder's bytes alone do not say whether it fits.
CLUSTER_BYTES = 512
DATA_CLUSTERS = 2847
FULL_CAPACITY = DATA_CLUSTERS * CLUSTER_BYTES


def fits(sizes: list[int], capacity: int) -> bool:
    return (sum(sizes) <= capacity
            and sum(math.ceil(size / CLUSTER_BYTES) for size in sizes) <= DATA_CLUSTERS)


def build(builder: Path, inputs: Path, out: Path, capacity: int):
    return subprocess.run(
        ["/usr/bin/python3", str(builder), "--inputs", str(inputs), "--out", str(out / "set"),
         "--work", str(out / "work"), "--capacity", str(capacity)],
        capture_output=True, text=True, timeout=120)


def disks_of(directory: Path) -> list[Path]:
    return sorted((d for d in directory.glob("disk*") if d.is_dir()), key=lambda d: int(d.name[4:]))


def sizes_in(disk: Path) -> list[int]:
    return [p.stat().st_size for p in disk.iterdir()]


def check_set(out: Path, capacity: int) -> list[str]:
    """The faults of one built set, as texts."""
    faults = []
    disks = disks_of(out / "set")
    manifest = json.loads((out / "work/manifest.json").read_text(encoding="utf-8"))
    first = sorted(p.name for p in disks[0].iterdir())
    if not set(FIRST_FLOPPY) <= set(first):
        faults.append(f"disk1 holds {first}")
    ini = (disks[0] / "INSTALL.INI").read_text(encoding="utf-8").splitlines()
    if f"NumberOfFloppys={len(disks)}" not in ini:
        faults.append(f"INSTALL.INI does not count {len(disks)} floppies")
    for disk in disks:
        if not fits(sizes_in(disk), capacity):
            faults.append(f"{disk.name} holds {sum(sizes_in(disk))} bytes, more than fit "
                          f"{capacity} bytes or a FAT12 floppy")
        if not disk.with_name(disk.name + ".img").is_file():
            faults.append(f"{disk.name} has no image beside it")
    # Greedy fill in the fixed order: package files never go back to an earlier floppy,
    # and a floppy is only left when the next file does not fit on it.
    placed = {entry["installed_name"]: entry for entry in manifest}
    numbers = [placed[name]["disk"] for name in PACKAGE_ORDER]
    if numbers != sorted(numbers):
        faults.append(f"package files out of order over the floppies: {numbers}")
    for entry in manifest:
        floppy_file = disks[entry["disk"] - 1] / entry["floppy_name"]
        data = floppy_file.read_bytes()
        original = Path(entry["original"]).read_bytes()
        if entry["floppy_name"] == entry["installed_name"]:
            if data != original:
                faults.append(f"{floppy_file} differs from its original")
            continue
        header_ok = (data[:8] == SZDD_MAGIC and data[8:9] == b"A"
                     and data[9:10] == entry["installed_name"][-1].encode()
                     and struct.unpack("<I", data[10:14])[0] == len(original))
        if entry["floppy_name"] != entry["installed_name"][:-1] + "_" or not header_ok:
            faults.append(f"{floppy_file} is not the compressed form of {entry['installed_name']}")
        if len(data) >= len(original):
            faults.append(f"{floppy_file} is stored compressed but is not smaller")
    for number, disk in enumerate(disks[:-1], start=1):
        following = [e for e in manifest if e["disk"] == number + 1]
        if following:
            head = disks[number] / following[0]["floppy_name"]
            if fits(sizes_in(disk) + [head.stat().st_size], capacity):
                faults.append(f"{head.name} would still have fitted on {disk.name}")
    return faults


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--builder", required=True, type=Path)
    parser.add_argument("--inputs", required=True, type=Path)
    parser.add_argument("--floppies", required=True, type=Path, help="the set make floppies built")
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="quelin-builder-") as scratch:
        base = Path(scratch) / "full"
        done = build(args.builder, args.inputs, base, FULL_CAPACITY)
        if done.returncode != 0:
            print(f"FAILED: the full-size set did not build: {done.stderr}")
            return 1
        failures += check_set(base, FULL_CAPACITY)
        # Built at another time from the same programs: the images match byte for byte.
        for image in sorted((base / "set").glob("disk*.img")):
            shipped = args.floppies / image.name
            if not shipped.is_file() or shipped.read_bytes() != image.read_bytes():
                failures.append(f"{image.name} differs from the one make floppies built")
        sizes = {p.name: p.stat().st_size for d in disks_of(base / "set") for p in d.iterdir()}
        first = sum(sizes[name] for name in FIRST_FLOPPY)
        largest = max(size for name, size in sizes.items()
                      if name not in FIRST_FLOPPY and not DISK_ID.fullmatch(name))
        # Floppies from roomy to just big enough for the largest piece beside its
        # disk's id: the set grows.
        for capacity in [first + largest, max(first + 8, largest + ID_FILE_ROOM)]:
            out = Path(scratch) / f"c{capacity}"
            done = build(args.builder, args.inputs, out, capacity)
            if done.returncode != 0:
                failures.append(f"capacity {capacity}: {done.stderr.strip()}")
                continue
            failures += [f"capacity {capacity}: {f}" for f in check_set(out, capacity)]
        # A file larger than a floppy is refused with a message naming it.
        too_small = largest - 1
        done = build(args.builder, args.inputs, Path(scratch) / "small", too_small)
        if done.returncode == 0 or "larger than a floppy" not in done.stderr \
                or "Traceback" in done.stderr:
            failures.append(f"capacity {too_small}: code {done.returncode}, {done.stderr!r}")
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
