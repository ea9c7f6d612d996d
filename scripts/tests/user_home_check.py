#!/usr/bin/python3
"""The tests leave the user's own places as they were.

ctest runs every test with a HOME and XDG directories of its own in the build tree
(cmake/TestEnvironment.ctest.in) and notes in QUELIN_TESTS_STARTED_* the HOME and XDG
directories it was started with. Before the first test, `stamp` lists what stands in the
places this project's programs write there; after the last, `check` fails and names what
appeared, went or changed in them since, and the tests registered without the fixture that
orders them between the two (they might have run outside the watch).

  user_home_check.py stamp LISTING [--source DIR] [--build DIR]
  user_home_check.py check LISTING [--source DIR] [--build DIR] [--ctest CTEST --fixture NAME]

Only those places are watched: the installer's records, ProgMan's menu entries, the proposed
installation folder and the system folder's helper, the runtime folder of last resort. What
anything else keeps under the home while the tests run (a second checkout building, a window
manager's log, caches) is not the tests' doing and is not looked at, and neither are the
source and build trees, wherever they lie.
"""
import argparse
import fnmatch
import json
import os
import stat
import subprocess
import sys
from pathlib import Path

STARTED = "QUELIN_TESTS_STARTED_"
STARTED_HOME = STARTED + "HOME"
# The XDG base directories, by their variable and their default below the home.
BASES = {
    "data": ("XDG_DATA_HOME", ".local/share"),
    "config": ("XDG_CONFIG_HOME", ".config"),
    "cache": ("XDG_CACHE_HOME", ".cache"),
    "home": (None, ""),
}
# What the programs write, as (base, folder below it / pattern of the entries in it); a
# folder that matches is watched with all it holds.
WATCHED = [
    ("data", "quelin-install"),                    # records, and the installer's copy
    ("data", "applications/progman-*"),            # ProgMan's items
    ("data", "desktop-directories/progman-*"),     # ProgMan's groups
    ("config", "menus/applications-merged/progman-*"),
    ("cache", "quelin-runtime"),                   # the runtime folder of last resort
    ("home", ".local/opt/quelin*"),                # where the floppy set installs
    ("home", ".local/lib/ProgMan"),                # the system folder's file
]
SHOWN = 20  # paths named per kind of change


def started_home() -> Path | None:
    """The home to watch, or None when there is none worth watching."""
    value = os.environ.get(STARTED_HOME, "")
    if not value.startswith("/"):
        return None
    home = Path(value)
    if home == Path("/") or not home.is_dir():
        return None
    return home


def base_directory(home: Path, base: str) -> Path:
    """A base directory as the programs read it: the variable when it holds an absolute
    path (as the XDG rules say), else its default below the home."""
    variable, default = BASES[base]
    value = os.environ.get(STARTED + variable, "") if variable else ""
    return Path(value) if value.startswith("/") else home / default


def watched_roots(home: Path, trees: list[Path]) -> list[Path]:
    """The entries that match a watched pattern now, but for the trees of the build."""
    skipped = {tree.resolve() for tree in trees}
    roots = []
    for base, place in WATCHED:
        folder, pattern = os.path.split(place)
        directory = base_directory(home, base) / folder
        try:
            with os.scandir(directory) as listing:
                names = sorted(entry.name for entry in listing)
        except OSError:
            continue  # not there (yet), or unreadable
        roots.extend(directory / name for name in fnmatch.filter(names, pattern)
                     if (directory / name).resolve() not in skipped)
    return roots


def entries(home: Path, trees: list[Path]) -> dict[str, tuple[int, bool]]:
    """Every watched path as {name: (change time in ns, is a directory)}, without following
    links and without the trees; a name is relative to the home when it lies below it."""
    skipped = {str(tree.resolve()) for tree in trees}
    found = {}

    def name_of(path: str) -> str:
        relative = os.path.relpath(path, home)
        return path if relative.startswith("..") else relative

    pending = [str(root) for root in watched_roots(home, trees)]
    while pending:
        path = pending.pop()
        try:
            info = os.stat(path, follow_symlinks=False)
        except OSError:
            continue  # gone meanwhile
        is_dir = stat.S_ISDIR(info.st_mode)
        found[name_of(path)] = (max(info.st_ctime_ns, info.st_mtime_ns), is_dir)
        if not is_dir:
            continue
        try:
            with os.scandir(path) as listing:
                pending.extend(child.path for child in listing if child.path not in skipped)
        except OSError:
            continue  # unreadable
    return found


def stamp(listing: Path, home: Path | None, trees: list[Path]) -> None:
    """The listing's own time, taken by the file system's clock before the walk, is the time
    from which a change counts."""
    listing.write_bytes(b"")
    since = listing.stat().st_mtime_ns
    names = sorted(entries(home, trees)) if home else []
    listing.write_bytes(b"\0".join(name.encode(errors="surrogateescape") for name in names))
    os.utime(listing, ns=(since, since))


def changes(listing: Path, home: Path, trees: list[Path]) -> dict[str, list[str]]:
    before = {name.decode(errors="surrogateescape")
              for name in listing.read_bytes().split(b"\0") if name}
    since = listing.stat().st_mtime_ns
    now = entries(home, trees)
    return {
        "new": sorted(set(now) - before),
        "gone": sorted(before - set(now)),
        # A directory changes with its entries, which are named themselves.
        # From the clock's tick of the stamp on: the grain of file times is coarse.
        "changed": sorted(name for name, (changed, is_dir) in now.items()
                          if name in before and not is_dir and changed >= since),
    }


def unwatched_tests(ctest: str, build: Path, fixture: str) -> list[str]:
    """Tests that do not need the fixture, but for its own two and those with no
    program to run (GoogleTest's stand-in for a test program a tree did not
    build, as the fuzzing tree builds only its fuzz targets)."""
    shown = subprocess.run([ctest, "--test-dir", str(build), "--show-only=json-v1"],
                           capture_output=True, text=True, check=True)
    unwatched = []
    for test in json.loads(shown.stdout)["tests"]:
        if not test.get("command"):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if fixture in (properties.get("FIXTURES_SETUP", []) +
                       properties.get("FIXTURES_CLEANUP", [])):
            continue
        if fixture not in properties.get("FIXTURES_REQUIRED", []):
            unwatched.append(test["name"])
    return unwatched


def named(paths: list[str]) -> str:
    shown = ", ".join(paths[:SHOWN])
    return shown + (f" and {len(paths) - SHOWN} more" if len(paths) > SHOWN else "")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["stamp", "check"])
    parser.add_argument("listing", type=Path)
    parser.add_argument("--source", type=Path, default=None)
    parser.add_argument("--build", type=Path, default=None)
    parser.add_argument("--ctest", default=None)
    parser.add_argument("--fixture", default=None)
    args = parser.parse_args()
    trees = [tree for tree in (args.source, args.build) if tree]
    home = started_home()
    if args.step == "stamp":
        stamp(args.listing, home, trees)
        print(f"watching what the programs write under {home}" if home else
              f"no home to watch ({STARTED_HOME} is {os.environ.get(STARTED_HOME)!r})")
        return 0

    failures = []
    if args.ctest and args.build and args.fixture:
        unwatched = unwatched_tests(args.ctest, args.build, args.fixture)
        if unwatched:
            failures.append(f"tests registered without the fixture {args.fixture} (use "
                            f"quelin_add_test or quelin_discover_tests): {named(unwatched)}")
    if home:
        if not args.listing.is_file():
            failures.append(f"no listing of {home} from before the tests ({args.listing})")
        else:
            for kind, paths in changes(args.listing, home, trees).items():
                if paths:
                    failures.append(f"{kind} under {home}: {named(paths)}")
    if failures:
        print("FAILED: " + "\nFAILED: ".join(failures))
        return 1
    print(f"what the programs write under {home} is as it was before the tests" if home
          else "no home to watch")
    return 0


if __name__ == "__main__":
    sys.exit(main())
