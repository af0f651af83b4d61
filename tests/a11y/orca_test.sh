#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Orca screen reader says while a user works the window with the
# keyboard: every field with its label and full value, empty result fields
# too, and the results right after the button. Orca runs without a speech
# server; the SPEECH OUTPUT lines of its debug log are what it would say.
# Usage (inside session.sh): orca_test.sh PATH/TO/steuer PATH/TO/identity.sh
set -euo pipefail
program=$1
source "$2"  # the window's title
work=$(mktemp -d)
orca_pid=
app_pid=
cleanup() {
  status=$?
  # Orca may take its time to shut down on SIGTERM.
  kill $app_pid $orca_pid 2>/dev/null || true
  for _ in $(seq 20); do kill -0 $orca_pid 2>/dev/null || break; sleep 0.1; done
  kill -KILL $app_pid $orca_pid 2>/dev/null || true
  wait $app_pid $orca_pid 2>/dev/null || true
  if [[ ${status:-1} -eq 0 ]]; then rm -rf "$work"; else echo "Orca log kept in $work" >&2; fi
}
trap cleanup EXIT

# No speech server (none to wait for or to hear), no braille display, and
# the debug log written line by line so it can be followed. Orca's own hang
# check kills Orca when its start takes more than 10 s, which a busy machine
# exceeds: the test's bounds stand in for it.
mkdir -p "$work/prefs"
cat >"$work/prefs/orca-customizations.py" <<'PY'
import orca.debug
import orca.settings
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.timeoutTime = 0
orca.settings.speechServerFactory = None
orca.settings.speechFactoryModules = []
orca.settings.enableBraille = False
PY
log=$work/orca.log
# Orca starts only when no other Orca of this user runs: one such test at a
# time, across test runs too.
exec {lock}>"${TMPDIR:-/tmp}/steuer-orca-$(id -u).lock"
flock "$lock"
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "FAIL: another Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' ')); Orca starts only once per user" >&2
  exit 1
fi
# Orca answers each key the registry passes on within Qt's 100 ms, or the
# key reaches the window only later; on a busy machine it goes first where
# we may say so (the session puts the registry first too).
favoured=()
[[ $(id -u) -eq 0 ]] && favoured=(nice -n -10)
LANG=C.UTF-8 "${favoured[@]}" orca -u "$work/prefs" --debug-file "$log" >"$work/orca.out" 2>&1 &
orca_pid=$!

# orca_running WHAT: fails the test with what Orca printed when it is no
# longer running; its log tells why.
orca_running() {
  kill -0 "$orca_pid" 2>/dev/null && return 0
  local status=0
  wait "$orca_pid" || status=$?
  orca_pid=
  echo "FAIL: Orca ended with status $status before $1; its output:" >&2
  sed 's/^/     /' "$work/orca.out" >&2
  echo "     its log's last lines, and any hang it found:" >&2
  tail -n 12 "$log" 2>/dev/null | sed 's/^/     /' >&2
  grep -a "TIMEOUT" "$log" 2>/dev/null | sed 's/^/     /' >&2 || true
  exit 1
}

# app_running WHAT: fails the test at once when the window's program has
# ended (nothing more can be said of it).
app_running() {
  [[ -z $app_pid ]] && return 0
  kill -0 "$app_pid" 2>/dev/null && return 0
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  echo "FAIL: the program ended with status $status before $1" >&2
  exit 1
}

# A limit that only ends a hung run: every wait returns as soon as its event
# has come.
hung_tenths=3000
heard=0  # SPEECH OUTPUT lines already matched
# expect TEXT: waits for Orca to say TEXT (a whole utterance).
expect() {
  local lines n
  for _ in $(seq "$hung_tenths"); do
    lines=$(grep -a "SPEECH OUTPUT: '" "$log" 2>/dev/null | sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/' *{'established.*$//" || true)
    n=$(tail -n +"$((heard + 1))" <<<"$lines" | grep -nxF -- "$1" | head -1 | cut -d: -f1 || true)
    if [[ -n $n ]]; then
      heard=$((heard + n))
      echo "ok   \"$1\""
      return 0
    fi
    orca_running "saying \"$1\""
    app_running "Orca said \"$1\""
    sleep 0.1
  done
  echo "FAIL Orca did not say \"$1\" within $((hung_tenths / 10)) s; after what was matched it said:" >&2
  tail -n +"$((heard + 1))" <<<"$lines" | sed 's/^/     /' >&2
  return 1
}
# log_says LINE: waits for a line of Orca's debug log.
log_says() {
  for _ in $(seq "$hung_tenths"); do
    grep -aqF -- "$1" "$log" 2>/dev/null && return 0
    orca_running "its log said \"$1\""
    sleep 0.1
  done
  echo "FAIL: Orca's log did not say \"$1\" within $((hung_tenths / 10)) s" >&2
  return 1
}
key() { xdotool key --clearmodifiers "$@"; }

expect "Screen reader on."
# From here on Orca handles events as they come.
log_says "ORCA: Starting registry"
LANG=de_DE.UTF-8 "$program" &
app_pid=$!
# The window's name is set before the window is mapped, and focusing an
# unmapped window is an X error: only a viewable window is searched for.
timeout $((hung_tenths / 10)) xdotool search --sync --onlyvisible --name "^$STEUER_WINDOW_TITLE\$" \
  windowfocus --sync >/dev/null ||
  { echo "FAIL: no viewable window \"$STEUER_WINDOW_TITLE\" to focus" >&2; exit 1; }
expect "Lohn/Gehalt: text."
expect "0 selected."

# Before any calculation: the empty result fields are announced too.
key Tab && expect "Steuern/Sozialabgaben berechnen push button."
key Tab && expect "Steuern: read only text."
key Tab && expect "Sozialabgaben: read only text."
key Tab && expect "Gesamt: read only text."
key Tab && expect "Lohnsteuer page tab list."
key Tab && expect "Lohn/Gehalt: text."
expect "0 selected."

# A calculation: the results are spoken at the button, then each field
# with its full value.
xdotool type 2000
key Tab && expect "Steuern/Sozialabgaben berechnen push button."
key Return
expect "notification Steuern: 300 Kronen, Sozialabgaben: 170 Kronen, Gesamt: 470 Kronen, 23,5% des Lohnes sind Abgaben."
key Tab && expect "Steuern: read only text."
expect "300 selected."
key Tab && expect "Sozialabgaben: read only text."
expect "170 selected."
key Tab && expect "Gesamt: read only text."
expect "470 selected."
echo "orca: all spoken as expected"
