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
# Each of Qt's Wayland platforms is Wayland.
if [[ -e $wayland_plugin ]]; then
  expect "QT_QPA_PLATFORM=wayland-egl" "steuer: cannot open the window: Failed to create wl_display (No such file or directory)"
else
  expect "QT_QPA_PLATFORM=wayland-egl" "steuer: Wayland needs Qt's Wayland platform: install qt6-wayland"
fi

# A platform named on the command line, either way Qt reads it, needs no
# display: the program starts, shows its window (Qt's offscreen platform
# says so) and runs until it is stopped.
for option in -platform --platform; do
  log=$runtime/steuer.log
  env -i HOME="$runtime" XDG_RUNTIME_DIR="$runtime" "${program[@]}" "$option" offscreen \
    2>"$log" &
  app=$!
  shown=
  for _ in $(seq 1200); do
    grep -q "propagateSizeHints" "$log" && { shown=1; break; }
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -n $shown ]] && kill -0 "$app" 2>/dev/null; then
    echo "ok: '$option offscreen' without a display shows the window"
  else
    echo "FAIL: '$option offscreen' without a display: $(cat "$log")" >&2
    failures=$((failures + 1))
  fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
done
[[ $failures -eq 0 ]]
