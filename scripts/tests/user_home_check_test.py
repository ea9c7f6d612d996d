#!/usr/bin/python3
"""The check of the user's home: what appeared, went or changed after the stamp in the places
our programs write is named and fails the check; whatever else lives under the home, and the
trees of the build wherever they lie, are not looked at."""
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parent / "user_home_check.py"
# A home as a user of the README has it: the checkout in ~/src/quelin, an installation, a menu.
BEFORE = [
    "notes.txt", ".cache/pip/wheel", ".cache/openbox/openbox.log",
    "src/quelin/README.md", "src/quelin/.git/HEAD", "src/quelin/build/CMakeCache.txt",
    ".local/opt/quelin/QUELIN4", ".local/opt/quelin/README.TXT", ".local/lib/ProgMan",
    ".local/share/quelin-install/a.record", ".local/share/recently-used.xbel",
    ".local/share/applications/progman-quelin-read-me.desktop",
    ".local/share/applications/firefox.desktop",
]


class UserHomeCheckTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="quelin-home-check-")
        self.addCleanup(scratch.cleanup)
        self.scratch = Path(scratch.name)
        self.home = self.scratch / "home"
        self.listing = self.scratch / "listing"
        self.source = self.home / "src/quelin"
        self.build = self.source / "build"
        for path in BEFORE:
            self.write(path, "before")
        self.environment = {"QUELIN_TESTS_STARTED_HOME": str(self.home)}

    def write(self, path: str, text: str) -> None:
        (self.home / path).parent.mkdir(parents=True, exist_ok=True)
        (self.home / path).write_text(text)

    def run_step(self, step: str, *trees: Path) -> subprocess.CompletedProcess:
        tree_arguments = [word for tree, option in zip(trees, ["--source", "--build"])
                          for word in (option, str(tree))]
        return subprocess.run(["/usr/bin/python3", str(SCRIPT), step, str(self.listing),
                               *tree_arguments], capture_output=True, text=True,
                              env=dict(os.environ, **self.environment))

    def stamp(self, *trees: Path):
        # The files above are older than the stamp by at least a Python's start.
        done = self.run_step("stamp", *trees)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_a_checkout_in_the_home_and_others_writing_there_pass(self):
        self.stamp(self.source, self.build)
        self.write("src/quelin/build/Testing/Temporary/LastTest.log", "ctest's own")
        (self.source / "README.md").unlink()
        self.write("src/q2/build/CMakeFiles/Progress/2", "a second clone building")
        self.write(".cache/openbox/openbox.log", "the window manager's")
        self.write(".local/share/recently-used.xbel", "the desktop's")
        self.write(".local/share/applications/firefox.desktop", "another program's item")
        self.write(".bash_history", "the shell's own")
        self.write("notes.txt", "the user's own")
        done = self.run_step("check", self.source, self.build)
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertIn("is as it was before the tests", done.stdout)

    def test_what_the_tests_did_is_named(self):
        self.stamp(self.source, self.build)
        self.write(".local/share/quelin-install/b.record", "group Quelin")
        self.write(".local/share/desktop-directories/progman-quelin.directory", "[Desktop Entry]")
        (self.home / ".local/opt/quelin/README.TXT").unlink()
        (self.home / ".local/lib/ProgMan").chmod(0o600)  # a change of its own, not its bytes
        done = self.run_step("check", self.source, self.build)
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertEqual(done.stdout.splitlines(), [
            f"FAILED: new under {self.home}: .local/share/desktop-directories/"
            "progman-quelin.directory, .local/share/quelin-install/b.record",
            f"FAILED: gone under {self.home}: .local/opt/quelin/README.TXT",
            f"FAILED: changed under {self.home}: .local/lib/ProgMan",
        ])

    def test_the_base_directories_the_user_set_are_watched(self):
        data = self.scratch / "data"
        self.environment["QUELIN_TESTS_STARTED_XDG_DATA_HOME"] = str(data)
        self.environment["QUELIN_TESTS_STARTED_XDG_CONFIG_HOME"] = "relative/is/ignored"
        self.stamp()
        (data / "applications").mkdir(parents=True)
        (data / "applications/progman-quelin-lunar-calculator.desktop").write_text("[Desktop")
        self.write(".config/menus/applications-merged/progman-quelin.menu", "<Menu/>")
        done = self.run_step("check")
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertEqual(done.stdout.splitlines(), [
            f"FAILED: new under {self.home}: .config/menus/applications-merged/"
            f"progman-quelin.menu, {data}/applications/progman-quelin-lunar-calculator.desktop",
        ])

    def test_a_tree_inside_a_watched_place_is_left_out(self):
        inside = self.home / ".local/opt/quelin-source"
        self.write(".local/opt/quelin-source/CMakeLists.txt", "project(quelin)")
        self.stamp(inside)
        self.write(".local/opt/quelin-source/build/CMakeCache.txt", "a build")
        done = self.run_step("check", inside)
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_no_home_to_watch(self):
        for home in ["", "relative", "/"]:
            with self.subTest(home=home):
                self.environment["QUELIN_TESTS_STARTED_HOME"] = home
                for step in ["stamp", "check"]:
                    done = self.run_step(step)
                    self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                    self.assertIn("no home to watch", done.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
