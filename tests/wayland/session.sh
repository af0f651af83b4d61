#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as a Qt program on a Wayland desktop: in a private,
# headless compositor that is stopped again afterwards: Weston, GNOME's
# mutter with STEUER_COMPOSITOR=mutter, or KDE's KWin with
# STEUER_COMPOSITOR=kwin. Under KWin, which tells where it put each window,
# every box must also appear over the window it belongs to.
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
  kwin)
    start_session_bus "$runtime"
    # Debian installs kwin_wayland with a file capability, which a container
    # may refuse to exec; a copy without it runs the same. KWin takes its
    # own platform plugin only under its own file name.
    mkdir "$runtime/kwin"
    cp /usr/bin/kwin_wayland "$runtime/kwin/kwin_wayland"
    start_service "$runtime/$compositor.log" "$runtime/kwin/kwin_wayland" --virtual --no-lockscreen \
      --width 1280 --height 1024 --socket="$WAYLAND_DISPLAY"
    ;;
  *) echo "unknown compositor $compositor" >&2; exit 2 ;;
esac
# Its socket, unless it ended first.
socket_or_ended() { [[ -S $runtime/$WAYLAND_DISPLAY ]] || ! kill -0 "$SERVICE_PID" 2>/dev/null; }
wait_until 300 "$compositor's socket" socket_or_ended || true
if [[ ! -S $runtime/$WAYLAND_DISPLAY ]]; then
  echo "$compositor did not start:" >&2
  cat "$runtime/$compositor.log" >&2 || true
  exit 1
fi

if [[ $compositor == kwin ]]; then
  # KWin's script, unless KWin ended first; if it does not come, KWin's log
  # says why.
  placement_or_ended() {
    ! kill -0 "$SERVICE_PID" 2>/dev/null ||
      dbus-send --session --dest=org.kde.KWin --print-reply /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$here/kwin_placement.js" string:steuer-placement >/dev/null 2>&1
  }
  if ! wait_until 300 "KWin's scripting" placement_or_ended || ! kill -0 "$SERVICE_PID" 2>/dev/null; then
    echo "KWin offers no scripting; its log:" >&2
    cat "$runtime/$compositor.log" >&2 || true
    exit 1
  fi
  dbus-send --session --dest=org.kde.KWin --print-reply /Scripting org.kde.kwin.Scripting.start >/dev/null
  # Started is not yet running: a box shown before the script listens is
  # never seen. The script's own line says that it does.
  listening_or_ended() {
    grep -qF "steuer-placement listening" "$runtime/$compositor.log" || ! kill -0 "$SERVICE_PID" 2>/dev/null
  }
  if ! wait_until 300 "KWin's placement script" listening_or_ended ||
    ! grep -qF "steuer-placement listening" "$runtime/$compositor.log"; then
    echo "KWin did not run the placement script; its log:" >&2
    cat "$runtime/$compositor.log" >&2 || true
    exit 1
  fi
fi

export QT_QPA_PLATFORM=wayland
# A headless Weston has no seat, and Qt 6.4's Wayland text-input context
# dereferences the missing seat's input device whenever the focus moves.
# The compose input context works without one; desktops always have a seat.
export QT_IM_MODULE=compose
status=0
run_bounded "${STEUER_SESSION_SECONDS:-600}" "$@" || status=$?
[[ $compositor == kwin ]] || exit "$status"

# Each box's centre lies within its window's frame.
children=$(grep -o 'steuer-child .*' "$runtime/$compositor.log" || true)
if [[ -z $children ]]; then
  echo "FAIL: KWin saw no box; its log:" >&2
  cat "$runtime/$compositor.log" >&2 || true
  exit 1
fi
while read -r _ child _ parent _; do
  IFS=, read -r x y w h <<<"$child"
  IFS=, read -r px py pw ph <<<"$parent"
  cx=$(((${x%.*} + ${w%.*} / 2))) cy=$(((${y%.*} + ${h%.*} / 2)))
  if ((cx < ${px%.*} || cx > ${px%.*} + ${pw%.*} || cy < ${py%.*} || cy > ${py%.*} + ${ph%.*})); then
    echo "FAIL: KWin put a box at $child, not over its window at $parent" >&2
    status=1
  fi
done <<<"$children"
echo "KWin placed $(wc -l <<<"$children") boxes over their windows"
exit "$status"
