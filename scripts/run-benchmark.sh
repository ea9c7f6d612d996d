#!/usr/bin/env bash
# Runs one benchmark program in a clean environment: the offscreen Qt
# platform (a program that measures a screen starts its own Xvfb), a private
# runtime directory, and nothing of the caller's session.
# Its figures go to RESULTS/NAME.json, its diagnostics to RESULTS/NAME.log,
# shown only when it fails.
#   scripts/run-benchmark.sh NAME RESULTS PROGRAM [ARGS...]
set -euo pipefail
name=${1:?usage: run-benchmark.sh NAME RESULTS PROGRAM [ARGS...]}
results=${2:?usage: run-benchmark.sh NAME RESULTS PROGRAM [ARGS...]}
shift 2
mkdir -p "$results"
runtime=$(mktemp -d)  # mode 0700, as Qt wants a runtime directory
trap 'rm -rf "$runtime"' EXIT
rm -f "$results/$name.json"

echo "== $name"
if ! env -i PATH=/usr/bin:/bin HOME="${HOME:-$runtime}" LANG=C.UTF-8 \
     XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
     BENCHMARK_OUT="$results/$name.json" BENCHMARK_OUT_FORMAT=json \
     "$@" 2>"$results/$name.log"; then
  echo "benchmark $name failed:" >&2
  cat "$results/$name.log" >&2
  exit 1
fi
