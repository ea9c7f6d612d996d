#!/usr/bin/python3
"""The closing table of make bench, from goals and benchmark JSON files:
ratios against another figure and a plain number (for a counter), ratios
measured in rounds of pairs, names without Google Benchmark's run marks, the
platform label, a figure no benchmark wrote, and a fixed time, which is no
yardstick."""
import json
import pathlib
import subprocess
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "bench-summary.py"

RESULTS = {
    "calc.json": {"benchmarks": [
        {"name": "BM_Fast", "run_type": "iteration", "real_time": 300, "time_unit": "ns"},
        {"name": "BM_Slow", "run_type": "iteration", "real_time": 0.6, "time_unit": "us",
         "cpu_seconds": 1.2},
        {"name": "BM_Rep_mean", "run_type": "aggregate", "aggregate_name": "mean",
         "real_time": 9, "time_unit": "ms"},
        {"name": "BM_Rep_median", "run_type": "aggregate", "aggregate_name": "median",
         "real_time": 2, "time_unit": "ms"},
        {"name": "BM_Pairs", "run_type": "iteration", "real_time": 20, "time_unit": "s",
         "iterations": 1, "run_over_copy": 1.04},
        # Measured in turns with BM_Fast: the ratio of the rounds is not that of the times.
        {"name": "BM_Turns/7/iterations:31/manual_time", "run_type": "iteration",
         "real_time": 450, "time_unit": "ns", "iterations": 31, "paired_BM_Fast": 1.25,
         "cpu_seconds": 3.0, "paired_BM_Slow@cpu_seconds": 2.5},
    ]},
    "startup.json": {"benchmarks": [
        {"name": "probe/first_paint", "real_time": 55, "time_unit": "ms", "label": "xcb on Xvfb"},
        {"name": "bare/first_paint", "real_time": 50, "time_unit": "ms", "label": "xcb on Xvfb"},
    ]},
}


class BenchSummaryTest(unittest.TestCase):
    def table(self, goals):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            for name, content in RESULTS.items():
                (scratch / name).write_text(json.dumps(content))
            (scratch / "goals.tsv").write_text(
                "# figure\tyardstick\tgoal ratio\n" + "".join("\t".join(g) + "\n" for g in goals))
            done = subprocess.run(["/usr/bin/python3", str(SCRIPT), "--goals",
                                   str(scratch / "goals.tsv"), "--results", str(scratch)],
                                  capture_output=True, text=True)
            return done.returncode, [line.split() for line in done.stdout.splitlines()[3:]]

    def test_rows(self):
        code, rows = self.table([
            ("BM_Slow", "BM_Fast", "1.5"),
            ("BM_Rep_median", "BM_Fast", "10"),
            ("BM_Pairs@run_over_copy", "1", "1.1"),
            ("probe/first_paint", "bare/first_paint", "1.3"),
            ("BM_Turns/7", "BM_Fast", "1.2"),
            ("BM_Turns/7/iterations:31/manual_time", "BM_Slow", "1.0"),
        ])
        self.assertEqual(code, 0)
        self.assertEqual(rows, [
            ["BM_Slow", "600.0", "ns", "BM_Fast", "300.0", "ns", "x2.00", "x1.50", "MISSED"],
            ["BM_Rep_median", "2.0", "ms", "BM_Fast", "300.0", "ns", "x6666.67", "x10.00",
             "MISSED"],
            ["BM_Pairs@run_over_copy", "1.04", "1", "1.00", "x1.04", "x1.10", "met"],
            ["probe/first_paint", "(xcb", "on", "Xvfb)", "55.0", "ms", "bare/first_paint", "50.0",
             "ms", "x1.10", "x1.30", "met"],
            ["BM_Turns/7", "450.0", "ns", "BM_Fast", "300.0", "ns", "x1.25", "paired", "x1.20",
             "MISSED"],
            ["BM_Turns/7/iterations:31/manual_time", "450.0", "ns", "BM_Slow", "600.0", "ns",
             "x0.75", "x1.00", "met"],
        ])

    def test_a_paired_counter(self):
        # The counter's own pairing, not the one of the entry's time.
        code, rows = self.table([("BM_Turns/7@cpu_seconds", "BM_Slow@cpu_seconds", "2.6")])
        self.assertEqual(code, 0)
        self.assertEqual(rows, [["BM_Turns/7@cpu_seconds", "3.00", "BM_Slow@cpu_seconds", "1.20",
                                 "x2.50", "paired", "x2.60", "met"]])

    def test_a_fixed_time_is_no_yardstick(self):
        code, rows = self.table([("BM_Fast", "12us", "1.0")])
        self.assertEqual(code, 1)
        self.assertEqual(rows[0][-1], "run")
        self.assertIn("NO", rows[0])

    def test_a_figure_no_benchmark_wrote(self):
        # A mean of repeated runs is no figure either: only their median is.
        code, rows = self.table([("BM_Gone", "BM_Fast", "1.5"), ("BM_Rep_mean", "BM_Fast", "2")])
        self.assertEqual(code, 1)
        self.assertEqual([row[-2:] for row in rows], [["NOT", "MEASURED"]] * 2)

if __name__ == "__main__":
    unittest.main(verbosity=2)
