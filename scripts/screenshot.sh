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

app=
trap 'kill $app 2>/dev/null || true; stop_services' EXIT
start_xvfb 1024x768x24
echo "Xft.dpi: $dpi" | xrdb -merge
LANG=de_DE.UTF-8 "$program" &
app=$!
wait_for_window "Steuerberechnung Kelvora"
if [[ -n $amount ]]; then
  xdotool search --sync --name "Steuerberechnung Kelvora" windowfocus --sync
  xdotool type "$amount"
  xdotool key Tab Return
fi
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window root -crop 420x360+180+100 "$out"
echo "saved $out"
