#!/usr/bin/python3
"""Both window programs, started with no display to reach, say so and end
with status 1, before Qt is started and before the installer copies itself:
with no display variable at all, and with a DISPLAY and a WAYLAND_DISPLAY
that nothing answers (a stale one left in a terminal), in one plain line."""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
NO_DISPLAY = 1
ADVICE = " Start it from a desktop session."


def free_display_number() -> int:
    """A display number no X server here holds (no socket, no lock)."""
    number = 239
    while Path(f"/tmp/.X11-unix/X{number}").exists() or Path(f"/tmp/.X{number}-lock").exists():
        number += 1
    return number


class NoDisplayTest(unittest.TestCase):
    def test_each_program_says_what_is_missing(self):
        needs = "needs a graphical session (an X11 or Wayland desktop): "
        x11 = f":{free_display_number()}"
        # variables besides the caller's (with none of the display ones), what must be said
        cases = [
            ("no variable", {}, f"{needs}DISPLAY is unset and WAYLAND_DISPLAY is unset.{ADVICE}"),
            ("xcb asked for", {"QT_QPA_PLATFORM": "xcb"},
             f"{needs}QT_QPA_PLATFORM is xcb and DISPLAY is unset.{ADVICE}"),
            ("a stale DISPLAY", {"DISPLAY": x11},
             f"cannot open its window: tried DISPLAY={x11} (no X server answers).{ADVICE}"),
            ("a WAYLAND_DISPLAY that leads nowhere", {"WAYLAND_DISPLAY": "nowhere"},
             "cannot open its window: tried WAYLAND_DISPLAY=nowhere (no Wayland compositor at "
             "{runtime}/nowhere)." + ADVICE),
            ("both stale", {"DISPLAY": x11, "WAYLAND_DISPLAY": "nowhere"},
             "cannot open its window: tried WAYLAND_DISPLAY=nowhere (no Wayland compositor at "
             f"{{runtime}}/nowhere) and DISPLAY={x11} (no X server answers).{ADVICE}"),
        ]
        # Each program says its own name, whatever its file is called in the build tree.
        for program, own_name in [(ARGS.quelin4, "QUELIN4"), (ARGS.install, "install")]:
            for name, extra, said in cases:
                with self.subTest(program=own_name, case=name), \
                        tempfile.TemporaryDirectory() as runtime:
                    os.chmod(runtime, 0o700)
                    env = {key: value for key, value in os.environ.items()
                           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                    env.update(extra, XDG_RUNTIME_DIR=runtime)
                    done = subprocess.run([str(program)], env=env, capture_output=True, text=True,
                                          timeout=60, stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, NO_DISPLAY, done.stderr)
                    self.assertEqual(done.stderr,
                                     f"{own_name} {said.replace('{runtime}', runtime)}\n")
                    self.assertEqual(os.listdir(runtime), [], "nothing is set up before the check")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin4", required=True, type=Path)
    parser.add_argument("--install", required=True, type=Path)
    sys.exit(unittest_main.run(parser))
