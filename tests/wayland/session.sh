#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as a Qt program on a Wayland desktop: in a private,
# headless Weston compositor that is stopped again afterwards.
# Usage: session.sh COMMAND [ARG...]
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
  if [[ -n $weston_pid ]]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=steuer-test
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 600); do
  [[ -S $runtime/$WAYLAND_DISPLAY ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S $runtime/$WAYLAND_DISPLAY ]]; then
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2 || true
  exit 1
fi

export QT_QPA_PLATFORM=wayland
# A headless Weston has no seat, and Qt 6.4's Wayland text-input context
# dereferences the missing seat's input device whenever the focus moves.
# The compose input context works without one; desktops always have a seat.
export QT_IM_MODULE=compose
"$@"
