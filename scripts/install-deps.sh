#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing quelin need,
# but only those that are missing, so that a machine that has them all is left alone.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation2
  libgtest-dev libbenchmark-dev libmspack-dev liberfa-dev
  clang libclang-rt-14-dev
  desktop-file-utils python3-xdg mtools
  xvfb xdotool openbox x11-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
