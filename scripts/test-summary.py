#!/usr/bin/python3
"""The last line of `make test`: how many tests passed in the trees it ran,
and every test that was skipped or failed, by tree, from the JUnit files that
ctest wrote (with the subtests a skipped test names on its line "SKIPPED
subtests: a, b"); a step of its own that failed (the format check) is named
too.

  scripts/test-summary.py [--failed-step STEP]... RESULTS.xml...

Each RESULTS.xml lies in its tree (build/test-results.xml), which names it.
Exit status 1 when a test or a step failed, or a tree has no results (its
build or ctest ended before its tests ran)."""
import argparse
import os
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SKIP_VARIABLE = "QUELIN_SKIP_X11_TESTS"
OUTCOMES = ("passed", "skipped", "failed")
# The line a test with subtests ends with when it skipped some of them.
SKIPPED_SUBTESTS = "SKIPPED subtests: "


def skipped_name(case: ElementTree.Element) -> str:
    """The test's name, and the subtests it says it skipped: "name [a, b]"."""
    output = case.find("system-out")
    for line in reversed((output.text or "").splitlines() if output is not None else []):
        if line.startswith(SKIPPED_SUBTESTS):
            return f"{case.get('name')} [{line[len(SKIPPED_SUBTESTS):].strip()}]"
    return case.get("name")


def outcomes(path: Path) -> dict[str, list[str]]:
    found = {outcome: [] for outcome in OUTCOMES}
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        status = case.get("status", "run")
        if case.find("skipped") is not None or status in ("notrun", "disabled"):
            found["skipped"].append(skipped_name(case))
        elif case.find("failure") is not None or status == "fail":
            found["failed"].append(case.get("name"))
        else:
            found["passed"].append(case.get("name"))
    return found


def by_tree(listed: dict[str, list[str]]) -> str:
    """"build: a, b; build-asan: c", every name."""
    return "; ".join(f"{tree}: {', '.join(names)}" for tree, names in listed.items() if names)


def summary(files: list[Path], failed_steps: list[str]) -> tuple[str, int]:
    passed = 0
    skipped: dict[str, list[str]] = {}
    failed: dict[str, list[str]] = {}
    missing = []
    for path in files:
        tree = path.parent.name
        if not path.is_file():
            missing.append(tree)
            continue
        found = outcomes(path)
        passed += len(found["passed"])
        skipped[tree] = found["skipped"]
        failed[tree] = found["failed"]
    failures = sum(len(names) for names in failed.values())
    skips = sum(len(names) for names in skipped.values())
    line = f"make test: {passed} tests passed"
    if failures:
        line += f", {failures} FAILED ({by_tree(failed)})"
    if skips:
        why = (f"{SKIP_VARIABLE}=1" if os.environ.get(SKIP_VARIABLE) == "1"
               else "each says why in its tree's logs/ctest.log")
        line += f", {skips} SKIPPED ({by_tree(skipped)}; {why})"
    for tree in missing:
        line += f", {tree} has no test results (its build or ctest failed before its tests ran)"
    for step in failed_steps:
        line += f", {step} FAILED"
    return line, 1 if failures or missing or failed_steps else 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--failed-step", action="append", default=[], metavar="STEP",
                        help="a step besides the trees' tests that failed")
    parser.add_argument("results", nargs="+", type=Path)
    args = parser.parse_args()
    line, status = summary(args.results, args.failed_step)
    print(line)
    return status


if __name__ == "__main__":
    sys.exit(main())
