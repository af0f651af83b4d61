#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as on a desktop with a screen reader: in a private X
# server, D-Bus session bus and AT-SPI accessibility bus, with Qt's
# accessibility bridge switched on. Usage: session.sh COMMAND [ARG...]
# STEUER_SESSION_SECONDS bounds the command's time (600 s by default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"

runtime=$(mktemp -d)
cleanup() {
  stop_services
  rm -rf "$runtime"
}
trap cleanup EXIT

start_xvfb 1024x768x24
start_session_bus "$runtime"

# Ready once the accessibility bus answers and the registry serves its own
# objects there (a Ping would be answered as soon as it owns its name).
accessibility_bus_ready() {
  local address
  address=$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || return 1
  [[ -n $address ]] &&
    dbus-send --bus="$address" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/registry \
      org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null 2>&1 &&
    dbus-send --bus="$address" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/accessible/root \
      org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:ChildCount >/dev/null 2>&1
}
# Qt gives the registry 100 ms to pass each key on to the screen reader,
# and a busy machine's scheduler takes longer than that: the bus and the
# registry (which the launcher starts, and which inherit its priority) go
# before other work where we may say so.
favoured=()
[[ $(id -u) -eq 0 ]] && favoured=(nice -n -10)
start_service "$runtime/a11y.log" "${favoured[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately
wait_until 60 "the accessibility bus" accessibility_bus_ready

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
run_bounded "${STEUER_SESSION_SECONDS:-600}" "$@"
