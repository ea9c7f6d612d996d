#!/usr/bin/python3
"""The tests leave the user's home as it was.

ctest runs every test with a HOME of its own in the build tree
(cmake/TestEnvironment.ctest.in) and notes in QUELIN_TESTS_STARTED_HOME the
HOME it was started with. Before the first test, `stamp` lists what is there;
after the last, `check` fails and names what appeared, went or changed under
it since, and the tests registered without the fixture that orders them
between the two (they might have run outside the watch).

  user_home_check.py stamp LISTING
  user_home_check.py check LISTING --source DIR --build DIR --ctest CTEST --fixture NAME

What other programs keep under a home while the tests run (package managers'
and compilers' caches, shell histories) is not the tests' doing and is not
looked at; QUELIN_HOME_CHECK_IGNORE adds more, as paths below the home
separated by ':'. The source and build trees are not looked at either.
"""
import argparse
import json
import os
import stat
import subprocess
import sys
from pathlib import Path

STARTED_HOME = "QUELIN_TESTS_STARTED_HOME"
EXTRA_IGNORED = "QUELIN_HOME_CHECK_IGNORE"
# Below the home: what sudo, package managers, build tools and shells write there.
IGNORED = [
    ".sudo_as_admin_successful", ".cache/pip", ".npm", ".cache/yarn", ".cache/ccache", ".ccache",
    ".cache/clangd", ".cache/go-build", ".cmake", ".cargo", ".rustup", ".pyenv", ".gradle", ".m2",
    ".bash_history", ".zsh_history", ".lesshst", ".python_history", ".wget-hsts", ".viminfo",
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


def skipped_places(home: Path, trees: list[Path]) -> set[str]:
    extra = [p for p in os.environ.get(EXTRA_IGNORED, "").split(":") if p]
    skipped = {str(home / relative) for relative in IGNORED + extra}
    for tree in trees:
        skipped.update({str(tree), str(tree.resolve())})
        if tree.resolve().is_relative_to(home.resolve()):
            skipped.add(str(home / tree.resolve().relative_to(home.resolve())))
    return skipped


def entries(home: Path, skipped: set[str]) -> dict[str, tuple[int, bool]]:
    """Every path below home as {relative path: (change time in ns, is a directory)},
    without following links and without the skipped places."""
    found = {}
    pending = [str(home)]
    while pending:
        directory = pending.pop()
        try:
            with os.scandir(directory) as listing:
                children = list(listing)
        except OSError:
            continue  # unreadable, or gone meanwhile
        for child in children:
            if child.path in skipped:
                continue
            try:
                info = child.stat(follow_symlinks=False)
            except OSError:
                continue
            is_dir = stat.S_ISDIR(info.st_mode)
            found[os.path.relpath(child.path, home)] = (max(info.st_ctime_ns, info.st_mtime_ns),
                                                        is_dir)
            if is_dir:
                pending.append(child.path)
    return found


def stamp(listing: Path, home: Path | None, trees: list[Path]) -> None:
    """The listing's own time, taken by the file system's clock before the walk, is the time
    from which a change counts."""
    listing.write_bytes(b"")
    since = listing.stat().st_mtime_ns
    names = sorted(entries(home, skipped_places(home, trees))) if home else []
    listing.write_bytes(b"\0".join(name.encode(errors="surrogateescape") for name in names))
    os.utime(listing, ns=(since, since))


def changes(listing: Path, home: Path, trees: list[Path]) -> dict[str, list[str]]:
    before = {name.decode(errors="surrogateescape")
              for name in listing.read_bytes().split(b"\0") if name}
    since = listing.stat().st_mtime_ns
    now = entries(home, skipped_places(home, trees))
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
        print(f"watching {home}" if home else f"no home to watch ({STARTED_HOME} is "
                                               f"{os.environ.get(STARTED_HOME)!r})")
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
    print(f"{home} is as it was before the tests" if home else "no home to watch")
    return 0


if __name__ == "__main__":
    sys.exit(main())
