#!/usr/bin/env bash
# Takes docs/screenshot.png: QUELIN4 under a virtual X server with a small
# window manager, after calculating 1990-01-01 at 0 h, once the phase
# picture cycle has begun.
#   scripts/screenshot.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: scripts/screenshot.sh BUILD_DIR}
repo=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$build_dir" && pwd)/calculator/QUELIN4
output=$repo/docs/screenshot.png
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

if [ -z "${QUELIN_SCREENSHOT_INSIDE:-}" ]; then
  export QUELIN_SCREENSHOT_INSIDE=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 800x480x24 -dpi 96" bash ${QUELIN_SCREENSHOT_TRACE:+-x} "$0" "$@"
fi

cleanup() {
  [ -n "${quelin_pid:-}" ] && kill "$quelin_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
}
trap cleanup EXIT

if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  sleep 1  # openbox announces itself before it has finished starting
fi

export QT_QPA_PLATFORM=xcb
"$program" &
quelin_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^quelin$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "QUELIN4 showed no window" >&2; ps -o pid,stat,wchan:20,cmd -p "$quelin_pid" >&2; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.3

# The focus starts in the year field; Tab walks the fields, then the button.
xdotool type --delay 40 1990
xdotool key Tab && xdotool type --delay 40 1
xdotool key Tab && xdotool type --delay 40 1
xdotool key Tab && xdotool type --delay 40 0
xdotool key Tab space

# Tick 2 of the picture cycle shows the waxing crescent; let it come and be painted.
sleep 3
# The window with its frame: the window manager's frame is the client's
# top-level ancestor below the root.
frame=$window
while :; do
  parent=$(xwininfo -children -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  root=$(xwininfo -children -id "$frame" | sed -n 's/.*Root window id: \(0x[0-9a-f]*\).*/\1/p')
  [ "$parent" = "$root" ] && break
  frame=$parent
done
geometry=$(xwininfo -id "$frame")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
# What lies off the screen cannot be seen; crop to the visible part.
[ "$x" -lt 0 ] && { w=$((w + x)); x=0; }
[ "$y" -lt 0 ] && { h=$((h + y)); y=0; }
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$output"
echo "wrote $output"
