#!/usr/bin/python3
"""The run-time packages that the README and the set's README.TXT name are the list the
floppy builder computes, and they bring every library the shipped programs load: each
library ldd finds for a program of the set belongs to a listed package or to a package
that one of them depends on, as apt would install them on a machine with that list only."""
import argparse
import re
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from runtime_packages import install_command, owners, resolved_libraries  # noqa: E402

ARGS = None
# Where the README shows the list: the fenced block after this line.
README_MARK = "<!-- run-time packages: the list make floppies computes -->"
ELF_MAGIC = b"\x7fELF"


def installed_packages() -> dict[str, dict]:
    """Every installed package with what it provides and depends on."""
    shown = subprocess.run(
        ["dpkg-query", "-W", "-f", "${db:Status-Abbrev}\t${Package}\t${Provides}\t"
                                   "${Pre-Depends}\t${Depends}\n"],
        capture_output=True, text=True, check=True).stdout
    packages = {}
    for line in shown.splitlines():
        status, name, provides, pre_depends, depends = line.split("\t")
        if status.startswith("ii"):
            packages[name] = {"provides": relations(provides),
                              "depends": relations(pre_depends) + relations(depends)}
    return packages


def relations(field: str) -> list[list[str]]:
    """A relation field as its alternatives' package names, without versions or arches."""
    return [[re.split(r"[\s(:]", choice.strip(), maxsplit=1)[0] for choice in group.split("|")]
            for group in field.split(",") if group.strip()]


def dependency_closure(listed: list[str], installed: dict[str, dict]) -> set[str]:
    """The listed packages and all they depend on, as this machine satisfies it: every
    installed package that stands for an alternative, by its name or what it provides.
    A listed package that is not installed here adds nothing, which only makes it stricter."""
    providers = {}
    for name, package in installed.items():
        providers.setdefault(name, set()).add(name)
        for group in package["provides"]:
            providers.setdefault(group[0], set()).add(name)
    closure, pending = set(), list(listed)
    while pending:
        name = pending.pop()
        if name in closure or name not in installed:
            continue
        closure.add(name)
        for group in installed[name]["depends"]:
            for choice in group:
                pending.extend(providers.get(choice, ()))
    return closure


class RuntimePackagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.listed = (ARGS.work / "runtime-packages.txt").read_text(encoding="utf-8").split()
        cls.plain = ARGS.work / "plain"

    def test_the_readme_and_the_sets_readme_show_the_computed_list(self):
        expected = install_command(self.listed)
        readme = ARGS.readme.read_text(encoding="utf-8")
        self.assertIn(README_MARK, readme, f"{ARGS.readme} has no line {README_MARK}")
        block = readme.split(README_MARK, 1)[1].split("```")[1].split("\n", 1)[1].rstrip()
        self.assertEqual(block, expected, f"{ARGS.readme}: the block after {README_MARK} "
                                          f"should read\n{expected}")
        self.assertIn(expected, (self.plain / "README.TXT").read_text(encoding="utf-8"))

    def test_every_library_a_shipped_program_loads_comes_with_the_list(self):
        installed = installed_packages()
        closure = dependency_closure(self.listed, installed)
        programs = sorted(path for path in self.plain.iterdir()
                          if path.read_bytes()[:4] == ELF_MAGIC)
        self.assertGreaterEqual(len(programs), 6, programs)
        for program in programs:
            with self.subTest(program=program.name):
                libraries = sorted(set(resolved_libraries(program).values()))
                owned = owners(libraries)
                unowned = [path for path in libraries if path not in owned]
                self.assertEqual(unowned, [], "libraries that come from no package")
                outside = sorted(f"{Path(path).name} ({package})"
                                 for path, package in owned.items() if package not in closure)
                self.assertEqual(outside, [], "loaded, but brought by no listed package")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--work", required=True, type=Path, help="the floppy builder's work folder")
    parser.add_argument("--readme", required=True, type=Path)
    sys.exit(unittest_main.run(parser))
