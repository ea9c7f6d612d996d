#!/usr/bin/python3
"""Both window programs, started with no display to reach, say so and end
with status 1, before Qt is started and before the installer copies itself."""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ARGS = None
NO_DISPLAY = 1


class NoDisplayTest(unittest.TestCase):
    def test_each_program_says_what_is_missing(self):
        # variables besides the caller's (with none of the display ones), what must be said
        cases = [
            ("no variable", {}, "DISPLAY is unset and WAYLAND_DISPLAY is unset"),
            ("xcb asked for", {"QT_QPA_PLATFORM": "xcb"}, "QT_QPA_PLATFORM is xcb and DISPLAY is unset"),
        ]
        for program in [ARGS.quelin4, ARGS.install]:
            for name, extra, said in cases:
                with self.subTest(program=program.name, case=name), \
                        tempfile.TemporaryDirectory() as runtime:
                    os.chmod(runtime, 0o700)
                    env = {key: value for key, value in os.environ.items()
                           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                    env.update(extra, XDG_RUNTIME_DIR=runtime)
                    done = subprocess.run([str(program)], env=env, capture_output=True, text=True,
                                          timeout=60, stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, NO_DISPLAY, done.stderr)
                    self.assertEqual(
                        done.stderr,
                        f"{program.name} needs a graphical session (an X11 or Wayland desktop): "
                        f"{said}. Start it from a desktop session.\n")
                    self.assertEqual(os.listdir(runtime), [], "nothing is set up before the check")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin4", required=True, type=Path)
    parser.add_argument("--install", required=True, type=Path)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
