#!/usr/bin/env bash
# The end of `make fuzz`: each target's verdict line, as fuzz/run-fuzzer.sh
# left it, then one line for the whole run. Exit status 1 unless every
# target ran without a crash.
#   fuzz/fuzz-summary.sh FUZZER_DIR RUNS_DIR
set -euo pipefail
fuzzers=${1:?usage: fuzz-summary.sh FUZZER_DIR RUNS_DIR}
runs=${2:?usage: fuzz-summary.sh FUZZER_DIR RUNS_DIR}

targets=0 clean=0 inputs=0
echo
echo "Fuzzing verdicts"
for fuzzer in "$fuzzers"/*; do
  [ -x "$fuzzer" ] && [ -f "$fuzzer" ] || continue
  target=$(basename "$fuzzer")
  targets=$((targets + 1))
  verdict_file=$runs/$target/verdict
  if [ ! -f "$verdict_file" ]; then
    echo "  $target: not run (the run stopped before it)"
    continue
  fi
  verdict=$(cat "$verdict_file")
  echo "  $verdict"
  executed=$(sed -n 's/^[^:]*: \([0-9]*\) inputs.*/\1/p' <<<"$verdict")
  inputs=$((inputs + ${executed:-0}))
  [[ $verdict == *", no crash"* ]] && clean=$((clean + 1))
done
if [ "$targets" -eq 0 ]; then
  echo "make fuzz: no fuzz target in $fuzzers"
  exit 1
fi
if [ "$clean" -eq "$targets" ]; then
  plural=s
  [ "$targets" -eq 1 ] && plural=
  echo "make fuzz: $targets target$plural, $inputs inputs, no crash"
else
  echo "make fuzz: $((targets - clean)) of $targets targets CRASHED or did not run ($inputs inputs)"
  exit 1
fi
