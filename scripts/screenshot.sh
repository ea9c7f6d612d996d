#!/usr/bin/env bash
# Takes the README's picture into BUILD_DIR/screenshot.png: QUELIN4 under a
# virtual X server with a small window manager, after calculating 1990-01-01
# at 0 h, once the phase picture cycle has begun. Copy it over
# docs/screenshot.png by hand to change the README's picture.
#
# It is drawn with the fonts the programs depend on (fonts-liberation2) and
# nothing else of the machine's, window title included, so that another
# machine draws the same picture whatever other fonts it has.
#   scripts/screenshot.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: scripts/screenshot.sh BUILD_DIR}
program=$(cd "$build_dir" && pwd)/calculator/QUELIN4
output=$(cd "$build_dir" && pwd)/screenshot.png
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

if [ -z "${QUELIN_SCREENSHOT_INSIDE:-}" ]; then
  export QUELIN_SCREENSHOT_INSIDE=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 800x480x24 -dpi 96" bash ${QUELIN_SCREENSHOT_TRACE:+-x} "$0" "$@"
fi

scratch=$(mktemp -d)
cleanup() {
  [ -n "${quelin_pid:-}" ] && kill "$quelin_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Fontconfig sees the Liberation fonts only, with Debian's own rules (the
# rules that font packages and the user add are left out).
fonts=/usr/share/fonts/truetype/liberation2
rules=/usr/share/fontconfig/conf.avail
[ -d "$fonts" ] || { echo "no $fonts (Debian package fonts-liberation2)" >&2; exit 1; }
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo "<fontconfig><dir>$fonts</dir><cachedir>$scratch/fontconfig</cachedir>"
  for rule in 10-hinting-slight 10-scale-bitmap-fonts 10-yes-antialias 11-lcdfilter-default \
              20-unhint-small-vera 30-metric-aliases 40-nonlatin 45-generic 45-latin \
              49-sansserif 60-generic 60-latin 65-fonts-persian 65-nonlatin 69-unifont \
              70-no-bitmaps 80-delicious 90-synthetic; do
    echo "<include ignore_missing=\"yes\">$rules/$rule.conf</include>"
  done
  echo '</fontconfig>'
} >"$scratch/fonts.conf"
export FONTCONFIG_FILE=$scratch/fonts.conf
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config
# The window manager's title in Liberation Sans too, with its other settings
# as Debian ships them.
mkdir -p "$XDG_CONFIG_HOME/openbox"
sed 's|<name>sans</name>|<name>Liberation Sans</name>|' /etc/xdg/openbox/rc.xml \
  >"$XDG_CONFIG_HOME/openbox/rc.xml"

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
echo "wrote $output; copy it over docs/screenshot.png to change the README's picture"
