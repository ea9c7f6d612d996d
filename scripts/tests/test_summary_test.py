#!/usr/bin/python3
"""The last line of make test, from JUnit files as ctest writes them."""
import os
import pathlib
import subprocess
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "test-summary.py"


def junit(*cases):
    """cases: (name, status) with status run, fail or notrun, as ctest writes them."""
    body = []
    for name, status in cases:
        inner = {"fail": '<failure message="Failed"/>',
                 "notrun": '<skipped message="Skipped"/>'}.get(status, "")
        body.append(f'<testcase name="{name}" classname="{name}" time="0.1" status="{status}">'
                    f'{inner}<system-out>out</system-out></testcase>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)">'
            + "".join(body) + "</testsuite>\n")


class TestSummaryTest(unittest.TestCase):
    def summarise(self, *trees, **env):
        with tempfile.TemporaryDirectory() as scratch:
            files = []
            for number, cases in enumerate(trees):
                path = pathlib.Path(scratch) / f"tree{number}.xml"
                if cases is not None:
                    path.write_text(junit(*cases))
                files.append(str(path))
            environment = {k: v for k, v in os.environ.items() if k != "QUELIN_SKIP_X11_TESTS"}
            environment.update(env)
            done = subprocess.run(["/usr/bin/python3", str(SCRIPT), *files], capture_output=True,
                                  text=True, env=environment)
            return done.returncode, done.stdout.strip()

    def test_lines(self):
        main = [("a", "run"), ("b", "run")]
        asan = [("c", "run")]
        skipped = main + [("packaging_install_from_floppies", "notrun")]
        cases = [
            ("all passed", [main, asan], {}, 0, "make test: 3 tests passed"),
            ("skipped by the opt-out", [skipped, asan], {"QUELIN_SKIP_X11_TESTS": "1"}, 0,
             "make test: 3 tests passed, 1 SKIPPED (packaging_install_from_floppies; "
             "QUELIN_SKIP_X11_TESTS=1)"),
            ("skipped for a reason of its own", [skipped, asan], {}, 0,
             "make test: 3 tests passed, 1 SKIPPED (packaging_install_from_floppies; "
             "each says why above)"),
            ("a failure", [main + [("d", "fail")], asan], {}, 1,
             "make test: 3 tests passed, 1 FAILED (d)"),
            ("a tree without results", [main, None], {}, 1, "make test: no test results in"),
        ]
        for name, trees, env, status, line in cases:
            with self.subTest(name):
                code, out = self.summarise(*trees, **env)
                self.assertEqual(code, status, out)
                self.assertTrue(out.startswith(line), out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
