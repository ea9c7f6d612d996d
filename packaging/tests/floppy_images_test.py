#!/usr/bin/python3
"""Each floppy image of the set, read back with mtools, is a 1.44 MB FAT12 floppy
with the set's one volume label that holds exactly the files of its folder."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

FLOPPY_BYTES = 1_474_560
# Boot sector fields of a 3.5-inch high-density floppy: (offset, format, value, what).
BOOT_SECTOR = [
    (11, "<H", 512, "bytes per sector"),
    (13, "<B", 1, "sectors per cluster"),
    (14, "<H", 1, "reserved sectors"),
    (16, "<B", 2, "FATs"),
    (17, "<H", 224, "root directory entries"),
    (19, "<H", 2880, "sectors"),
    (21, "<B", 0xF0, "media byte"),
    (22, "<H", 9, "sectors per FAT"),
    (24, "<H", 18, "sectors per track"),
    (26, "<H", 2, "heads"),
    (54, "8s", b"FAT12   ", "file system type"),
    (510, "<H", 0xAA55, "boot signature"),
]
LABEL_FIELD = (43, 11)
# The installer skips hidden and system files, and a read-only file gives a
# read-only target that a second run cannot replace.
UNWANTED_ATTRIBUTES = {"H": "hidden", "S": "system", "R": "read-only"}


class Failure(Exception):
    pass


def mtools(arguments: list[str], home: Path) -> str:
    env = {key: value for key, value in os.environ.items() if not key.startswith("MTOOLS")}
    env.update({"HOME": str(home), "MTOOLSRC": os.devnull, "MTOOLS_SKIP_CHECK": "1",
                "LC_ALL": "C.UTF-8"})
    done = subprocess.run(arguments, capture_output=True, text=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=60)
    if done.returncode != 0:
        raise Failure(f"{' '.join(arguments)} failed: {done.stderr.strip()}")
    return done.stdout


def check_boot_sector(image: Path) -> str:
    """The geometry faults of the image, and the label its boot sector carries."""
    with image.open("rb") as stream:
        sector = stream.read(512)
    if len(sector) != 512:
        raise Failure(f"{image.name} has no boot sector")
    for offset, layout, expected, what in BOOT_SECTOR:
        (value,) = struct.unpack_from(layout, sector, offset)
        if value != expected:
            raise Failure(f"{image.name}: {what} is {value!r}, not {expected!r}")
    start, length = LABEL_FIELD
    return sector[start:start + length].decode("ascii", "replace").rstrip()


def check_image(image: Path, folder: Path, scratch: Path) -> str:
    """Checks one image against its folder; returns its volume label."""
    if image.stat().st_size != FLOPPY_BYTES:
        raise Failure(f"{image.name} is {image.stat().st_size} bytes, not {FLOPPY_BYTES}")
    boot_label = check_boot_sector(image)
    answer = mtools(["mlabel", "-i", str(image), "-s", "::"], scratch).strip()
    label = answer.removeprefix("Volume label is").strip()
    if not label or label == answer:
        raise Failure(f"{image.name} has no volume label: {answer!r}")
    if boot_label != label:
        raise Failure(f"{image.name}: boot sector says {boot_label!r}, directory says {label!r}")
    # The disk's id names the label, which a FAT driver may show as an empty file.
    ids = list(folder.glob("DISK*.ID"))
    named = [line.removeprefix("label=") for id_file in ids
             for line in id_file.read_text(encoding="utf-8").splitlines()
             if line.startswith("label=")]
    if named != [label]:
        raise Failure(f"{image.name} is labelled {label!r}; its id {[i.name for i in ids]} "
                      f"names {named}")

    expected = sorted(file.name for file in folder.iterdir())
    listed = mtools(["mdir", "-i", str(image), "-b", "::"], scratch)
    names = sorted(line.removeprefix("::/") for line in listed.splitlines() if line)
    if names != expected:
        raise Failure(f"{image.name} holds {names}, {folder.name} holds {expected}")

    attributes = mtools(["mattrib", "-i", str(image), "::*"], scratch)
    for line in attributes.splitlines():
        flags, _, name = line.partition("::/")
        marked = [word for flag, word in UNWANTED_ATTRIBUTES.items() if flag in flags]
        if marked:
            raise Failure(f"{image.name}: {name} is marked {', '.join(marked)}")

    copied = scratch / image.stem
    copied.mkdir()
    mtools(["mcopy", "-i", str(image), "-n", *[f"::/{name}" for name in expected],
            str(copied)], scratch)
    for name in expected:
        if (copied / name).read_bytes() != (folder / name).read_bytes():
            raise Failure(f"{name} on {image.name} differs from {folder / name}")
    return label


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--floppies", required=True, type=Path)
    args = parser.parse_args()
    folders = sorted((d for d in args.floppies.glob("disk*") if d.is_dir()),
                     key=lambda d: int(d.name[4:]))
    images = sorted(p.name for p in args.floppies.glob("disk*.img"))
    try:
        expected = sorted(f"{folder.name}.img" for folder in folders)
        if not folders or images != expected:
            raise Failure(f"images {images} for the folders {[f.name for f in folders]}")
        with tempfile.TemporaryDirectory(prefix="quelin-images-") as scratch:
            labels = {folder.name: check_image(args.floppies / f"{folder.name}.img", folder,
                                               Path(scratch))
                      for folder in folders}
        # One label for the set: an automounter then mounts every floppy at one path.
        if len(set(labels.values())) != 1:
            raise Failure(f"the images carry different labels: {labels}")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"ok: {len(folders)} image(s) labelled {labels['disk1']!r} hold their folders' files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
