#!/usr/bin/python3
"""The last line of `make test`: how many tests passed in the trees it ran,
and which were skipped or failed, from the JUnit files that ctest wrote.

  scripts/test-summary.py RESULTS.xml...

Exit status 1 when a test failed or a file is missing."""
import os
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SKIP_VARIABLE = "QUELIN_SKIP_X11_TESTS"
SHOWN_NAMES = 8  # names listed in the line before "…"


def outcomes(path: Path) -> dict[str, list[str]]:
    found = {"passed": [], "skipped": [], "failed": []}
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        status = case.get("status", "run")
        if case.find("skipped") is not None or status in ("notrun", "disabled"):
            found["skipped"].append(case.get("name"))
        elif case.find("failure") is not None or status == "fail":
            found["failed"].append(case.get("name"))
        else:
            found["passed"].append(case.get("name"))
    return found


def names(listed: list[str]) -> str:
    shown = ", ".join(listed[:SHOWN_NAMES])
    return shown + (", …" if len(listed) > SHOWN_NAMES else "")


def summary(files: list[Path]) -> tuple[str, int]:
    total = {"passed": [], "skipped": [], "failed": []}
    for path in files:
        if not path.is_file():
            return f"make test: no test results in {path}", 1
        for outcome, listed in outcomes(path).items():
            total[outcome] += listed
    passed, skipped, failed = total["passed"], total["skipped"], total["failed"]
    line = f"make test: {len(passed)} tests passed"
    if failed:
        line += f", {len(failed)} FAILED ({names(failed)})"
    if skipped:
        why = (f"{SKIP_VARIABLE}=1" if os.environ.get(SKIP_VARIABLE) == "1"
               else "each says why above")
        line += f", {len(skipped)} SKIPPED ({names(skipped)}; {why})"
    return line, 1 if failed else 0


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    line, status = summary([Path(arg) for arg in sys.argv[1:]])
    print(line)
    return status


if __name__ == "__main__":
    sys.exit(main())
