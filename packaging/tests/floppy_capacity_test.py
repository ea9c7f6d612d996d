#!/usr/bin/python3
"""The builder's rule for what fits on one floppy agrees with a real FAT12 image at
its edges: whatever the rule lets onto a floppy, mtools writes onto a 1.44 MB
image, and one cluster or one directory entry more is refused by both."""

import argparse
import importlib.util
import sys
import tempfile
from pathlib import Path

LONG_NAME = "long-file-name-number-{:04}"  # 26 characters: two long-name entries


def short_names(count: int) -> list[tuple[str, int]]:
    return [(f"F{number:04}.BIN", 1) for number in range(count)]


def long_names(count: int) -> list[tuple[str, int]]:
    return [(LONG_NAME.format(number), 1) for number in range(count)]


# (what, files as (name, size), fits)
CASES = [
    ("one file filling every cluster", [("DATA.BIN", 1_457_664)], True),
    ("one byte more than the clusters hold", [("DATA.BIN", 1_457_665)], False),
    ("a whole floppy's 1,474,560 bytes", [("DATA.BIN", 1_474_560)], False),
    ("empty files take no cluster", [("DATA.BIN", 1_457_664), ("EMPTY.TXT", 0)], True),
    ("part clusters adding up to every cluster",
     [("A.BIN", 1_000_000), ("B.BIN", 457_216)], True),
    ("bytes that fit in part clusters that do not",
     [("A.BIN", 1_000_000), ("B.BIN", 457_300)], False),
    ("223 short names beside the label", short_names(223), True),
    ("224 short names beside the label", short_names(224), False),
    ("74 long names and one short name", long_names(74) + [("LAST.BIN", 1)], True),
    ("74 long names and two short names",
     long_names(74) + [("LAST.BIN", 1), ("MORE.BIN", 1)], False),
    ("mixed-case and lower-case names", [("ProgMan", 5000), ("install", 5000),
                                         ("queli_", 70), ("quelin.png", 3)], True),
]


def load_builder(path: Path):
    sys.dont_write_bytecode = True  # no __pycache__ in the source tree
    spec = importlib.util.spec_from_file_location("make_floppies", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def rule_fits(builder, files: list[tuple[str, int]]) -> bool:
    space = builder.FloppySpace(builder.FILE_BYTES)
    for name, size in files:
        if not space.fits(name, size):
            return False
        space.add(name, size)
    return True


def image_takes(builder, files: list[tuple[str, int]], scratch: Path) -> tuple[bool, str]:
    """Whether mtools writes the files onto one image, and why not."""
    folder = scratch / "folder"
    folder.mkdir()
    for number, (name, size) in enumerate(files):
        (folder / name).write_bytes(bytes([number % 251]) * size)
    image = scratch / "disk1.img"
    try:
        builder.write_image(folder, image, 1, builder.DEFAULT_IMAGE_TIME, scratch)
    except builder.PackagingError as error:
        if image.exists() or list(scratch.glob("*.part")):
            return False, f"a refused image was left behind ({error})"
        return False, str(error)
    return True, ""


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--builder", required=True, type=Path)
    args = parser.parse_args()
    builder = load_builder(args.builder)
    failures = []
    for what, files, fits in CASES:
        if rule_fits(builder, files) != fits:
            failures.append(f"{what}: the rule says {'no' if fits else 'yes'}")
        with tempfile.TemporaryDirectory(prefix="quelin-capacity-") as scratch:
            written, reason = image_takes(builder, files, Path(scratch))
        if written != fits or "left behind" in reason:
            failures.append(f"{what}: mtools {'wrote' if written else 'refused'} it {reason}")
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
