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
  xdotool search --sync --name "$STEUER_WINDOW_TITLE" windowfocus --sync
  xdotool type "$amount"
  xdotool key Tab Return
fi
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window root -crop 420x360+180+100 "$out"
echo "saved $out"
