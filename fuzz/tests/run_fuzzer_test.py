#!/usr/bin/python3
"""What fuzz/run-fuzzer.sh and fuzz/fuzz-summary.sh make of a run, with fake
fuzz targets that report a number of inputs and may leave a crash behind:
each target's input length, its verdict line, and the closing line."""
import os
import pathlib
import subprocess
import tempfile
import textwrap
import unittest

FUZZ = pathlib.Path(__file__).resolve().parent.parent
RUNNER = FUZZ / "run-fuzzer.sh"
SUMMARY = FUZZ / "fuzz-summary.sh"

# Logs its options, reports FAKE_INPUTS inputs; with FAKE_CRASH leaves an
# artifact where libFuzzer would and fails as libFuzzer does.
FAKE_FUZZER = textwrap.dedent("""\
    #!/bin/bash
    echo "$*" >"$FAKE_OPTIONS_LOG"
    for option; do
      case $option in -artifact_prefix=*) prefix=${option#-artifact_prefix=} ;; esac
    done
    echo "INFO: fuzzing"
    if [ -n "${FAKE_CRASH:-}" ]; then
      echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"
      echo boom >"${prefix}crash-0123"
      echo "stat::number_of_executed_units: ${FAKE_INPUTS}"
      exit 1
    fi
    echo "stat::number_of_executed_units: ${FAKE_INPUTS}"
    """)


class RunFuzzerTest(unittest.TestCase):
    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="quelin-fuzz-test-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(self.scratch)])
        self.fuzzers = self.scratch / "fuzz"
        self.runs = self.scratch / "fuzz-runs"
        self.seeds = self.scratch / "seeds"
        for directory in (self.fuzzers, self.runs, self.seeds):
            directory.mkdir()

    def fake(self, name):
        fuzzer = self.fuzzers / name
        fuzzer.write_text(FAKE_FUZZER)
        fuzzer.chmod(0o755)
        return fuzzer

    def run_target(self, name, inputs, crash=False):
        options = self.scratch / f"{name}.options"
        env = dict(os.environ, FUZZ_SECONDS="1", FUZZ_SYMBOLIZER="/bin/true",
                   FAKE_OPTIONS_LOG=str(options), FAKE_INPUTS=str(inputs))
        if crash:
            env["FAKE_CRASH"] = "1"
        done = subprocess.run([str(RUNNER), str(self.fake(name)), str(self.seeds),
                               str(self.runs / name)], capture_output=True, text=True, env=env)
        return done, options.read_text().split() if options.exists() else []

    def summary(self):
        return subprocess.run([str(SUMMARY), str(self.fuzzers), str(self.runs)],
                              capture_output=True, text=True)

    def test_each_target_gets_an_input_length_covering_its_real_inputs(self):
        # target, the least -max_len it must have (its real inputs)
        cases = [("lz_expand_fuzzer", 64 * 1024), ("install_ini_fuzzer", 1024 * 1024),
                 ("progman_command_fuzzer", 64 * 1024), ("calendar_field_fuzzer", 4 * 32767)]
        for name, least in cases:
            with self.subTest(name):
                done, options = self.run_target(name, 10)
                self.assertEqual(done.returncode, 0, done.stderr)
                lengths = [int(o.split("=")[1]) for o in options if o.startswith("-max_len=")]
                self.assertEqual(len(lengths), 1, options)
                self.assertGreaterEqual(lengths[0], least)

    def test_a_target_without_a_known_length_is_refused(self):
        done, options = self.run_target("new_fuzzer", 10)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no input length known for new_fuzzer", done.stderr)
        self.assertEqual(options, [])

    def test_verdicts_and_the_closing_line(self):
        done, _ = self.run_target("lz_expand_fuzzer", 1200)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stdout.splitlines()[-1],
                         r"^lz_expand_fuzzer: 1200 inputs in \d+ s, no crash$")
        self.assertNotIn("INFO: fuzzing", done.stdout, "libFuzzer's chatter stays in the log")
        self.assertEqual(self.summary().stdout.splitlines()[-1],
                         "make fuzz: 1 target, 1200 inputs, no crash")

        done, _ = self.run_target("install_ini_fuzzer", 34, crash=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("heap-buffer-overflow", done.stderr, "a crash shows its report")
        self.assertRegex(done.stdout.splitlines()[-1],
                         r"^install_ini_fuzzer: 34 inputs in \d+ s, 1 CRASHED: .*/crash-0123$")
        self.fake("progman_command_fuzzer")  # built, but the run stopped before it
        summary = self.summary()
        self.assertEqual(summary.returncode, 1)
        lines = summary.stdout.splitlines()
        self.assertIn("  progman_command_fuzzer: not run (the run stopped before it)", lines)
        self.assertEqual(lines[-1],
                         "make fuzz: 2 of 3 targets CRASHED or did not run (1234 inputs)")


if __name__ == "__main__":
    unittest.main(verbosity=2)
