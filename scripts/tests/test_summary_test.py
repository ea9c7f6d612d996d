#!/usr/bin/python3
"""The last line of make test, from JUnit files as ctest writes them."""
import os
import pathlib
import subprocess
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "test-summary.py"
FAILED_TESTS = SCRIPT.parent / "failed-tests.py"


def junit(*cases):
    """cases: (name, status[, output]) with status run, fail or notrun, as ctest writes them."""
    body = []
    for name, status, *output in cases:
        inner = {"fail": '<failure message="Failed"/>',
                 "notrun": '<skipped message="Skipped"/>'}.get(status, "")
        out = output[0] if output else "out"
        body.append(f'<testcase name="{name}" classname="{name}" time="0.1" status="{status}">'
                    f'{inner}<system-out>{out}</system-out></testcase>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)">'
            + "".join(body) + "</testsuite>\n")


TREES = ["build", "build-asan"]


class TestSummaryTest(unittest.TestCase):
    def summarise(self, *trees, steps=(), **env):
        with tempfile.TemporaryDirectory() as scratch:
            files = []
            for tree, cases in zip(TREES, trees):
                path = pathlib.Path(scratch) / tree / "test-results.xml"
                if cases is not None:
                    path.parent.mkdir()
                    path.write_text(junit(*cases))
                files.append(str(path))
            environment = {k: v for k, v in os.environ.items() if k != "QUELIN_SKIP_X11_TESTS"}
            environment.update(env)
            options = [f"--failed-step={step}" for step in steps]
            done = subprocess.run(["/usr/bin/python3", str(SCRIPT), *options, *files],
                                  capture_output=True, text=True, env=environment)
            return done.returncode, done.stdout.strip()

    def test_lines(self):
        main = [("a", "run"), ("b", "run")]
        asan = [("c", "run")]
        skipped = main + [("packaging_install_from_floppies", "notrun")]
        many = [(f"t{i}", "fail") for i in range(12)]
        cases = [
            ("all passed", [main, asan], (), {}, 0, "make test: 3 tests passed"),
            ("skipped by the opt-out", [skipped, asan], (), {"QUELIN_SKIP_X11_TESTS": "1"}, 0,
             "make test: 3 tests passed, 1 SKIPPED (build: packaging_install_from_floppies; "
             "QUELIN_SKIP_X11_TESTS=1)"),
            ("skipped for a reason of its own", [skipped, asan], (), {}, 0,
             "make test: 3 tests passed, 1 SKIPPED (build: packaging_install_from_floppies; "
             "each says why in its tree's logs/ctest.log)"),
            ("a failure in each tree", [main + [("d", "fail")], asan + [("d", "fail")]], (), {}, 1,
             "make test: 3 tests passed, 2 FAILED (build: d; build-asan: d)"),
            ("every failure is named", [many, asan], (), {}, 1,
             "make test: 1 tests passed, 12 FAILED (build: " +
             ", ".join(f"t{i}" for i in range(12)) + ")"),
            ("a tree without results", [None, asan], (), {}, 1,
             "make test: 1 tests passed, build has no test results (its build or ctest failed "
             "before its tests ran)"),
            ("skipped subtests are named", [main + [("packaging_x11_runner", "notrun",
                                                     "ok\nSKIPPED subtests: a_pass, a_failure\n")],
                                            asan], (), {"QUELIN_SKIP_X11_TESTS": "1"}, 0,
             "make test: 3 tests passed, 1 SKIPPED (build: packaging_x11_runner [a_pass, "
             "a_failure]; QUELIN_SKIP_X11_TESTS=1)"),
            ("a failed step", [main, asan], ("format-check",), {}, 1,
             "make test: 3 tests passed, format-check FAILED"),
        ]
        for name, trees, steps, env, status, line in cases:
            with self.subTest(name):
                code, out = self.summarise(*trees, steps=steps, **env)
                self.assertEqual(code, status, out)
                self.assertEqual(out, line)


class FailedTestsTest(unittest.TestCase):
    """What a failed test run shows: each failed test's output, and only theirs."""

    def shown(self, text):
        with tempfile.TemporaryDirectory() as scratch:
            path = pathlib.Path(scratch) / "test-results.xml"
            if text is not None:
                path.write_text(text)
            done = subprocess.run(["/usr/bin/python3", str(FAILED_TESTS), str(path)],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_outputs(self):
        cases = [
            ("a failure among passes",
             junit(("a", "run", "fine"), ("b", "fail", "line 1\nboom"), ("c", "notrun")),
             0, "---- b (failed) ----\nline 1\nboom\n"),
            ("no failure: ctest failed beside its tests", junit(("a", "run")), 1, ""),
            ("no file: ctest ended before it wrote one", None, 1, ""),
            ("a file cut short", "<testsuite><testcase", 1, ""),
        ]
        for what, text, status, output in cases:
            with self.subTest(what):
                self.assertEqual(self.shown(text), (status, output))


if __name__ == "__main__":
    unittest.main(verbosity=2)
