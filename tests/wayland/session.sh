#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as a Qt program on a Wayland desktop: in a private,
# headless compositor that is stopped again afterwards: Weston, or GNOME's
# mutter with STEUER_COMPOSITOR=mutter (in a session bus of its own).
# Usage: session.sh COMMAND [ARG...]
# STEUER_SESSION_SECONDS bounds the command's time (600 s by default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/services.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
cleanup() {
  stop_services
  rm -rf "$runtime"
}
trap cleanup EXIT

# No input-method client: Qt below uses its own compose input.
printf '[input-method]\npath=\n' >"$runtime/weston.ini"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=steuer-test
compositor=${STEUER_COMPOSITOR:-weston}
case $compositor in
  weston)
    start_service "$runtime/$compositor.log" weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" \
      --idle-time=0 --config="$runtime/weston.ini"
    ;;
  mutter)
    start_service "$runtime/$compositor.log" dbus-run-session -- mutter --headless --wayland --no-x11 \
      --virtual-monitor 1280x1024 --wayland-display="$WAYLAND_DISPLAY"
    ;;
  *) echo "unknown compositor $compositor" >&2; exit 2 ;;
esac
for _ in $(seq 600); do
  [[ -S $runtime/$WAYLAND_DISPLAY ]] && break
  kill -0 "$SERVICE_PID" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S $runtime/$WAYLAND_DISPLAY ]]; then
  echo "$compositor did not start:" >&2
  cat "$runtime/$compositor.log" >&2 || true
  exit 1
fi

export QT_QPA_PLATFORM=wayland
# A headless Weston has no seat, and Qt 6.4's Wayland text-input context
# dereferences the missing seat's input device whenever the focus moves.
# The compose input context works without one; desktops always have a seat.
export QT_IM_MODULE=compose
run_bounded "${STEUER_SESSION_SECONDS:-600}" "$@"
