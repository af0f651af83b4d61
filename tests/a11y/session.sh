#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as on a desktop with a screen reader: in a private X
# server, D-Bus session bus and AT-SPI accessibility bus, with Qt's
# accessibility bridge switched on. Usage: session.sh COMMAND [ARG...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z ${STEUER_A11Y_INNER:-} ]]; then
  source "$here/../../scripts/xvfb.sh"
  trap 'kill ${XVFB_PID:-} 2>/dev/null || true' EXIT
  start_xvfb 1024x768x24
  STEUER_A11Y_INNER=1 dbus-run-session -- "$0" "$@"
  exit
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true; wait $launcher 2>/dev/null || true' EXIT
# Ready once the accessibility bus answers and the registry serves its own
# objects there (a Ping would be answered as soon as it owns its name).
ready=
for _ in $(seq 600); do
  address=$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
  if [[ -n $address ]] &&
    dbus-send --bus="$address" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/registry \
      org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null 2>&1 &&
    dbus-send --bus="$address" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/accessible/root \
      org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:ChildCount >/dev/null 2>&1; then
    ready=1
    break
  fi
  sleep 0.1
done
[[ -n $ready ]] || { echo "the accessibility bus did not start within 60 s" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
