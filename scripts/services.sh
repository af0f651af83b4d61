# SPDX-License-Identifier: MIT
# Sourced by the scripts that run a command beside helper services (a
# compositor, an X server, a bus). Whoever runs a test waits until every
# copy of its output pipe is closed, so a service, or any process a service
# starts, that kept the pipe would hold the test open long after it ended.
# Services therefore write to a log of their own and run in a process group
# of their own, which is stopped as a whole.
#
# start_service LOG COMMAND [ARG...]: starts COMMAND in a new session with
#   its output appended to LOG; sets SERVICE_PID (also its group's id).
# start_session_bus DIR: starts a private D-Bus session bus with its socket
#   and log in DIR, exports DBUS_SESSION_BUS_ADDRESS and returns once the bus
#   answers. A client started earlier finds no bus and may never retry:
#   KWin, for one, then runs for good without its D-Bus interfaces.
# stop_services: asks every group started so to end, then kills what is left.
# wait_until SECONDS WHAT COMMAND [ARG...]: polls COMMAND every tenth of a
#   second until it succeeds; after SECONDS says that WHAT did not come and
#   fails.
# run_bounded SECONDS COMMAND [ARG...]: runs COMMAND in the foreground's
#   place; if it is still running after SECONDS, prints its threads' stacks
#   (where gdb exists) and kills it. Returns COMMAND's status.
SERVICE_GROUPS=()

start_service() {
  local log=$1
  shift
  setsid "$@" </dev/null >>"$log" 2>&1 &
  SERVICE_PID=$!
  SERVICE_GROUPS+=("$SERVICE_PID")
}

stop_services() {
  local group alive
  for group in "${SERVICE_GROUPS[@]}"; do
    kill -TERM -- "-$group" 2>/dev/null || true
  done
  for _ in $(seq 50); do
    alive=
    for group in "${SERVICE_GROUPS[@]}"; do
      kill -0 -- "-$group" 2>/dev/null && alive=1
    done
    [[ -z $alive ]] && break
    sleep 0.1
  done
  for group in "${SERVICE_GROUPS[@]}"; do
    kill -KILL -- "-$group" 2>/dev/null || true
  done
  SERVICE_GROUPS=()
}

start_session_bus() {
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$1/bus
  start_service "$1/bus.log" dbus-daemon --session --nofork --nosyslog --address="$DBUS_SESSION_BUS_ADDRESS"
  wait_until 60 "the session bus" session_bus_answers
}

session_bus_answers() {
  dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.GetId >/dev/null 2>&1
}

wait_until() {
  local tenths=$(($1 * 10)) what=$2
  shift 2
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  echo "$what did not come within $((tenths / 10)) s" >&2
  return 1
}

run_bounded() {
  local limit=$1 child watchdog status=0
  shift
  "$@" &
  child=$!
  (
    sleeper=
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$limit" </dev/null >/dev/null 2>&1 &
    sleeper=$!
    wait "$sleeper"
    kill -0 "$child" 2>/dev/null || exit 0
    echo "still running after $limit s: $*" >&2
    if command -v gdb >/dev/null; then
      gdb -p "$child" -batch -ex "thread apply all bt" </dev/null 2>&1 | grep -E '^(#|Thread )' >&2 || true
    fi
    kill -KILL "$child" 2>/dev/null || true
  ) &
  watchdog=$!
  wait "$child" || status=$?
  kill -TERM "$watchdog" 2>/dev/null || true
  wait "$watchdog" 2>/dev/null || true
  return "$status"
}
