#!/usr/bin/env bash
# Installs the Debian packages that the named groups of debian-packages.txt
# need, only those that are missing, so that a machine that has them all is
# left alone (no apt call at all).
#   scripts/install-deps.sh GROUP...      e.g. build test
# Every group at once: one apt-get run, one sudo prompt, one line for root.
# As root it runs apt-get itself, as a user through sudo; without sudo it
# prints the line to run as root and exits with status 1. apt's own output is
# shown only when it fails.
set -euo pipefail

list=${QUELIN_PACKAGE_LIST:-${BASH_SOURCE[0]%/*}/debian-packages.txt}
readonly exit_needs_root=1 exit_usage=2

say() { printf 'install-deps: %s\n' "$*" >&2; }

[ $# -gt 0 ] || { say "usage: install-deps.sh GROUP..."; exit "$exit_usage"; }

declare -A wanted_groups=() known_groups=() seen=() group_of=()
for group in "$@"; do wanted_groups[$group]=1; done
packages=()
while read -r group package _; do
  [[ -z $group || $group == \#* ]] && continue
  known_groups[$group]=1
  if [[ -n ${wanted_groups[$group]:-} && -z ${seen[$package]:-} ]]; then
    seen[$package]=1
    group_of[$package]=$group
    packages+=("$package")
  fi
done <"$list"
for group in "$@"; do
  [[ -n ${known_groups[$group]:-} ]] || { say "no package group '$group' in $list"; exit "$exit_usage"; }
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == *'install ok installed'* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt_options=(-y --no-install-recommends -o DPkg::Lock::Timeout=300)
root_line="apt-get update && apt-get install ${apt_options[*]:0:2} ${missing[*]}"
tell_root_line() {
  say "run this line as root, then the make command again:"
  printf '\n    %s\n\n' "$root_line" >&2
}

# One line a group: what is missing and why it is wanted.
say "missing Debian packages:"
for group in "$@"; do
  of_group=()
  for p in "${missing[@]}"; do [ "${group_of[$p]}" = "$group" ] && of_group+=("$p"); done
  [ ${#of_group[@]} -gt 0 ] && say "  $group: ${of_group[*]}"
done
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    say "you are not root and sudo is not installed, so they cannot be installed from here."
    tell_root_line
    exit "$exit_needs_root"
  fi
  sudo=(sudo)
fi
# apt's output is kept for a failure; sudo asks on the terminal, once, for both steps.
apt_log=$(mktemp)
trap 'rm -f "$apt_log"' EXIT
if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive /bin/sh -c \
     'apt-get update -qq -o DPkg::Lock::Timeout=300 && apt-get install "$@"' apt-get \
     "${apt_options[@]}" "${missing[@]}" >"$apt_log" 2>&1 </dev/null; then
  cat "$apt_log" >&2
  say "installing the packages failed${sudo:+ (is sudo set up for you?)}."
  tell_root_line
  exit "$exit_needs_root"
fi
say "installed ${#missing[@]} packages."
