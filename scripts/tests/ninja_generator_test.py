#!/usr/bin/python3
"""The whole tree configured for the Ninja generator (`cmake -G Ninja`), as
this tree is configured, in a scratch folder: CMake must write the build
files and Ninja must load them. A target whose file takes a name CMake keeps
for itself (such as a program called `install`, beside the `install` target)
makes Ninja refuse every build of the tree ("multiple rules generate
install"), which the Makefile generator never notices.

  ninja_generator_test.py --source DIR --cxx COMPILER [--build-type=TYPE]"""
import argparse
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
CONFIGURE_SECONDS = 300


class NinjaGeneratorTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp(prefix="quelin-ninja-"))
        self.addCleanup(shutil.rmtree, self.tree, ignore_errors=True)

    def run_tool(self, *command):
        done = subprocess.run(command, capture_output=True, text=True, timeout=CONFIGURE_SECONDS,
                              stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 0,
                         f"{' '.join(command)}:\n{done.stdout[-3000:]}{done.stderr[-3000:]}")
        return done.stdout

    def test_cmake_writes_build_files_that_ninja_loads(self):
        self.run_tool("cmake", "--log-level=WARNING", "-G", "Ninja", "-S", ARGS.source,
                      "-B", str(self.tree), f"-DCMAKE_CXX_COMPILER={ARGS.cxx}",
                      f"-DCMAKE_BUILD_TYPE={ARGS.build_type}")
        # Loading the manifest checks that no two rules make one file; a dry
        # run cannot go further, as the check of the globbed folders always
        # asks CMake to run again first.
        targets = self.run_tool("ninja", "-C", str(self.tree), "-t", "targets", "all")
        for program in ["calculator/QUELIN4", "cli/quelin", "installer/app/install-program"]:
            self.assertIn(f"{program}: ", targets)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--build-type", default="")
    sys.exit(unittest_main.run(parser, {"ninja": "ninja-build"}))
