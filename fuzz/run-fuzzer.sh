#!/usr/bin/env bash
# Runs one fuzz target for FUZZ_SECONDS (60 by default; 0 runs until stopped)
# on its seeds. New inputs go to <run dir>/corpus and crashes to
# <run dir>/artifacts, both in the build tree: the seeds are only read.
# libFuzzer's output goes to <run dir>/fuzz.log (shown as it comes when the
# run has no end); the run ends with one verdict line, also kept in
# <run dir>/verdict for fuzz/fuzz-summary.sh. Exit status 1 on a crash.
# FUZZ_ARGS adds libFuzzer options, for example FUZZ_ARGS="-jobs=8 -workers=8".
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: $0 FUZZER SEED_DIR RUN_DIR [DICTIONARY]" >&2
  exit 2
fi
# Absolute paths: the fuzzer runs in the run directory.
mkdir -p "$3/corpus" "$3/artifacts"
fuzzer=$(realpath "$1")
seeds=$(realpath "$2")
run_dir=$(realpath "$3")
dictionary=${4:+$(realpath "$4")}
target=$(basename "$fuzzer")
seconds=${FUZZ_SECONDS:-60}
seconds_per_input=10  # longer than any input may take: beyond it libFuzzer reports a hang
# What turns a crash's addresses into file and line (Debian package llvm-14).
symbolizer=${FUZZ_SYMBOLIZER:-/usr/lib/llvm-14/bin/llvm-symbolizer}

# The longest input each target meets in use, in bytes; libFuzzer's default
# (4 KiB) would never try the longer ones.
case $target in
  calendar_field_fuzzer) max_len=$((4 * 32767 + 3)) ;;  # four full line edits, a line each
  install_ini_fuzzer) max_len=$((1024 * 1024)) ;;       # what the reader reads of the file
  lz_expand_fuzzer) max_len=1457664 ;;                  # the most file a 1.44 MB floppy holds
  progman_command_fuzzer) max_len=$((64 * 1024)) ;;     # the longest text ProgMan takes
  *) echo "$0: no input length known for $target: add it to the table" >&2; exit 2 ;;
esac

[ -x "$symbolizer" ] || { echo "$0: $symbolizer is missing (Debian package llvm-14)" >&2; exit 2; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}external_symbolizer_path=$symbolizer"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}external_symbolizer_path=$symbolizer"

log=$run_dir/fuzz.log
rm -f "$run_dir"/fuzz-*.log "$run_dir/verdict"
options=(-max_total_time="$seconds" -timeout="$seconds_per_input" -max_len="$max_len"
         -artifact_prefix="$run_dir/artifacts/" -print_final_stats=1)
[ -n "$dictionary" ] && options+=(-dict="$dictionary")
# FUZZ_ARGS is a list of options: split on blanks on purpose.
read -r -a extra <<< "${FUZZ_ARGS:-}"

artifacts() { find "$run_dir/artifacts" -maxdepth 1 -type f | sort; }
before=$(artifacts)
echo "Fuzzing $target for ${seconds} s (inputs up to $max_len bytes); log $log"
cd "$run_dir"  # -jobs writes its fuzz-N.log files into the working directory
started=$SECONDS
status=0
interrupted=
trap 'interrupted=1' INT  # Ctrl+C ends a run without end; the fuzzer gets it too
if [ "$seconds" = 0 ]; then
  "$fuzzer" "${options[@]}" "${extra[@]}" "$run_dir/corpus" "$seeds" 2>&1 | tee "$log" || status=$?
else
  "$fuzzer" "${options[@]}" "${extra[@]}" "$run_dir/corpus" "$seeds" >"$log" 2>&1 || status=$?
fi
elapsed=$((SECONDS - started))

# Executed inputs: the final stats of the run, or of each job's log with -jobs.
shopt -s nullglob
executed=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' \
  "$log" "$run_dir"/fuzz-*.log)
new=$(comm -13 <(printf '%s\n' "$before") <(artifacts) | sed '/^$/d')
crashes=$(printf '%s' "$new" | grep -c . || true)

if [ "$crashes" -gt 0 ]; then
  verdict="$target: $executed inputs in $elapsed s, $crashes CRASHED: $(paste -sd' ' <<<"$new")"
  tail -n 60 "$log" >&2
elif [ -n "$interrupted" ]; then
  verdict="$target: $executed inputs in $elapsed s, no crash (stopped by Ctrl+C)"
  status=0
elif [ "$status" -ne 0 ]; then
  verdict="$target: $executed inputs in $elapsed s, FAILED with status $status (see $log)"
  tail -n 20 "$log" >&2
else
  verdict="$target: $executed inputs in $elapsed s, no crash"
fi
echo "$verdict" | tee "$run_dir/verdict"
[ "$crashes" -eq 0 ] && [ "$status" -eq 0 ]
