#!/usr/bin/python3
"""The closing table of `make bench`: for each goal, the figure, its
yardstick, their ratio, the goal ratio and whether it was met.

Goals come from a tab-separated file (FIGURE, YARDSTICK, RATIO per line, as
the build's quelin_benchmark_goal writes them); figures from the JSON files
that the benchmarks wrote (Google Benchmark's form: benchmarks[].name,
real_time, time_unit, and a label, such as the platform a figure was measured
on, shown beside the figure's name). A figure is named as its benchmark
writes it, or without the marks Google Benchmark adds to a run's name
(/iterations:N, /manual_time, ...). A figure NAME@COUNTER is the counter
COUNTER of benchmark NAME, and its yardstick another such counter or a plain
number such as 1 (for a ratio the benchmark measured itself).

Every yardstick is a figure of the same run, never a fixed time: a figure on
a shared machine holds only beside one measured with it. When the figure's
benchmark measured the two in turns, it carries the counter
paired_YARDSTICK, the median of the ratios within each round (PairedRounds.h),
and that is the ratio judged (marked "paired"); otherwise the ratio is the
figure over the yardstick.

Exit status 1 when a goal names a figure that no benchmark wrote, or a fixed
time as its yardstick; a missed goal is reported, not a failure."""
import argparse
import json
import pathlib
import re
import sys

# Marks Google Benchmark adds to a benchmark's name for how it was run.
RUN_MARKS = re.compile(r"(/(iterations|repeats|threads|min_time):[^/]+|/manual_time|/real_time"
                       r"|/process_time)+$")
# Everything is compared in one unit per kind.
TO_BASE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9, "KiB": 1.0}
SHOWN = [(1e9, "s"), (1e6, "ms"), (1e3, "us"), (1.0, "ns")]
# The numbers of a Google Benchmark entry that are not counters of its own.
NOT_COUNTERS = {"family_index", "per_family_instance_index", "repetitions", "repetition_index",
                "threads", "iterations", "real_time", "cpu_time", "bytes_per_second",
                "items_per_second"}


def read_figures(results):
    figures = {}
    for path in sorted(pathlib.Path(results).glob("*.json")):
        for entry in json.loads(path.read_text()).get("benchmarks", []):
            # Single runs, and the medians of repeated ones (NAME_median).
            if entry.get("run_type", "iteration") != "iteration" and \
                    entry.get("aggregate_name") != "median":
                continue
            unit = entry.get("time_unit", "ns")
            label = entry.get("label", "")
            found = {entry["name"]: (float(entry["real_time"]) * TO_BASE[unit],
                                     "KiB" if unit == "KiB" else "time", label)}
            # Counters are the entry's other numbers; they are read only when a goal names them.
            for key, value in entry.items():
                if isinstance(value, (int, float)) and key not in NOT_COUNTERS:
                    found[f"{entry['name']}@{key}"] = (float(value), "ratio", label)
            short = RUN_MARKS.sub("", entry["name"])
            for name, figure in found.items():
                figures[name] = figure
                figures.setdefault(short + name[len(entry["name"]):], figure)
    return figures


def plain_number(yardstick):
    """A yardstick written as a plain number (1), for a counter that is a
    ratio itself, as (value, "ratio", ""); else None."""
    return (float(yardstick), "ratio", "") if re.fullmatch(r"[0-9.]+", yardstick) else None


def fixed_time(yardstick):
    return re.fullmatch(r"[0-9.]+(ns|us|ms|s)", yardstick) is not None


def shown(value, kind):
    if kind == "ratio":
        return f"{value:.2f}"
    if kind == "KiB":
        return f"{value / 1024:.1f} MiB"
    for scale, unit in SHOWN:
        if value >= scale or scale == 1.0:
            return f"{value / scale:.1f} {unit}"


def read_goals(path):
    goals = []
    for line in pathlib.Path(path).read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            figure, yardstick, ratio = line.split("\t")
            goals.append((figure, yardstick, float(ratio)))
    return goals


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--goals", required=True)
    parser.add_argument("--results", required=True)
    args = parser.parse_args()
    figures = read_figures(args.results)
    rows = [("figure", "", "against", "", "ratio", "", "goal", "")]
    failed = False
    for figure, yardstick, goal in read_goals(args.goals):
        if fixed_time(yardstick):
            rows.append((figure, "", yardstick, "", "", "", f"x{goal:.2f}",
                         "NO YARDSTICK: a fixed time, not a figure of the run"))
            failed = True
            continue
        if plain_number(yardstick):
            figures[yardstick] = plain_number(yardstick)
        if figure not in figures or yardstick not in figures:
            rows.append((figure, "", yardstick, "", "", "", f"x{goal:.2f}", "NOT MEASURED"))
            failed = True
            continue
        (value, kind, label), (base, _, _) = figures[figure], figures[yardstick]
        paired = figures.get(f"{figure.split('@')[0]}@paired_{yardstick}")
        ratio = paired[0] if paired else value / base
        named = f"{figure} ({label})" if label else figure
        rows.append((named, shown(value, kind), yardstick, shown(base, kind), f"x{ratio:.2f}",
                     "paired" if paired else "", f"x{goal:.2f}",
                     "met" if ratio <= goal else "MISSED"))
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    print()
    print("Benchmark goals (ratio = figure / yardstick, or the median of the ratios of rounds"
          " of pairs; met when at most the goal)")
    for row in rows:
        print("  " + "  ".join(cell.rjust(w) if i in (1, 3, 4, 6) else cell.ljust(w)
                               for i, (cell, w) in enumerate(zip(row, widths))).rstrip())
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
