#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program started where no window can open: one line naming what is
# missing and status 1, never Qt's abort.
# Usage: no_display_test.sh STEUER WAYLAND-PLUGIN [LAUNCHER...]
#   WAYLAND-PLUGIN: where the build's Qt keeps its Wayland platform plugin
#   (qt6-wayland), which a cross build's machine may lack.
set -uo pipefail
program=("${@:3}" "$1")
wayland_plugin=$2
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0

# expect "ENVIRONMENT" "LINE ON STANDARD ERROR"
expect() {
  local err status
  # shellcheck disable=SC2086 # the environment is a list of words
  err=$(env -i HOME="$runtime" XDG_RUNTIME_DIR="$runtime" $1 "${program[@]}" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 1 || $err != "$2" ]]; then
    echo "FAIL: with '$1': status $status, standard error:" >&2
    printf '%s\n' "$err" >&2
    echo "expected status 1 and: $2" >&2
    failures=$((failures + 1))
  else
    echo "ok: '$1' -> $err"
  fi
}

expect "" "steuer: no display: set DISPLAY or WAYLAND_DISPLAY"
expect "LANG=de_DE.UTF-8 DISPLAY=" "steuer: no display: set DISPLAY or WAYLAND_DISPLAY"
expect "DISPLAY=:987" "steuer: cannot open the window: could not connect to display :987"
if [[ -e $wayland_plugin ]]; then
  expect "WAYLAND_DISPLAY=nothing-here" \
    "steuer: cannot open the window: Failed to create wl_display (No such file or directory)"
else
  expect "WAYLAND_DISPLAY=nothing-here" "steuer: Wayland needs Qt's Wayland platform: install qt6-wayland"
fi
expect "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=nothing-here" \
  "steuer: cannot open the window: could not connect to display "
[[ $failures -eq 0 ]]
