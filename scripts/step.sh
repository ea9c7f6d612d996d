#!/usr/bin/env bash
# One step of a make target, in one line: what it does, then "ok" or "FAILED".
# The command's output goes to LOG in the build tree; it is shown only when the
# step fails: the whole log, or what SHOW prints in its place (for a test run,
# the output of the tests that failed), and the log's path.
#   scripts/step.sh [--show SHOW] LABEL LOG -- COMMAND [ARGUMENT]...
set -uo pipefail

show=
if [ "${1:-}" = --show ]; then show=$2; shift 2; fi
[ $# -ge 4 ] && [ "$3" = -- ] || { echo "usage: step.sh [--show SHOW] LABEL LOG -- COMMAND..." >&2; exit 2; }
label=$1 log=$2
shift 3

mkdir -p "$(dirname "$log")"
printf '%s ... ' "$label"
started=$SECONDS
"$@" >"$log" 2>&1 </dev/null
status=$?
took=$((SECONDS - started))
if [ "$status" -eq 0 ]; then
  echo "ok (${took} s)"
  exit 0
fi
echo "FAILED (status $status, ${took} s)"
if [ -z "$show" ] || ! eval "$show"; then cat "$log"; fi
echo "(the whole output: $log)"
exit "$status"
