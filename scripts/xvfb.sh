# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a private X server.
#
# start_xvfb [WxHxD]: starts Xvfb on a free display as a service (see
# services.sh) and exports DISPLAY; stop_services stops it. -noreset keeps
# the server's resources (such as Xft.dpi set by xrdb) between clients.
source "$(dirname "${BASH_SOURCE[0]}")/services.sh"

start_xvfb() {
  local number_file
  number_file=$(mktemp)
  start_service /dev/null Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -noreset -nolisten tcp 3>"$number_file"
  if ! wait_until 60 Xvfb test -s "$number_file"; then
    rm -f "$number_file"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$number_file")"
  rm -f "$number_file"
}

# Not grep -q: it would stop reading early, and pipefail would see xwininfo's SIGPIPE.
window_mapped() { xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" >/dev/null; }

# wait_for_window TITLE: waits up to 60 s for a mapped window with that title.
wait_for_window() { wait_until 60 "a window \"$1\"" window_mapped "$1"; }
