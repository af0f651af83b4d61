# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a private X server.
#
# start_xvfb [WxHxD]: starts Xvfb on a free display as a service (see
# services.sh), exports DISPLAY and sets XVFB_PID; the caller stops it, or
# stop_services does. -noreset keeps the server's resources (such as
# Xft.dpi set by xrdb) between clients.
source "$(dirname "${BASH_SOURCE[0]}")/services.sh"

start_xvfb() {
  local number_file
  number_file=$(mktemp)
  start_service /dev/null Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -noreset -nolisten tcp 3>"$number_file"
  XVFB_PID=$SERVICE_PID
  for _ in $(seq 600); do
    if [[ -s $number_file ]]; then
      export DISPLAY=":$(head -n1 "$number_file")"
      rm -f "$number_file"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$number_file"
  kill "$XVFB_PID" 2>/dev/null || true
  echo "Xvfb did not start" >&2
  return 1
}

# wait_for_window TITLE: waits up to 60 s for a mapped window with that title.
wait_for_window() {
  for _ in $(seq 600); do
    # Not grep -q: it would stop reading early, and pipefail would see xwininfo's SIGPIPE.
    xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" >/dev/null && return 0
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  return 1
}
