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

# A window gets its name before it is mapped, and an unmapped window can be
# neither focused nor seen: only a viewable one counts.
window_viewable() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# wait_for_window TITLE: waits for a viewable window with that title (the
# limit of 300 s only ends a hung run).
wait_for_window() { wait_until 300 "a viewable window \"$1\"" window_viewable "$1"; }
