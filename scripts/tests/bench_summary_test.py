#!/usr/bin/python3
"""The closing table of make bench, from goals and benchmark JSON files:
ratios against another figure, a fixed time and a plain number (for a
counter), the platform label, and a figure no benchmark wrote."""
import json
import pathlib
import subprocess
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "bench-summary.py"

RESULTS = {
    "calc.json": {"benchmarks": [
        {"name": "BM_Fast", "run_type": "iteration", "real_time": 300, "time_unit": "ns"},
        {"name": "BM_Slow", "run_type": "iteration", "real_time": 0.6, "time_unit": "us"},
        {"name": "BM_Rep_mean", "run_type": "aggregate", "aggregate_name": "mean",
         "real_time": 9, "time_unit": "ms"},
        {"name": "BM_Rep_median", "run_type": "aggregate", "aggregate_name": "median",
         "real_time": 2, "time_unit": "ms"},
        {"name": "BM_Pairs", "run_type": "iteration", "real_time": 20, "time_unit": "s",
         "iterations": 1, "run_over_copy": 1.04},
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
            ("BM_Rep_median", "1ms", "1.0"),
            ("BM_Pairs@run_over_copy", "1", "1.1"),
            ("probe/first_paint", "bare/first_paint", "1.3"),
        ])
        self.assertEqual(code, 0)
        self.assertEqual(rows, [
            ["BM_Slow", "600.0", "ns", "BM_Fast", "300.0", "ns", "x2.00", "x1.50", "MISSED"],
            ["BM_Rep_median", "2.0", "ms", "1ms", "1.0", "ms", "x2.00", "x1.00", "MISSED"],
            ["BM_Pairs@run_over_copy", "1.04", "1", "1.00", "x1.04", "x1.10", "met"],
            ["probe/first_paint", "(xcb", "on", "Xvfb)", "55.0", "ms", "bare/first_paint", "50.0",
             "ms", "x1.10", "x1.30", "met"],
        ])

    def test_a_figure_no_benchmark_wrote(self):
        # A mean of repeated runs is no figure either: only their median is.
        code, rows = self.table([("BM_Gone", "BM_Fast", "1.5"), ("BM_Rep_mean", "BM_Fast", "2")])
        self.assertEqual(code, 1)
        self.assertEqual([row[-2:] for row in rows], [["NOT", "MEASURED"]] * 2)

if __name__ == "__main__":
    unittest.main(verbosity=2)
