#!/usr/bin/env bash
# Runs one fuzz target for FUZZ_SECONDS (60 by default; 0 runs until stopped)
# on its seeds. New inputs go to <run dir>/corpus and crashes to
# <run dir>/artifacts, both in the build tree: the seeds are only read.
# FUZZ_ARGS adds libFuzzer options, for example FUZZ_ARGS="-jobs=8 -workers=8".
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: $0 FUZZER SEED_DIR RUN_DIR [DICTIONARY]" >&2
  exit 2
fi
fuzzer=$1
seeds=$2
run_dir=$3
dictionary=${4:-}
seconds=${FUZZ_SECONDS:-60}
seconds_per_input=10  # longer than any input may take: beyond it libFuzzer reports a hang

mkdir -p "$run_dir/corpus" "$run_dir/artifacts"
options=(-max_total_time="$seconds" -timeout="$seconds_per_input"
         -artifact_prefix="$run_dir/artifacts/" -print_final_stats=1)
[ -n "$dictionary" ] && options+=(-dict="$dictionary")
# FUZZ_ARGS is a list of options: split on blanks on purpose.
read -r -a extra <<< "${FUZZ_ARGS:-}"

echo "Fuzzing $(basename "$fuzzer") for ${seconds} s; corpus $run_dir/corpus"
cd "$run_dir"  # -jobs writes its fuzz-N.log files into the working directory
exec "$fuzzer" "${options[@]}" "${extra[@]}" "$run_dir/corpus" "$seeds"
