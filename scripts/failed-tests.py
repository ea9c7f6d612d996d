#!/usr/bin/python3
"""The output of each test that failed, from the JUnit file ctest wrote: what
`make test` shows of a test run that failed, instead of every test's lines.

  scripts/failed-tests.py RESULTS.xml

Exit status 1 when the file is missing or names no failed test (ctest itself
failed, before or beside its tests): the caller shows ctest's whole log then."""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def failed_outputs(path: Path) -> list[tuple[str, str]]:
    failed = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        if case.find("failure") is not None or case.get("status") == "fail":
            output = case.find("system-out")
            failed.append((case.get("name"), (output.text or "") if output is not None else ""))
    return failed


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-4].strip(), file=sys.stderr)
        return 2
    path = Path(sys.argv[1])
    try:
        failed = failed_outputs(path)
    except (OSError, ElementTree.ParseError):
        return 1
    for name, output in failed:
        print(f"---- {name} (failed) ----")
        print(output.rstrip())
    return 0 if failed else 1


if __name__ == "__main__":
    sys.exit(main())
