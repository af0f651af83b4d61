#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the program under Xvfb and saves a screenshot PNG of its window.
# Usage: scripts/screenshot.sh [out.png] [program] [dpi] [amount]   (after a build)
# With an amount (needs xdotool), it is typed and calculated first.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
program=${2:-build/default/ui/steuer}
dpi=${3:-96}
amount=${4:-}
command -v import >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)"; exit 1; }
source scripts/xvfb.sh
# The window's title, from the build the program comes from (or the default one).
identity=$(dirname "$program")/../identity.sh
[[ -f $identity ]] || identity=build/default/identity.sh
source "$identity"

app=
trap 'kill $app 2>/dev/null || true; stop_services' EXIT
start_xvfb 1024x768x24
echo "Xft.dpi: $dpi" | xrdb -merge
LANG=de_DE.UTF-8 "$program" &
app=$!
wait_for_window "$STEUER_WINDOW_TITLE"
if [[ -n $amount ]]; then
  xdotool search --sync --onlyvisible --name "^$STEUER_WINDOW_TITLE\$" windowfocus --sync
  xdotool type "$amount"
  xdotool key Tab Return
fi
# The picture once the window has drawn it all: two captures alike in a row.
mkdir -p "$(dirname "$out")"
capture() { import -window root -crop 420x360+180+100 "$1"; }
work=$(mktemp -d)
trap 'kill $app 2>/dev/null || true; stop_services; rm -rf "$work"' EXIT
capture "$work/before.png"
settled() {
  capture "$work/now.png"
  cmp -s "$work/before.png" "$work/now.png" && return 0
  mv "$work/now.png" "$work/before.png"
  return 1
}
wait_until 60 "a settled picture of the window" settled
cp "$work/now.png" "$out"
echo "saved $out"
