#!/usr/bin/python3
"""The layers, as the build links them (build/link-graph.tsv, written by
cmake/LinkGraph.cmake): the command line's library is quelin's alone, and
the cores below the windows reach no Qt library however they link."""
import argparse
import re
import sys
import unittest

COMMAND_LIBRARY = "quelin_cli"
# What may link the command line's library: quelin, and the command line's
# own tests and benchmarks (never a program beside it).
COMMAND_FOLDERS = ("cli", "cli/bench")
TEST_OR_BENCHMARK = re.compile(r".*_(tests|bench)$")
QT = re.compile(r"^Qt[0-9]*::")
CORES_WITHOUT_QT = ("quelin_common", "ephemeris", "precise_ephemeris", "almanac",
                    "quelin_arguments", "quelin_cli", "quelin_ics", "lz", "installer_core",
                    "progman_protocol")
GRAPH = None  # set from the command line


def read_graph(path):
    """Each target's type, folder and the names it links (generator
    expressions such as $<LINK_ONLY:x> read as x)."""
    targets = {}
    with open(path, encoding="utf-8") as graph:
        for line in graph:
            name, kind, folder, links = line.rstrip("\n").split("\t")
            names = [re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", link)
                     for link in links.split(";") if link]
            targets[name] = {"type": kind, "folder": folder, "links": names}
    return targets


def reached(targets, start):
    """Every name start links, directly or through the tree's own targets."""
    seen = set()
    stack = list(targets[start]["links"])
    while stack:
        name = stack.pop()
        if name in seen:
            continue
        seen.add(name)
        if name in targets:
            stack.extend(targets[name]["links"])
    return seen


def may_link_command_library(name, target):
    if name == "quelin":
        return True
    return target["folder"] in COMMAND_FOLDERS and TEST_OR_BENCHMARK.match(name) is not None


class LinkGraphTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.targets = read_graph(GRAPH)

    def test_only_quelin_and_its_tests_link_the_command_line(self):
        self.assertIn(COMMAND_LIBRARY, reached(self.targets, "quelin"))
        users = sorted(name for name in self.targets
                       if name != COMMAND_LIBRARY
                       and COMMAND_LIBRARY in reached(self.targets, name))
        strangers = [name for name in users
                     if not may_link_command_library(name, self.targets[name])]
        self.assertEqual(strangers, [], f"{COMMAND_LIBRARY} is linked by {strangers}; "
                         "what the programs beside quelin share with it belongs in almanac "
                         "or quelin_arguments")

    def test_the_programs_beside_quelin_compute_through_the_almanac(self):
        for program in ("quelin_calendar_program", "quelin_ics_program", "quelin_map_program"):
            if program not in self.targets:
                continue  # quelin-calendar only with the Qt programs
            with self.subTest(program):
                self.assertIn("almanac", reached(self.targets, program))

    def test_the_cores_reach_no_qt(self):
        for core in CORES_WITHOUT_QT:
            with self.subTest(core):
                self.assertIn(core, self.targets)
                qt = sorted(name for name in reached(self.targets, core) if QT.match(name))
                self.assertEqual(qt, [], f"{core} links {qt}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--graph", required=True, help="build/link-graph.tsv")
    options, rest = parser.parse_known_args()
    GRAPH = options.graph
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
